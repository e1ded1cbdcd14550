/*
 * Builds the addresses of two activity-service requests and reads their JSON answers, treating an
 * oversized, malformed or unexpected answer as no award or no announcement.
 */
#include "Classes/hall/scenes/PayActivity.h"

#include "common/config/Settings.h"
#include "common/text/Utf8.h"

#include <json/value.h>

namespace payactivity {

std::string hasAwardUrl(const hallweb::ActivityFields& fields) {
    return hallweb::activityServiceUrl("MobileGameActivity/HasAwardByGameAbbr", fields);
}

std::string announcementUrl(const std::string& appName) {
    return Settings::shared().get(hallweb::kActivityBaseSetting) +
           "Lottery/GetTelChargeUser?GameCode=" + hallweb::escape(appName);
}

bool readHasAward(const std::string& body) {
    Json::Value root;
    if (body.size() > kBodyMax || !hallweb::parseObject(body, root)) return false;
    const Json::Value& award = root["HasAward"];
    // An absent key reads as null and the string "true" is no boolean, so both give false.
    return award.isBool() && award.asBool();
}

bool readAnnouncement(const std::string& body, std::string& text) {
    Json::Value root;
    if (body.size() > kBodyMax || !hallweb::parseObject(body, root)) return false;
    const Json::Value& code = root["result_code"];
    const Json::Value& message = root["result_msg"];
    if (!code.isInt64() || code.asInt64() != 1 || !message.isString()) return false;
    // The text is cut before the empty test, and the caller's string is assigned only once every
    // check has passed.
    std::string cut = utf8::cutAtCharacter(message.asString(), kAnnouncementMax);
    if (cut.empty()) return false;
    text = std::move(cut);
    return true;
}

}  // namespace payactivity
