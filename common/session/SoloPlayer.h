#pragma once

#include <cstddef>
#include <cstdint>

// The game server's player record (136 bytes, little-endian, NUL-terminated GBK texts), as
// the enter, rejoin and player-enter messages carry it.
struct _tagSOLO_PLAYER {
    int32_t nUserID;
    int32_t nUserType;  // the player flag bits of _tagGAMEPLAYER
    int32_t nStatus;
    int32_t nTableNO;
    int32_t nChairNO;
    int32_t nNickSex;
    int32_t nPortrait;
    int32_t nNetSpeed;
    int32_t nClothingID;
    char szUserName[32];
    char szNickName[16];
    int32_t nDeposit;
    int32_t nPlayerLevel;
    int32_t nScore;
    int32_t nBreakOff;
    int32_t nWin;
    int32_t nLoss;
    int32_t nStandOff;
    int32_t nBout;
    int32_t nTimeCost;     // seconds
    int32_t nReserved[4];  // carried unchanged
};
static_assert(sizeof(_tagSOLO_PLAYER) == 136, "the game server's player record is 136 bytes");
static_assert(offsetof(_tagSOLO_PLAYER, szUserName) == 36, "user name");
static_assert(offsetof(_tagSOLO_PLAYER, nDeposit) == 84, "deposit after the names");
static_assert(offsetof(_tagSOLO_PLAYER, nTimeCost) == 116, "time cost");
