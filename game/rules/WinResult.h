#pragma once

#include <cstddef>

#include "game/rules/CardTypes.h"

// The end of a hand. The framework's head (_tagGAME_WIN) carries what the table state reads
// to update the players' records; the climbing game appends places, the hands, roles, sides
// and streaks. Little-endian 32-bit words; reserved words are written 0.

constexpr int SK_LEVEL_NAME_BYTES = 16;

// The framework's head of a hand result, words 0..107.
struct _tagGAME_WIN {
    int reserved0[2];                                 // 0, 1
    int chairCount;                                   // 2 (5)
    int boutCount;                                    // 3
    int banker;                                       // 4
    int reserved5[9];                                 // 5..13
    int points[SK_CHAIRS];                            // 14..18 the hand's points of each chair
    int reserved19[3];                                // 19..21
    int baseScore;                                    // 22
    int baseDeposit;                                  // 23
    int oldScores[SK_CHAIRS];                         // 24..28 before the hand (server)
    int reserved29[3];                                // 29..31
    int oldDeposits[SK_CHAIRS];                       // 32..36 before the hand (server)
    int reserved37[3];                                // 37..39
    int scoreDiffs[SK_CHAIRS];                        // 40..44 points x base score
    int reserved45[3];                                // 45..47
    int depositDiffs[SK_CHAIRS];                      // 48..52 points x base deposit
    int reserved53[11];                               // 53..63
    int levels[SK_CHAIRS];                            // 64..68 (server)
    int reserved69[3];                                // 69..71
    char levelNames[SK_CHAIRS][SK_LEVEL_NAME_BYTES];  // 72..91 (server)
    int reserved92[13];                               // 92..104
    unsigned skipMask;                                // 105 bit c: chair c is not updated (server)
    int reserved106[2];                               // 106, 107
};

// Roles and sides of a result.
constexpr int SK_ROLE_KING = 5;  // the guard's role is the declaration kind
constexpr int SK_SIDE_KING = 0;  // word 777 + chair
constexpr int SK_SIDE_GUARD = 1;
constexpr int SK_SIDE_OTHER = 2;
constexpr int SK_RESULT_WON = 1;  // word 451 + chair
constexpr int SK_RESULT_LOST = 2;
constexpr int SK_END_REDEAL = 3;  // end code after every chair yielded the call

// The end of a hand, 3,180 bytes.
struct _tagGAME_WIN_RESULT {
    _tagGAME_WIN gameWin;                      // 0..107
    int places[SK_CHAIRS];                     // 108..112
    int cards[SK_CHAIRS][SK_HAND_SLOTS];       // 113..432 cards left, -1 empty
    int cardCounts[SK_CHAIRS];                 // 433..437
    int chairCount;                            // 438 (5)
    int reserved439;                           // 439
    int endCode;                               // 440 0 or 1; SK_END_REDEAL
    int roles[SK_CHAIRS];                      // 441..445
    int shutByOtherSide[SK_CHAIRS];            // 446..450 BieSan
    int results[SK_CHAIRS];                    // 451..455 SK_RESULT_..., 0 neither
    int restart;                               // 456 1
    int dealtCards[SK_CHAIRS][SK_HAND_SLOTS];  // 457..776 the hands as dealt
    int sides[SK_CHAIRS];                      // 777..781 SK_SIDE_...
    int baoKind;                               // 782
    int king;                                  // 783
    int guard;                                 // 784
    int streaks[SK_CHAIRS];                    // 785..789 hands won in a row before this
    int finished;                              // 790 1
    int reserved791[4];                        // 791..794
};

static_assert(sizeof(_tagGAME_WIN) == 432, "result head layout");
static_assert(
    offsetof(_tagGAME_WIN, points) == 4 * 14 && offsetof(_tagGAME_WIN, baseScore) == 4 * 22 &&
        offsetof(_tagGAME_WIN, oldScores) == 96 && offsetof(_tagGAME_WIN, oldDeposits) == 128 &&
        offsetof(_tagGAME_WIN, scoreDiffs) == 160 && offsetof(_tagGAME_WIN, depositDiffs) == 192 &&
        offsetof(_tagGAME_WIN, levels) == 256 && offsetof(_tagGAME_WIN, levelNames) == 288 &&
        offsetof(_tagGAME_WIN, skipMask) == 420,
    "result head offsets");
static_assert(sizeof(_tagGAME_WIN_RESULT) == 3180, "result layout");
static_assert(offsetof(_tagGAME_WIN_RESULT, places) == 4 * 108 &&
                  offsetof(_tagGAME_WIN_RESULT, cards) == 4 * 113 &&
                  offsetof(_tagGAME_WIN_RESULT, cardCounts) == 4 * 433 &&
                  offsetof(_tagGAME_WIN_RESULT, endCode) == 4 * 440 &&
                  offsetof(_tagGAME_WIN_RESULT, roles) == 4 * 441 &&
                  offsetof(_tagGAME_WIN_RESULT, shutByOtherSide) == 4 * 446 &&
                  offsetof(_tagGAME_WIN_RESULT, results) == 4 * 451 &&
                  offsetof(_tagGAME_WIN_RESULT, restart) == 4 * 456 &&
                  offsetof(_tagGAME_WIN_RESULT, dealtCards) == 4 * 457 &&
                  offsetof(_tagGAME_WIN_RESULT, sides) == 4 * 777 &&
                  offsetof(_tagGAME_WIN_RESULT, baoKind) == 4 * 782 &&
                  offsetof(_tagGAME_WIN_RESULT, streaks) == 4 * 785 &&
                  offsetof(_tagGAME_WIN_RESULT, finished) == 4 * 790,
              "result offsets");
