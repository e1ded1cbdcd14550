#pragma once

#include <json/value.h>

#include <string>

// Lenient reads of configuration members: a missing member, a member of the wrong type or an
// owner that is no object reads as the default. Nothing here throws.
namespace jsonread {

inline const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none;
}

inline int integer(const Json::Value& object, const char* key, int fallback = 0) {
    const Json::Value& value = member(object, key);
    return value.isInt() ? value.asInt() : fallback;
}

inline bool boolean(const Json::Value& object, const char* key, bool fallback = false) {
    const Json::Value& value = member(object, key);
    return value.isBool() ? value.asBool() : fallback;
}

inline std::string text(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    return value.isString() ? value.asString() : std::string();
}

// A switch is on only when its value is exactly 1.
inline bool on(int value) {
    return value == 1;
}

}  // namespace jsonread
