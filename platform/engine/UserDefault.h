#pragma once

#include <json/value.h>

#include <string>

namespace engine {

// The application's small settings, counters and dates: typed values under string keys, kept
// in memory and written to "UserDefault.json" in the writable folder on flush. The file is read
// on first use, so a new store (after reset, or in a new process) finds what was flushed.
//
// A value read as another type than it was stored converts where that makes sense (numbers
// and booleans among themselves); otherwise, and for a missing key, the default is returned.
//
// Main thread only.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault& shared();
    // Tests: drop the store without flushing; the next use reads the file again.
    static void reset();

    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0.0f) const;
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;

    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the values when any changed since the last flush; false when the file could not
    // be written (the values stay in memory and the next flush tries again).
    bool flush();

    std::string filePath() const;

private:
    UserDefault();
    void load();
    void set(const std::string& key, Json::Value value);

    Json::Value values_{Json::objectValue};
    bool dirty_ = false;
};

}  // namespace engine
