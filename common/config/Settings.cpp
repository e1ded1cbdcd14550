/*
 * Keeps string settings in one map that lives in a function-local static, created on the first
 * call of shared(). loadFile only reads the bytes and hands them to loadText, which does all the
 * checking; getBytes decodes what get returns.
 */
#include "common/config/Settings.h"

#include "platform/engine/JsonText.h"

#include <json/value.h>

#include <fstream>
#include <memory>
#include <sstream>

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

bool Settings::loadText(const std::string& json) {
    Json::Value root;
    if (!engine::parseJson(json, root) || !root.isObject()) return false;
    // Collected apart and moved in only after every member has passed, so one value that is no
    // string leaves the current settings whole. An empty object is accepted and clears them.
    std::map<std::string, std::string> values;
    for (const auto& name : root.getMemberNames()) {
        const Json::Value& value = root[name];
        if (!value.isString()) return false;
        values[name] = value.asString();
    }
    values_ = std::move(values);
    return true;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str());
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<unsigned char> Settings::getBytes(const std::string& key) const {
    std::string text = get(key);
    std::vector<unsigned char> bytes;
    if (text.size() % 2 != 0) return bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return {};
        // Two digits make one byte, the high one first: "a7" gives 10 * 16 + 7 = 167. A bad digit
        // anywhere discards the bytes already decoded.
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }

void Settings::reset() { values_.clear(); }
