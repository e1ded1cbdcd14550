#pragma once

#include <cstddef>
#include <string>

class GameData;

// The version service's answer: {"State": 2, "UpdateWay": 1, "Overlook": true, "Version":
// "1.2.3", "Description": "..."}. State 2 means that an update is available; the other four
// members are read only then. A member that is missing or of another type keeps its default
// (0, false, empty); a body that is no JSON object gives all defaults.
struct VersionReply {
    static constexpr size_t kDescriptionMax = 511;  // bytes, cut at a whole UTF-8 character
    static constexpr int kUpdateAvailable = 2;

    bool parsed = false;  // the body was a JSON object
    int state = 0;
    int updateWay = 0;
    bool overlook = false;
    std::string version;
    std::string description;

    // Safe for any bytes.
    static VersionReply parse(const char* body, size_t length);
    // Into the session's version-check result.
    void store(GameData& data) const;
};
