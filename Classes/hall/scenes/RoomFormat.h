#pragma once

#include <string>

class IRoom;

// The texts and rules of the room cards: amounts in units of ten thousand or a hundred
// million, the entry limits, and which rooms can be entered.
//
// Main thread only (reads the string table).
namespace roomformat {

constexpr int kOfflineRoomId = -2000;
constexpr int kNoLowerScore = -2000000000;
constexpr int kNoUpperScore = 2000000000;
// Option bits of a room.
constexpr int kClosedBits = 0x01 | 0x40 | 0x80;
constexpr int kDepositRoom = 0x04;
constexpr int kWeiHai = 0x08;
constexpr int kBieLiu = 0x10;
constexpr int kQingDao = 0x20;
constexpr int kVariantBits = kWeiHai | kBieLiu | kQingDao;

// 0 as "0"; a multiple of 100000000 or of 10000 in that unit; else the number.
std::string FormatPoint(int n);
// The same, but the ten-thousand unit only above 0.
std::string FormatDeposit(int n);
// "HLS_ROOM_DEPOSIT_LIMIT" (or its "2" form for the simple card) with the minimum.
std::string depositLimit(int minDeposit, bool simple);
// The score limit texts, an open end at either bound.
std::string scoreLimit(int minScore, int maxScore, bool simple);
// A room can be entered unless a closed bit is set or more than one variant bit.
bool isAvailable(int options);
// The limit a card shows for a room: deposit (a deposit room) or score; open for the offline
// room.
std::string roomLimit(IRoom& room, bool simple);

}  // namespace roomformat
