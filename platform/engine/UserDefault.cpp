/*
 * Holds the settings as one JSON object, values_. The getters test the stored type before
 * converting, so a value of the wrong type gives the fallback. The setters go through set, which
 * raises dirty_ only on a real change, and flush is the one place that writes the file and clears
 * the flag. Changes not flushed are lost on reset or exit.
 */
#include "platform/engine/UserDefault.h"

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"

#include <json/writer.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace {

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

bool isNumber(const Json::Value& value) {
    // Booleans are kept out because the getters convert them separately.
    return value.isNumeric() && !value.isBool();
}

}  // namespace

UserDefault::UserDefault() {
    load();
}

UserDefault& UserDefault::shared() {
    std::unique_ptr<UserDefault>& store = instance();
    if (!store) store.reset(new UserDefault());
    return *store;
}

void UserDefault::reset() {
    instance().reset();
}

std::string UserDefault::filePath() const {
    return FileUtils::shared().getWritablePath() + kFileName;
}

void UserDefault::load() {
    std::ifstream in(filePath(), std::ios::binary);
    // No file is the normal first run: values_ stays an empty object and nothing is logged.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    // The root must be an object, since every getter and setter indexes values_ by key.
    if (!parseJson(text.str(), root) || !root.isObject()) {
        platform::log("UserDefault::load() %s is damaged, starting empty", filePath().c_str());
        return;
    }
    values_ = root;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
    // Reading through the const operator yields a null value for a missing key and adds nothing;
    // null passes none of the tests below and ends at the fallback.
    const Json::Value& value = values_[key];
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isInt()) return value.asInt();
    // A fraction within int range is cut toward zero, so 2.7 reads as 2; 3000000000 does not fit
    // an int and gives the fallback.
    if (isNumber(value) && value.isConvertibleTo(Json::intValue)) return value.asInt();
    return fallback;
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) const {
    const Json::Value& value = values_[key];
    if (value.isBool()) return value.asBool() ? 1.0f : 0.0f;
    if (isNumber(value)) return value.asFloat();
    return fallback;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    const Json::Value& value = values_[key];
    if (value.isBool()) return value.asBool();
    if (isNumber(value)) return value.asDouble() != 0.0;
    return fallback;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& fallback) const {
    const Json::Value& value = values_[key];
    return value.isString() ? value.asString() : fallback;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Json::Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, Json::Value(static_cast<double>(value)));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Json::Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Json::Value(value));
}

void UserDefault::set(const std::string& key, Json::Value value) {
    Json::Value& slot = values_[key];
    // The type counts too: storing 1 over true is a change and must reach the file.
    if (slot == value && slot.type() == value.type()) return;
    slot = std::move(value);
    dirty_ = true;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    // Strings go out byte for byte: stored texts need not be UTF-8 (a server's GBK, a cut
    // sequence) and must read back unchanged.
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, values_) + "\n";

    // Written beside the file and renamed over it, so a crash mid-write loses nothing.
    const std::string path = filePath();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Forces buffered bytes out, so that a full disk shows in the stream's state before the
        // old file is replaced.
        out.flush();
        if (!out) {
            platform::log("UserDefault::flush() cannot write %s", temporary.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        platform::log("UserDefault::flush() cannot replace %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    // Cleared only after the rename, so a failure at either step leaves the next flush to try
    // again.
    dirty_ = false;
    return true;
}

}  // namespace engine
