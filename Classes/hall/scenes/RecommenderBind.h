#pragma once

#include <cstddef>
#include <string>

// Binding the player to a recommender over the recommender service (GET
// "/spreader/UpdateUserBind"), signed with the lower-case hex MD5 of
// "new superior|user|old superior|salt". The base address and the salt are settings; the
// URL carries the key, so it is never logged.
namespace recommender {

constexpr const char* kBaseSetting = "recommender_web_base";  // no trailing "/"
constexpr const char* kSaltSetting = "recommender_salt";
// How many times the player screen was built; a successful bind stores kBound.
constexpr const char* kCountKey = "hls_recommender_android_playerinfo_count";
constexpr int kShownBuilds = 10;
constexpr int kBound = 100000;

// The id a box text names: its leading decimal digits; 0 when there are none or when they
// overflow an int.
int readId(const std::string& text);

struct BindFields {
    int newSuperior = 0;
    int userId = 0;
    int oldSuperior = 0;
};
std::string bindUrl(const BindFields& fields);

enum class Reply { Unread, Bound, Refused };
// The answer's body: Unread unless it is a JSON object; Bound for a "Status" of 1.
Reply readReply(const char* body, size_t size);

}  // namespace recommender
