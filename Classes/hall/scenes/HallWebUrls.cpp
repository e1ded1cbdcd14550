/*
 * Builds the request addresses of the activity service and judges its answers, with no state of
 * its own. Each builder reads its base address from the settings when called, signs a "|"-joined
 * text with MD5 and puts the same values into the query. The signed text and the query have to
 * agree in values and time, so a change to one belongs in the other. The origin check compares
 * normalized text and makes no request.
 */
#include "Classes/hall/scenes/HallWebUrls.h"

#include "common/config/Settings.h"
#include "common/kit/Md5.h"
#include "platform/engine/JsonText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>


namespace hallweb {
namespace {

std::string setting(const char* key) {
    return Settings::shared().get(key);
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // The measuring pass uses up its argument list, so it works on a copy and leaves the original
    // for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The size passed counts the terminating zero, which lands on the string's own terminator. A
    // formatting error or an empty result skips this and gives an empty string.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    va_end(args);
    return text;
}

// "scheme://host:port" of a URL, lower-cased, with the scheme's port when none is written;
// empty when the URL has no scheme and host.
std::string originOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    size_t end = url.find_first_of("/?#", scheme + 3);
    // With "https" the separator is at 5 and the host starts at 8; a slash at 12 gives a length of
    // 12 - 5 - 3 = 4. Without a path the rest of the text is taken.
    std::string authority = url.substr(scheme + 3, end == std::string::npos ? end : end - scheme - 3);
    // User information before an "@" is refused, because the text in front would otherwise be
    // compared as part of the host.
    if (authority.empty() || authority.find('@') != std::string::npos) return {};
    std::string origin = url.substr(0, scheme) + "://" + authority;
    for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Adding the default port makes a written ":443" equal to an omitted one under https. Schemes
    // not starting with "https" get 80. The test relies on the lower-casing just done.
    if (authority.find(':') == std::string::npos) {
        origin += origin.compare(0, 5, "https") == 0 ? ":443" : ":80";
    }
    return origin;
}

}  // namespace

std::string md5Hex(const std::string& text) {
    MD5_CTX context;
    ZekMD5Init(&context, nullptr);
    ZekMD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned int>(text.size()));
    ZekMD5Final(&context);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : context.digest) {
        // High half first, so a byte of 0x3A becomes "3a" and the 16 bytes give 32 characters.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

bool parseObject(const std::string& text, Json::Value& object) {
    // Parsed into a local, so that a text which is no object leaves the caller's value alone.
    Json::Value parsed;
    if (!engine::parseJson(text, parsed) || !parsed.isObject()) return false;
    object = std::move(parsed);
    return true;
}

std::string escape(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    // Bytes are taken as unsigned, as isalnum requires, and UTF-8 is escaped byte by byte: C3 A9
    // becomes "%C3%A9" and a space "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kDigits[c >> 4];
            escaped += kDigits[c & 15];
        }
    }
    return escaped;
}

std::string checkInUrl(int kind, const CheckInFields& f) {
    const long long time = f.time;
    // The appended "000" turns seconds into milliseconds. Activity 7, user 42 and time 100 sign
    // the text "7|42|100000", and the query sends the same 100000.
    std::string key = md5Hex(format("%d|%d|%lld000", f.actId, f.userId, time));
    std::string name = escape(f.userName), ip = setting(kCheckInIpSetting);
    std::string base = setting(kActivityBaseSetting);
    if (kind == 1) {
        return base + format("checkin/GetCheckInByPeriod?actid=%d&deviceid=%s&ip=%s&Key=%s&"
                             "IsTrunk=%s&time=%lld000&UserId=%d&UserName=%s",
                             f.actId, f.deviceId.c_str(), ip.c_str(), key.c_str(), "false", time,
                             f.userId, name.c_str());
    }
    if (kind == 2) {
        return base + format("checkin/addcheckin?actid=%d&userid=%d&username=%s&deviceid=%s&"
                             "ip=%s&time=%lld000&key=%s&IsTrunk=%s",
                             f.actId, f.userId, name.c_str(), f.deviceId.c_str(), ip.c_str(),
                             time, key.c_str(), "false");
    }
    return {};
}

std::string welfareQuery(const WelfareFields& f) {
    const long long time = f.time;
    std::string key = md5Hex(format("%d|%d|%lld000", f.actId, f.userId, time));
    return format("ActId=%d&Time=%lld000&Key=%s&UserId=%d&UserName=%s&SilverLocation=%d&"
                  "DeviceId=%s&input_charset=UTF-8",
                  f.actId, time, key.c_str(), f.userId, escape(f.userName).c_str(), 0,
                  escape(f.deviceId).c_str());
}

std::string welfareUrl(bool debug, const char* path, const std::string& query) {
    // No slash is inserted: the base has none at its end, so the path has to begin with one.
    return setting(debug ? kWelfareDebugSetting : kWelfareBaseSetting) + path + "?" + query;
}

std::string presentUrl(int actId, const std::string& userName) {
    return setting(kActivityBaseSetting) +
           format("Promote/EActiveAwardPrizes?actid=%d&username=%s", actId,
                  escape(userName).c_str());
}

bool presentFailed(const std::string& body) {
    // Looks through the whole body for the lower-case word, without parsing it.
    return body.empty() || body.find("false") != std::string::npos;
}

std::string activityServiceUrl(const char* path, const ActivityFields& f) {
    const long long time = f.time;
    // The device id is signed as it is and escaped only in the query, so the Key belongs to the
    // decoded value.
    std::string key = md5Hex(format("%s|%s|%d|%lld000", setting(kActivityKeySetting).c_str(),
                                    f.deviceId.c_str(), f.userId, time));
    // Here the base brings the slash, so the path starts without one, unlike the relief paths.
    return setting(kActivityBaseSetting) + path +
           format("?UID=%d&UserName=%s&MobileGameAbbr=%s&MobileDeviceID=%s&AppClientID=%s&"
                  "Key=%s&CreateTime=%lld000",
                  f.userId, escape(f.userName).c_str(), escape(f.appName).c_str(),
                  escape(f.deviceId).c_str(), escape(f.appClientId).c_str(), key.c_str(), time);
}

std::string activityUrl(const ActivityFields& f) {
    // These fixed parameters join a query that is already open, hence the leading "&"; the Key
    // does not cover them.
    return activityServiceUrl("MobileGameActivity/Activities", f) +
           "&t=opttrans&bc=533C2A&lc=3A281A";
}

bool onActivityOrigin(const std::string& url) {
    std::string own = originOf(setting(kActivityBaseSetting));
    // The emptiness test matters: an unusable setting and an unusable page address both give "",
    // which would otherwise count as equal.
    return !own.empty() && originOf(url) == own;
}

}  // namespace hallweb
