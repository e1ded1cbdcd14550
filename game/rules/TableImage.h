#pragma once

#include <cstddef>

#include "game/rules/CardTypes.h"

// The image of one table: what a chair is told at the start of a hand, the public state of the
// hand (the standing unit, every card with its holder and status, places, thrown cards) and a
// small block per chair. The game server keeps it and sends its first 764 bytes as the start
// of a hand; the table engine keeps the same image for the offline game. Little-endian 32-bit
// words; reserved words keep their place and are written 0.

// Status bits of the table (start record word 15 and the table engine's status word).
constexpr unsigned SK_STATUS_PLAYING = 0x1;       // a hand is being played
constexpr unsigned SK_STATUS_AUCTION = 0x10;      // banker auction (not used by this game)
constexpr unsigned SK_STATUS_THROW = 0x100;       // waiting for a throw: the play stage
constexpr unsigned SK_STATUS_DEALT = 0x10000;     // dealt, exchanges not yet started
constexpr unsigned SK_STATUS_BUY3 = 0x20000;      // buy three
constexpr unsigned SK_STATUS_MENGONG = 0x40000;   // men gong, the blind tribute
constexpr unsigned SK_STATUS_KEGONG = 0x100000;   // ke gong, the tribute
constexpr unsigned SK_STATUS_CALL = 0x200000;     // the call (deng ji)
constexpr unsigned SK_STATUS_DECLARE = 0x400000;  // open or hidden bao, and ge ming
constexpr unsigned SK_STATUS_QIANGDU = 0x800000;  // rob (server only)

// The whole status values the table engine writes.
constexpr unsigned SK_TABLE_DEALT = SK_STATUS_DEALT | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_BUY3 = SK_STATUS_BUY3 | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_MENGONG = SK_STATUS_MENGONG | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_KEGONG = SK_STATUS_KEGONG | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_CALL = SK_STATUS_CALL | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_DECLARE = SK_STATUS_DECLARE | SK_STATUS_PLAYING;
constexpr unsigned SK_TABLE_PLAY = SK_STATUS_THROW | SK_STATUS_PLAYING;

constexpr int SK_STATUS_WORDS = 8;  // per-chair status words of the start record
constexpr unsigned SK_CHAIR_READY = 0x2;

// The start of a hand as one chair sees it, 764 bytes.
struct _tagGAME_START_INFO {
    unsigned chairStatus[SK_STATUS_WORDS];  // 0..7 per chair, SK_CHAIR_READY (server)
    int boutCount;                          // 8 hands played at this table, 1 for the first
    int baseDeposit;                        // 9 multiplier of points into deposit
    int baseScore;                          // 10 multiplier of points into score
    int reserved11;                         // 11
    int forbidDesert;                       // 12 (server)
    int banker;                             // 13 the chair that leads the first throw
    int currentChair;                       // 14 the chair to act
    unsigned status;                        // 15 SK_STATUS_... bits
    int throwWait;                          // 16 seconds for a throw
    int autoPassTime;                       // 17 (server)
    int offlineTime;                        // 18 (server)
    int chairCards;                         // 19 cards dealt to each chair
    int cards[SK_HAND_SLOTS];               // 20..83 the receiving chair's hand, -1 empty
    int reserved84[69];                     // 84..152
    int king;                               // 153 (-1 or 0 before the call)
    int guard;                              // 154
    int soldierCard;                        // 155 -1 when none
    int identities[SK_CHAIRS];              // 156..160
    int baoKind;                            // 161 the declaration kind
    int indexMissing[SK_INDEX_SLOTS];       // 162..177 1 when some chair got no card of it
    int firstThrowWait;                     // 178 seconds for the first throw of the hand
    int laterThrowWait;                     // 179 (server)
    int reserved180;                        // 180
    int thrown;                             // 181 1 once a throw was made (server)
    int geMing[SK_CHAIRS];                  // 182..186 ge-ming value of each chair
    int elapsed;                            // 187 seconds gone on the current turn (server)
    int reserved188;                        // 188
    int kickOffWaits[2];                    // 189, 190 (server)
};

