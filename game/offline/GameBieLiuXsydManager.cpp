/*
 * Supplies the data of one scripted hand: the player's 15 starting cards, a fixed table of 53
 * steps and the final result. The constructor passes cards and table to the base class, and the
 * overrides add what differs from hand to hand. The parts depend on each other by card id and
 * chair number: cards the player throws must be in the starting hand or be received on the way,
 * and the places in the result must agree with the order in which the script lets chairs go out.
 * Changing one part means checking the others.
 */
#include "game/offline/GameBieLiuXsydManager.h"

#include <algorithm>
#include <iterator>

namespace {

// N fills the number columns that a row does not use. Do not put 0 there instead: 0 is a real
// chair, the player's, while in the flags column 0 does mean that no flag is set.
constexpr int N = kXsydNone;
// The waits follow a pattern to keep when editing rows. A throw or pass that hands the turn to
// chair 0 carries kNext, since the player's own rows come after it, and the PickCards and
// SelectThrow rows carry kPlayer. The turn runs 0, 4, 3, 2, 1 and back to 0; once chair 3 has gone
// out in step 37, step 45 hands on from 4 straight to 2.
constexpr int kNext = kXsydNext, kPlayer = kXsydPlayer, kLong = kXsydLong, kShort = kXsydShort;

// 15 cards: 6S, 6H, 6H, 6H, 7H, 7H, 7H, 10S, 10H, 10H, 10H, 2D, 2D, 2H, the big joker.
constexpr int kStartCards[] = {43, 84, 138, 192, 85, 139, 193, 47, 88, 142, 196, 108, 54, 80, 53};

// Where a chair throws a copy of a card that another hand holds, or one card twice, it throws a
// free copy of the same face instead (the tens of step 15, the joker of step 20, the twos of
// step 31, the sixes of step 37).
// clang-format off
constexpr XsydRow kScript[] = {
    // kind              hint sub wait  chair A  B  C  D  E  F  flags  cards
    {kXsydHint,          1, 1, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 0
    {kXsydHint,          1, 2, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 1
    {kXsydYield,         N, N, kShort,  3, N, N, N, N, N, N, 0, ids()},                        // 2
    {kXsydYield,         N, N, kShort,  4, N, N, N, N, N, N, 0, ids()},                        // 3
    {kXsydReceive,       N, N, kNext,   N, N, N, N, N, N, N, 0, ids(215)},                     // 4
    {kXsydDengJi,        2, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 5
    {kXsydHint,          3, 1, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 6
    {kXsydHint,          3, 2, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 7
    {kXsydRevolt,        N, N, kNext,   N, 2, N, N, N, N, 1, 0, ids()},                        // 8
    {kXsydWaitBao,       4, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 9
    {kXsydHiddenBao,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 10
    {kXsydPickCards,     5, N, kPlayer, N, N, N, N, N, N, N, kXsydKeepSpot, ids(85, 139, 193)},// 11
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(85, 139, 193)},            // 12
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(85, 139, 193)},            // 13
    {kXsydThrow,         N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids(86, 140, 194)},            // 14
    {kXsydThrow,         N, N, kPlayer, N, 3, 2, N, N, N, N, kXsydGuard, ids(101, 34, 214)},   // 15
    {kXsydHint,          6, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 16
    {kXsydHint,          7, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 17
    {kXsydClock,         N, N, kShort,  N, 2, N, N, N, N, N, 0, ids()},                        // 18
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, 0, ids()},                        // 19
    {kXsydThrow,         8, N, kNext,   N, 1, 0, N, N, N, N, 0, ids(65, 132, 107)},            // 20
    {kXsydOfferPass,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 21
    {kXsydPlayerPass,    N, N, kShort,  N, N, N, N, N, N, N, 0, ids()},                        // 22
    {kXsydPass,          N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids()},                        // 23
    {kXsydPass,          N, N, kShort,  N, 3, 2, N, N, N, N, 0, ids()},                        // 24
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, kXsydNewTrick, ids()},            // 25
    {kXsydThrow,         N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids(6, 60, 114, 168)},         // 26
    {kXsydPickCards,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(47, 88, 142, 196)},        // 27
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(47, 88, 142, 196)},        // 28
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(47, 88, 142, 196)},        // 29
    {kXsydPass,          N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids()},                        // 30
    {kXsydThrow,         N, N, kShort,  N, 3, 2, N, N, N, N, 0, ids(93, 147, 134, 188)},       // 31
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, 0, ids()},                        // 32
    {kXsydPass,          N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids()},                        // 33
    {kXsydOfferPass,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 34
    {kXsydPlayerPass,    N, N, kShort,  N, N, N, N, N, N, N, 0, ids()},                        // 35
    {kXsydPass,          N, N, kShort,  N, 4, 3, N, N, N, N, kXsydNewTrick, ids()},            // 36
    {kXsydThrow,         N, N, kShort,  N, 3, 2, N, N, 1, N, kXsydOut | kXsydClockHidden,
     ids(4, 17, 30, 71, 97)},                                                                  // 37
    {kXsydHint,          9, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 38
    {kXsydClock,         N, N, kShort,  N, 2, N, N, N, N, N, 0, ids()},                        // 39
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, 0, ids()},                        // 40
    {kXsydPass,          N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids()},                        // 41
    {kXsydPickCards,     10, N, kPlayer, N, N, N, N, N, N, N, kXsydKeepSpot,
     ids(108, 54, 80, 53, 215)},                                                               // 42
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(108, 54, 80, 53, 215)},    // 43
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(108, 54, 80, 53, 215)},    // 44
    {kXsydPass,          N, N, kShort,  N, 4, 2, N, N, N, N, 0, ids()},                        // 45
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, 0, ids()},                        // 46
    {kXsydPass,          N, N, kNext,   N, 1, 0, N, N, N, N, kXsydNewTrick, ids()},            // 47
    {kXsydPickCards,     11, N, kPlayer, N, N, N, N, N, N, N, kXsydKeepSpot,
     ids(43, 84, 138, 192)},                                                                   // 48
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(43, 84, 138, 192)},        // 49
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(43, 84, 138, 192)},        // 50
    {kXsydHint,          12, N, kLong,  N, N, N, N, N, N, N, kXsydClockHidden, ids()},         // 51
    {kXsydResult,        N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 52
};
// clang-format on
static_assert(std::size(kScript) == CGameBieLiuXsydManager::kSteps, "script 2 has 53 steps");

}  // namespace

