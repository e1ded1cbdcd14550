#pragma once

#include <cstddef>
#include <cstdint>

#include "common/session/SoloPlayer.h"
#include "common/session/VersionRecord.h"

// The game server's framework records that the table state and the notifications read.
// Little-endian 32-bit words, GBK texts in fixed fields that may lack their terminator.
// Everything arriving from the server is checked against these sizes before it is read.

constexpr int kGameEnterInfoBytes = 1096;
constexpr int kPlayerListHeaderBytes = 60;  // before the players of an enter or rejoin reply
constexpr int kPlayerListCountOffset = 8;

// The enter information: the first 1,096 bytes of the enter reply. Only the words below are
// read; the rest is kept and passed on unchanged.
struct GAME_ENTER_INFO {
    int32_t words[5];
    char positionBlock[32];  // +20, refreshed by each user-position notice
    char rest[1036];
    int32_t rejoinWord;  // +1088, copied from byte 752 of a rejoin's table image
    int32_t lastWord;
};
static_assert(sizeof(GAME_ENTER_INFO) == kGameEnterInfoBytes, "enter information");
static_assert(offsetof(GAME_ENTER_INFO, positionBlock) == 20 &&
                  offsetof(GAME_ENTER_INFO, rejoinWord) == 1088,
              "enter information offsets");

// Notice 211700: the user's new place, and the players of that table from +68.
struct _tagUser_Position {
    int32_t userId;
    int32_t reserved4;
    int32_t tableNo;      // +8
    int32_t chairNo;      // +12
    int32_t playerCount;  // +16
    char block[32];       // +20, passed on unchanged
    int32_t reserved52[4];
};
static_assert(sizeof(_tagUser_Position) == 68, "user position header");
static_assert(offsetof(_tagUser_Position, block) == 20, "user position block");

constexpr int kSoloTableChairWords = 13;

// Notice 211028: the table a solo room put the user at; the players follow from +64, then a
// _tagGAME_START_INFO.
struct _tagSOLO_TABLE {
    int32_t reserved0;
    int32_t tableNo;      // +4
    int32_t playerCount;  // +8
    int32_t userIds[kSoloTableChairWords];  // +12, the user id at each chair
};
static_assert(sizeof(_tagSOLO_TABLE) == 64, "solo table header");

// Notice 211430.
struct _tagUser_Clothing {
    int32_t userId;
    int32_t chairNo;
    int32_t clothingId;
};

// Notice 211440.
struct _tagUser_Bemember {
    int32_t userId;
    int32_t chairNo;
    int32_t member;
};

// Notices 211000 (game abort) and 211010 (player abort).
struct _tagGAME_ABORT {
    int32_t userId;
    int32_t chairNo;  // +4
    int32_t reserved8[5];
    int32_t tableNo;  // +28
};
static_assert(offsetof(_tagGAME_ABORT, tableNo) == 28, "abort record");

// Notice 201160: a chair got ready.
struct _tagSTART_GAME {
    int32_t userId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chairNo;  // +12
};
static_assert(sizeof(_tagSTART_GAME) == 16, "start-game record");

