/*
 * Reads an id out of typed text, builds the signed address of a bind request and sorts the
 * answer's body into one of three replies; it keeps no state and sends nothing itself.
 */
#include "Classes/hall/scenes/RecommenderBind.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"

namespace recommender {

int readId(const std::string& text) {
    long long id = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        id = id * 10 + (c - '0');
        // Checked after each digit, so id is at most INT_MAX before the next multiplication and
        // the long long can't overflow.
        if (id > INT_MAX) return 0;
    }
    return static_cast<int>(id);
}

std::string bindUrl(const BindFields& fields) {
    char signed_[96];
    // Each id is followed by a bar and the salt comes straight after: 12, 345 and 0 give
    // "12|345|0|".
    std::snprintf(signed_, sizeof signed_, "%d|%d|%d|", fields.newSuperior, fields.userId,
                  fields.oldSuperior);
    const std::string key =
        hallweb::md5Hex(signed_ + Settings::shared().get(kSaltSetting));
    char query[256];
    std::snprintf(query, sizeof query,
                  "/spreader/UpdateUserBind?newSuperiorUserId=%d&userId=%d&oldSuperiorUserId=%d"
                  "&md5Key=%s",
                  fields.newSuperior, fields.userId, fields.oldSuperior, key.c_str());
    return Settings::shared().get(kBaseSetting) + query;
}

Reply readReply(const char* body, size_t size) {
    Json::Value object;
    if (!hallweb::parseObject(std::string(body, size), object)) return Reply::Unread;
    const Json::Value& status = object["Status"];
    // A missing Status, or one sent as the text "1", counts as Refused.
    return status.isInt() && status.asInt() == 1 ? Reply::Bound : Reply::Refused;
}

}  // namespace recommender