// The script uses up the hand exactly: 15 starting cards and card 215 from step 4 make 16, and the
// player's throws in steps 13, 29, 44 and 50 take 3 + 4 + 5 + 4 = 16. Copies of a face lie 54 ids
// apart, so step 15 can use 101 as the ten of spades while the player holds 47. An id added to a
// throw must not occur in another chair's throw or in the player's hand.
CGameBieLiuXsydManager::CGameBieLiuXsydManager()
    : CGameXsydManager({kStartCards, static_cast<int>(std::size(kStartCards)), kScript,
                        std::size(kScript), true}) {}

// The guard (chair 3) goes out first, the king (the player) second; the guard's card was
// hidden until it showed itself.
void CGameBieLiuXsydManager::GetWinResult(_tagGAME_WIN_RESULT& result, int chair) {
    // Both lists are indexed by chair. In the first, the player at chair 0 is second, chair 3
    // first, and chairs 1, 2 and 4 come third, fourth and fifth. In the second, the three losing
    // chairs give 3 each, and those 9 are split into 6 for the king and 3 for the guard, so the
    // sum stays 0. GetGuardChair must go on naming the chair that is given first place.
    FillOutcome({2, GetGuardChair(), {2, 3, 4, 1, 5}, {6, -3, -3, 3, -3}, SK_RESULT_WON}, result,
                chair);
}