// The public part of the table image, from byte 764 of it.
struct _tagGAME_PUBLIC_INFO {
    int standingChair;                          // 0 whose throw stands; -1: the next leads
    _tagUNITE_TYPE unite;                       // 1..68 the standing unit
    int dealt;                                  // 69 cards dealt so far
    int initialised;                            // 70 1 once the image is initialised
    int reserved71[8];                          // 71..78
    SkCardEntry cards[SK_MAX_CARDS];            // 79..1806 one entry per deck position
    int out[SK_CHAIRS];                         // 1807..1811 1 once the chair went out
    int places[SK_CHAIRS];                      // 1812..1816 finishing place, 1 first
    int reserved1817[253];                      // 1817..2069
    int thrownCards[SK_CHAIRS][SK_HAND_SLOTS];  // 2070..2389 last round's throw, -1 empty
    int passes[SK_CHAIRS];                      // 2390..2394 passes since the last throw
    int newRound;                               // 2395 the next removal clears all lists
    int reserved2396[4];                        // 2396..2399
};

constexpr int SK_DEFAULT_TURN_SECONDS = 12;

// The block each chair has in the table image, 36 bytes.
struct _tagGAME_PLAYER_INFO {
    int word0;      // 12 after a full reset
    int throwWait;  // the seconds the chair has for its next turn
    int reserved[7];
};

// The table image, 10,560 bytes.
struct _tagGAME_TABLE_INFO {
    _tagGAME_START_INFO start;
    _tagGAME_PUBLIC_INFO pub;
    _tagGAME_PLAYER_INFO players[SK_CHAIRS];
    int reserved[4];
};

// Writes a fresh image: all zero except the standing chair -1, the initialised flag, the
// start hand and the five thrown lists all -1, a new round pending, and 12 seconds a turn.
void SK_InitGameTableInfo(_tagGAME_TABLE_INFO* image);

static_assert(sizeof(_tagGAME_START_INFO) == 764, "start record layout");
static_assert(offsetof(_tagGAME_START_INFO, boutCount) == 4 * 8 &&
                  offsetof(_tagGAME_START_INFO, banker) == 4 * 13 &&
                  offsetof(_tagGAME_START_INFO, status) == 4 * 15 &&
                  offsetof(_tagGAME_START_INFO, chairCards) == 4 * 19 &&
                  offsetof(_tagGAME_START_INFO, cards) == 4 * 20 &&
                  offsetof(_tagGAME_START_INFO, king) == 4 * 153 &&
                  offsetof(_tagGAME_START_INFO, soldierCard) == 4 * 155 &&
                  offsetof(_tagGAME_START_INFO, identities) == 4 * 156 &&
                  offsetof(_tagGAME_START_INFO, baoKind) == 4 * 161 &&
                  offsetof(_tagGAME_START_INFO, indexMissing) == 4 * 162 &&
                  offsetof(_tagGAME_START_INFO, firstThrowWait) == 4 * 178 &&
                  offsetof(_tagGAME_START_INFO, thrown) == 4 * 181 &&
                  offsetof(_tagGAME_START_INFO, geMing) == 4 * 182 &&
                  offsetof(_tagGAME_START_INFO, elapsed) == 4 * 187 &&
                  offsetof(_tagGAME_START_INFO, kickOffWaits) == 4 * 189,
              "start record offsets");
static_assert(sizeof(_tagGAME_PUBLIC_INFO) == 9600, "public part layout");
static_assert(offsetof(_tagGAME_PUBLIC_INFO, unite) == 4 * 1 &&
                  offsetof(_tagGAME_PUBLIC_INFO, dealt) == 4 * 69 &&
                  offsetof(_tagGAME_PUBLIC_INFO, initialised) == 4 * 70 &&
                  offsetof(_tagGAME_PUBLIC_INFO, cards) == 4 * 79 &&
                  offsetof(_tagGAME_PUBLIC_INFO, out) == 4 * 1807 &&
                  offsetof(_tagGAME_PUBLIC_INFO, places) == 4 * 1812 &&
                  offsetof(_tagGAME_PUBLIC_INFO, thrownCards) == 4 * 2070 &&
                  offsetof(_tagGAME_PUBLIC_INFO, passes) == 4 * 2390 &&
                  offsetof(_tagGAME_PUBLIC_INFO, newRound) == 4 * 2395,
              "public part offsets");
static_assert(sizeof(_tagGAME_PLAYER_INFO) == 36, "player block layout");
static_assert(sizeof(_tagGAME_TABLE_INFO) == 10560, "table image layout");
static_assert(offsetof(_tagGAME_TABLE_INFO, pub) == 764 &&
                  offsetof(_tagGAME_TABLE_INFO, players) == 10364,
              "table image offsets");
