#pragma once

#include <cstddef>
#include <cstdint>

// The session's record of one player at the table: packed 32-bit little-endian words and
// NUL-terminated GBK texts. Every byte not named is zero.
struct _tagGAMEPLAYER {
    int32_t nUserID;
    int32_t nUserType;  // bit 0 member, bit 12 administrator, bit 13 super administrator
    int32_t nStatus;
    int32_t nReserved1[2];
    char szUserName[32];
    char szNickName[16];  // may be empty
    int32_t nNickSex;
    int32_t nPortrait;
    int32_t nClothingID;
    int32_t nDeposit;
    int32_t nPlayerLevel;
    char szLevelName[16];  // filled by the table state; empty in the session's own records
    int32_t nScore;
    int32_t nTimeCostMinutes;  // nTimeCost / 60, truncated
    int32_t nBreakOff;
    int32_t nNetSpeed;
    int32_t nWin;
    int32_t nLoss;
    int32_t nStandOff;
    int32_t nBout;
    int32_t nTimeCost;  // seconds
    int32_t nTableNO;
    int32_t nChairNO;
    int32_t nReserved2[4];
    int32_t nUnwelcome;
    int32_t nKnown;
    int32_t nReserved3[37];
};
static_assert(sizeof(_tagGAMEPLAYER) == 320, "the table's player record is 320 bytes");
static_assert(offsetof(_tagGAMEPLAYER, szUserName) == 20, "names follow the reserved words");
static_assert(offsetof(_tagGAMEPLAYER, nDeposit) == 80, "deposit");
static_assert(offsetof(_tagGAMEPLAYER, nScore) == 104, "score after the level name");
static_assert(offsetof(_tagGAMEPLAYER, nTableNO) == 140, "table number");
static_assert(offsetof(_tagGAMEPLAYER, nUnwelcome) == 164, "flags after the reserved words");
