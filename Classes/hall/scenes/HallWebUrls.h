#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

// The requests of the activity web service that the hall's promotions send: check-in, relief
// money, the promoter's present and the activity page. Their Keys are the lower-case hex MD5
// of their fields; the base addresses, the fixed ip text and the activity page's signing key
// are settings.
namespace hallweb {

// Settings of the activity service.
constexpr const char* kActivityBaseSetting = "activity_web_base";     // ends in "/"
constexpr const char* kCheckInIpSetting = "checkin_ip";               // a dotted IPv4 text
constexpr const char* kWelfareBaseSetting = "welfare_web_base";       // no trailing "/"
constexpr const char* kWelfareDebugSetting = "welfare_web_debug_base";
constexpr const char* kActivityKeySetting = "activity_sign_key";

std::string md5Hex(const std::string& text);
// An answer's body as a JSON object; false (the value untouched) for anything else.
bool parseObject(const std::string& text, Json::Value& object);
// Percent-encoding of everything but the unreserved characters (RFC 3986).
std::string escape(const std::string& text);

// What a check-in request is made of.
struct CheckInFields {
    int actId = 0;
    int userId = 0;
    std::string userName;  // UTF-8, escaped here
    std::string deviceId;  // the IMEI
    int64_t time = 0;      // seconds
};
// Kind 1 the period, kind 2 the claim; empty for any other kind.
std::string checkInUrl(int kind, const CheckInFields& fields);

// The query of the three relief-money requests.
struct WelfareFields {
    int actId = 0;
    int userId = 0;
    std::string userName;  // UTF-8, escaped here
    std::string deviceId;  // hard id, IMEI and system id joined with commas
    int64_t time = 0;
};
std::string welfareQuery(const WelfareFields& fields);
// Base + path + "?" + query; the debug base when asked.
std::string welfareUrl(bool debug, const char* path, const std::string& query);

// The promoter's present: the activity id and the login name (UTF-8, escaped here).
std::string presentUrl(int actId, const std::string& userName);
// Whether a present answer's body says it failed (it holds "false", or nothing).
bool presentFailed(const std::string& body);

// The activity page for a user.
struct ActivityFields {
    int userId = 0;
    std::string userName;  // UTF-8, escaped here
    std::string appName;
    std::string deviceId;  // hard id, IMEI and system id joined with commas
    std::string appClientId;
    int64_t time = 0;
};
std::string activityUrl(const ActivityFields& fields);
// A signed request of the activity service for a user: base + path + the user's query.
std::string activityServiceUrl(const char* path, const ActivityFields& fields);
// Whether a page lies on the activity service's own origin (scheme, host and port).
bool onActivityOrigin(const std::string& url);

}  // namespace hallweb
