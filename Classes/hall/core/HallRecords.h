#pragma once

#include <cstddef>
#include <cstdint>

#include "common/session/VersionRecord.h"

// The packed records of the hall and room servers: little-endian 32-bit signed words and
// NUL-padded GBK texts in fixed fields (a text that fills its field has no terminator; read
// it with RecordText). Every byte not named is kept as the server sent it, or zero.

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are read in place");

// One area of the reply to 30011.
struct _tagAREA {
    int32_t nAreaID;
    int32_t nAreaType;
    int32_t nSubType;
    int32_t nStatus;
    int32_t nLayOrder;
    int32_t nOptions;
    int32_t nFontColor;
    int32_t nIconID;
    int32_t nGifID;
    int32_t nGameID;
    int32_t nServerID;
    char szAreaName[64];
};
static_assert(sizeof(_tagAREA) == 108, "area record");
static_assert(offsetof(_tagAREA, szAreaName) == 44, "area name");

// One room of the reply to 30012.
struct _tagROOM {
    int32_t nRoomID;
    int32_t nRoomType;
    int32_t nSubType;
    int32_t nStatus;
    int32_t nLayOrder;
    int32_t nOptions;  // 0x10 preferred by quick start, 0x04 never chosen by it
    int32_t nFontColor;
    int32_t nIconID;
    int32_t nGifID;
    int32_t nGameID;
    int32_t nGameVID;
    int32_t nGameDBID;
    int32_t nMatchID;
    int32_t nAreaID;
    int32_t nPort;  // the room server's; 0: the default room port
    int32_t nGamePort;
    int32_t nTableID;
    int32_t nTableIDPlay;
    int32_t nTableStyle;
    int32_t nBoyClothing;
    int32_t nGirlClothing;
    int32_t nTableCount;
    int32_t nChairCount;
    int32_t nUsersOnline;
    int32_t nMinScore;
    int32_t nMaxScore;
    int32_t nMinPlayScore;
    int32_t nMaxPlayScore;
    int32_t nMinDeposit;
    int32_t nMaxDeposit;
    int32_t nMinLevel;
    int32_t nMinExperience;
    int32_t nMaxUsers;
    int32_t nExeMajorVer;
    int32_t nExeMinorVer;
    int32_t nInactiveSecond;
    int32_t nHallBuildNO;
    int32_t nGiftScore;
    int32_t nGiftDeposit;
    int32_t nGameParam;
    int32_t nGameData;
    int32_t nMinSalarySecond;
    int32_t nMaxSalarySecond;
    int32_t nUnitSalary;
    int32_t nMinBoutSecond;
    int32_t nMaxBoutSecond;
    int32_t nConfigs;
    int32_t nManages;
    int32_t nGameOptions;
    char szRoomName[32];
    char szGameIP[32];
    char szPassword[32];
    char szWWW[64];
    char szExeName[32];
    int32_t nActivityClothings;
    char reserved[28];
};
static_assert(sizeof(_tagROOM) == 420, "room record");
static_assert(offsetof(_tagROOM, nPort) == 56, "room port");
static_assert(offsetof(_tagROOM, nMaxUsers) == 128, "second column");
static_assert(offsetof(_tagROOM, szRoomName) == 196, "room name");
static_assert(offsetof(_tagROOM, szExeName) == 356, "executable name");
static_assert(offsetof(_tagROOM, nActivityClothings) == 388, "activity clothings");

// The logged-on user: the body of 60090, kept for the session.
struct _tagLOGON_SUCCEED {
    int32_t nUserID;
    int32_t nNickSex;
    int32_t nPortrait;
    int32_t nUserType;  // bit 0x1: member
    int32_t nClothingID;
    int32_t nRegisterGroup;
    int32_t nDownloadGroup;
    int32_t nAgentGroupID;
    int32_t nExpiration;
    int32_t nPlayRoom;
    char szNickName[16];
    char szUniqueID[32];  // copied into the enter-room request
    char reserved[16];
};
static_assert(sizeof(_tagLOGON_SUCCEED) == 104, "logon record");
static_assert(offsetof(_tagLOGON_SUCCEED, szUniqueID) == 56, "unique id");

