#pragma once

#include <string>

namespace engine {
class Node;
}

// The popularity stars of a player: how many stars a level shows and which picture the last
// one has, drawn over a row of star places (children of a node with consecutive tags).
//
// Main thread only.
class CGamePropHelpClass {
public:
    // The picture of the last star.
    enum StarStatus { kStarOne = 0, kStarTwo = 1, kStarThree = 2, kGhost = 3 };
    static constexpr int kMaxStars = 5;
    static constexpr int kTopLevel = 16;

    virtual ~CGamePropHelpClass() = default;

    static bool IsPopularityTopLevel(int level) { return level > kTopLevel; }
    // Sets the star count and the last star's status for the level; levels 0 and 2 leave
    // what they do not set (see the table in the source).
    static void GetStarInfoForShow(int level, int& stars, int& status);
    // Every star place first..last gets the frame back, loses its stars and shows.
    static void ResetStarStatusInUI(engine::Node* node, int first, int last,
                                    const std::string& frame);
    static void UpdateStarStatusInUI(engine::Node* node, int first, int last, int stars,
                                     int status);
    static void UpdateStarShow(engine::Node* node, int level, int first, int last,
                               const std::string& frame);
    // The picture of a status.
    static const char* StarFrame(int status);
};
