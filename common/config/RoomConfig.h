#pragma once

#include "common/config/GameConfig.h"

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

// How rooms are shown: a state (name and picture) by the number of users online, and a rank
// picture, rank background and number of bouts by room name.
struct GameConfig::RoomState {
    int min = 0;
    int max = 0;
    std::string name;
    std::string image;
};

struct GameConfig::RoomRank {
    std::string name;
    std::string rank;    // picture
    std::string rankbg;  // picture
    int boutCount = 0;
};

class GameConfig::RoomConfig {
public:
    // Replaces everything with the "roomconfig" object; members of the wrong type read as their
    // defaults.
    void load(const Json::Value& roomConfig);

    // The first state, in file order, with min <= usersOnline <= max; null when none.
    const char* getStateName(int usersOnline) const;
    const char* getStateImage(int usersOnline) const;
    // The room's pictures, or the default pictures when the room is not listed.
    const std::string& getRankImage(const std::string& roomName) const;
    const std::string& getRankBgImage(const std::string& roomName) const;
    // The room's bout count when it is listed with 1 or 3; otherwise 1.
    int getBoutCountByRoomName(const std::string& roomName) const;
    const std::string& getDefaultRank() const { return defaultRank_; }
    const std::string& getDefaultRankBg() const { return defaultRankBg_; }
    int getPanelType() const { return panelType_; }

private:
    const RoomState* stateFor(int usersOnline) const;
    const RoomRank* rankOf(const std::string& roomName) const;

    std::vector<RoomState> states_;
    std::map<std::string, RoomRank> ranks_;
    std::string defaultRank_;
    std::string defaultRankBg_;
    int panelType_ = 0;
};
