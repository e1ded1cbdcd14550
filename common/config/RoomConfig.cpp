/*
 * Fills the room tables from parsed JSON once and then answers queries out of memory. Every query
 * by user count goes through stateFor and every query by room name through rankOf; the public
 * getters only pick a member or the default. The returned pointers and references lead into this
 * object's own tables, so they must not be kept across another load.
 */
#include "common/config/RoomConfig.h"

#include "common/config/JsonRead.h"

using jsonread::integer;
using jsonread::member;
using jsonread::text;

void GameConfig::RoomConfig::load(const Json::Value& roomConfig) {
    *this = RoomConfig();
    // member() gives a null value for anything missing, so the nested calls need no checks between
    // them and isArray() alone decides whether there are states.
    const Json::Value& states = member(member(roomConfig, "roomstates"), "roomstate");
    if (states.isArray()) {
        for (const Json::Value& state : states) {
            if (!state.isObject()) continue;
            states_.push_back({integer(state, "min"), integer(state, "max"), text(state, "name"),
                               text(state, "image")});
        }
    }
    const Json::Value& ranks = member(roomConfig, "roomranks");
    defaultRank_ = text(ranks, "defaultrank");
    defaultRankBg_ = text(ranks, "defaultrankbg");
    const Json::Value& rankList = member(ranks, "roomrank");
    if (rankList.isArray()) {
        for (const Json::Value& rank : rankList) {
            if (!rank.isObject()) continue;
            RoomRank entry{text(rank, "name"), text(rank, "rank"), text(rank, "rankbg"),
                           integer(rank, "boutCount")};
            // Assignment lets the last entry of a repeated name win; entries without a name all
            // share the empty key.
            ranks_[entry.name] = entry;
        }
    }
    panelType_ = integer(member(roomConfig, "roomPanelType"), "type");
}

const GameConfig::RoomState* GameConfig::RoomConfig::stateFor(int usersOnline) const {
    // Both ends count, so with ranges 0-50 and 50-100 a count of 50 takes the first. A range whose
    // min exceeds its max never matches.
    for (const RoomState& state : states_) {
        if (state.min <= usersOnline && usersOnline <= state.max) return &state;
    }
    return nullptr;
}

const GameConfig::RoomRank* GameConfig::RoomConfig::rankOf(const std::string& roomName) const {
    auto it = ranks_.find(roomName);
    return it == ranks_.end() ? nullptr : &it->second;
}

const char* GameConfig::RoomConfig::getStateName(int usersOnline) const {
    const RoomState* state = stateFor(usersOnline);
    return state ? state->name.c_str() : nullptr;
}

const char* GameConfig::RoomConfig::getStateImage(int usersOnline) const {
    const RoomState* state = stateFor(usersOnline);
    return state ? state->image.c_str() : nullptr;
}

const std::string& GameConfig::RoomConfig::getRankImage(const std::string& roomName) const {
    const RoomRank* rank = rankOf(roomName);
    return rank ? rank->rank : defaultRank_;
}

const std::string& GameConfig::RoomConfig::getRankBgImage(const std::string& roomName) const {
    const RoomRank* rank = rankOf(roomName);
    return rank ? rank->rankbg : defaultRankBg_;
}

int GameConfig::RoomConfig::getBoutCountByRoomName(const std::string& roomName) const {
    const RoomRank* rank = rankOf(roomName);
    // A listed count of 2, or the 0 read for a missing "boutCount", gives 1 just as an unlisted
    // room does.
    return rank && (rank->boutCount == 1 || rank->boutCount == 3) ? rank->boutCount : 1;
}
