#pragma once

#include <map>
#include <string>
#include <vector>

// The one settings source for keys, signing keys and salts (the codec key, the account and
// server-list keys, the MD5 start words, the signing keys of pay, feedback and activities).
// It is read once at start from a JSON object of strings; values are never logged.
// The repository carries only obviously fake values, for the tests and the stand-in peers.
//
// Main thread only (read at start, then only read).
class Settings {
public:
    static Settings& shared();

    // Replaces every value with the members of a JSON object whose values are strings.
    // Returns false, keeping what was there, when the text is not such an object.
    bool loadText(const std::string& json);
    bool loadFile(const std::string& path);

    bool has(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback = "") const;
    // A value written as hexadecimal digits, decoded; empty when absent or not hexadecimal.
    std::vector<unsigned char> getBytes(const std::string& key) const;

    void set(const std::string& key, const std::string& value);
    // Back to no values at all (tests).
    void reset();

private:
    std::map<std::string, std::string> values_;
};