// The first 40 bytes of 70000 and 69996.
struct _tagENTER_ROOM_OK {
    int32_t nReserved0[3];
    int32_t nRoomTokenID;  // copied into the table's requests to the game server
    int32_t nReserved1[6];
};
static_assert(sizeof(_tagENTER_ROOM_OK) == 40, "enter-room record");
static_assert(offsetof(_tagENTER_ROOM_OK, nRoomTokenID) == 12, "room token");

// The user as the room knows him: the enter-room notifications fill the first 128 bytes
// (kFilledBytes), the rest stays zero.
struct _tagPLAYER {
    static constexpr size_t kFilledBytes = 128;

    int32_t nUserID;
    int32_t nUserType;
    int32_t nStatus;   // 30530 is sent only while it is kStatusPlaying
    int32_t nTableNO;  // -1: none yet
    int32_t nChairNO;  // -1: none yet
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
    int32_t nTimeCost;  // seconds
    char reserved[448 - 120];
};
static_assert(sizeof(_tagPLAYER) == 448, "player record");
static_assert(offsetof(_tagPLAYER, szUserName) == 36, "user name");
static_assert(offsetof(_tagPLAYER, nDeposit) == 84, "deposit");
static_assert(offsetof(_tagPLAYER, nTimeCost) == 116, "time cost");
constexpr int kStatusPlaying = 14;

// The body of the reply to 30162.
struct _tagUSER_GAME_INFO {
    int32_t nUserID;
    int32_t nReserved0;
    int32_t nDeposit;
    int32_t nReserved1;
    int32_t nScore;
    int32_t nReserved2;
    int32_t nBreakOff;
    int32_t nWin;
    int32_t nLoss;
    int32_t nStandOff;
    int32_t nBout;
    int32_t nTimeCost;
    int32_t nReserved3[11];
};
static_assert(sizeof(_tagUSER_GAME_INFO) == 92, "user game information");
static_assert(offsetof(_tagUSER_GAME_INFO, nTimeCost) == 44, "time cost");

// Two words per room, as 80702 carries them.
struct UserItem {
    int32_t nRoomID;
    int32_t nUsers;
};
static_assert(sizeof(UserItem) == 8, "room-user item");

// One hall or download server, as 80691 and the reply to 30010 carry them.
struct _tagSERVER {
    int32_t nServerID;
    int32_t nReserved0;
    char szName[32];
    char szServerIP[32];
    char szText1[64];
    char szText2[64];
    int32_t nValue;
    int32_t nAgentGroup;
    int32_t nReserved1;
    int32_t nPort;
    int32_t nReserved2[5];
};
static_assert(sizeof(_tagSERVER) == 236, "server record");
static_assert(offsetof(_tagSERVER, szServerIP) == 40, "server address");
static_assert(offsetof(_tagSERVER, nAgentGroup) == 204, "agent group");
static_assert(offsetof(_tagSERVER, nPort) == 212, "port");

// One assist server of the reply to 30016.
struct _tagASSIST_SERVER {
    int32_t nReserved0[6];
    int32_t nPort;
    char szServerIP[96];
};
static_assert(sizeof(_tagASSIST_SERVER) == 124, "assist-server record");
static_assert(offsetof(_tagASSIST_SERVER, szServerIP) == 28, "assist host");

// The version words of the reply to 30002 (the record is 164 bytes) are an
// `_tagINTERNAL_VERSION`, also handed over by the game's own version check.
constexpr size_t kVersionRecordSize = 164;
constexpr size_t kGameVersionBlockSize = 48;  // words 1-3: the required game version

// The body of 115600.
struct _tagPAY_RESULT {
    int32_t nReserved0;
    int32_t nPayKind;
    int32_t nTarget;  // 0 silver, 1 score
    int32_t nReserved1[3];
    int32_t nValue;
    int32_t nReserved2[21];
};
static_assert(sizeof(_tagPAY_RESULT) == 112, "pay result");
static_assert(offsetof(_tagPAY_RESULT, nValue) == 24, "new value");
