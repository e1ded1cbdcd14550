/*
 * Supplies the data of a scripted hand in which a card is exchanged before play: 12 starting
 * cards, a table of 60 steps, the exchange and the final result. The constructor hands cards and
 * table to the base class, while the exchange and the result are filled into records the caller
 * owns. The exchange changes the player's hand, so later steps throw a card that kStartCards does
 * not list. Chairs leave the turn order as the script goes on, and the places in the result repeat
 * that order.
 */
#include "game/offline/GameBieSanXsydManager.h"

#include <algorithm>
#include <iterator>

namespace {

// N marks a number column without a value, such as the chairs of a hint row. A throw or pass row
// needs its two chairs filled in, because the second one is where the turn goes next.
constexpr int N = kXsydNone;
// Where hints interrupt the play, a clock row follows them and names the chair whose throw or pass
// comes next, as step 20 does for chair 1 in step 21. A pass row with kXsydNewTrick is the last
// one before the chair that threw last leads again: chair 1 throws in step 21, the others pass up
// to step 26, and chair 1 opens with step 27.
constexpr int kNext = kXsydNext, kPlayer = kXsydPlayer, kLong = kXsydLong, kShort = kXsydShort;

// 12 cards: 3H, 3D, 5S, 5H, 5H, 5H, KD, KD, KC, 2D, 2D, the small joker.
constexpr int kStartCards[] = {27, 1, 42, 83, 137, 191, 11, 65, 132, 108, 54, 52};

// Where a chair throws a copy of a card that another hand holds or that was thrown before, it
// throws a free copy of the same face instead (the kings of step 17, the aces and the joker of
// step 32, the three of step 41).
// clang-format off
constexpr XsydRow kScript[] = {
    // kind              hint sub wait  chair A  B  C  D  E  F  flags  cards
    {kXsydHint,          3, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 0
    {kXsydBuy3,          N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 1
    {kXsydHint,          4, 1, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 2
    {kXsydHint,          4, 2, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 3
    {kXsydYield,         N, N, kShort,  3, N, N, N, N, N, N, 0, ids()},                        // 4
    {kXsydYield,         5, N, kLong,   4, N, N, N, N, N, N, 0, ids()},                        // 5
    {kXsydReceive,       6, N, kNext,   N, N, N, N, N, N, N, 0, ids(121, 215)},                // 6
    {kXsydPickCards,     6, N, kPlayer, N, N, N, N, N, N, N, kXsydKeepSpot, ids(191, 83, 137)},// 7
    {kXsydSelectDengJi,  N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(191, 83, 137)},            // 8
    {kXsydHint,          7, 1, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 9
    {kXsydWaitBao,       7, 2, kShort,  N, N, N, N, N, N, N, 0, ids()},                        // 10
    {kXsydHiddenBao,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 11
    {kXsydPickCards,     8, N, kPlayer, N, N, N, N, N, N, N, kXsydKeepSpot, ids(42, 83, 137, 191)},
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(42, 83, 137, 191)},        // 13
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(42, 83, 137, 191)},        // 14
    {kXsydThrow,         N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids(7, 61, 115, 169)},         // 15
    {kXsydThrow,         N, N, kShort,  N, 3, 2, N, N, N, N, 0, ids(10, 64, 118, 172)},        // 16
    {kXsydThrow,         N, N, kShort,  N, 2, 1, N, N, N, N, kXsydClockHidden,
     ids(161, 24, 119, 173)},                                                                  // 17
    {kXsydHint,          9, N, kLong,   N, N, N, N, N, N, N, 0, ids()},                        // 18
    {kXsydHint,          10, N, kLong,  N, N, N, N, N, N, N, 0, ids()},                        // 19
    {kXsydClock,         N, N, kShort,  N, 1, N, N, N, N, N, 0, ids()},                        // 20
    {kXsydThrow,         N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids(39, 66, 120, 174, 80, 188)},
    {kXsydOfferPass,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 22
    {kXsydPlayerPass,    N, N, kShort,  N, N, N, N, N, N, N, 0, ids()},                        // 23
    {kXsydPass,          N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids()},                        // 24
    {kXsydPass,          N, N, kShort,  N, 3, 2, N, N, N, N, 0, ids()},                        // 25
    {kXsydPass,          N, N, kShort,  N, 2, 1, N, N, N, N, kXsydNewTrick, ids()},            // 26
    {kXsydThrow,         N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids(77, 90, 36, 49)},          // 27
    {kXsydPickCards,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(11, 65, 132, 52)},         // 28
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(11, 65, 132, 52)},         // 29
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(11, 65, 132, 52)},         // 30
    {kXsydPass,          N, N, kShort,  N, 4, 3, N, N, N, N, 0, ids()},                        // 31
    {kXsydThrow,         N, N, kShort,  N, 3, 2, N, N, N, N, 0, ids(12, 25, 79, 107)},         // 32
    {kXsydThrow,         N, N, kPlayer, N, 2, 1, 3, 5, N, N, kXsydShutOut | kXsydGuard,
     ids(93, 147, 134, 29)},                                                                   // 33
    {kXsydHint,          11, N, kLong,  N, N, N, N, N, N, N, 0, ids()},                        // 34
    {kXsydHint,          12, N, kLong,  N, N, N, N, N, N, N, 0, ids()},                        // 35
    {kXsydClock,         N, N, kShort,  N, 1, N, N, N, N, N, 0, ids()},                        // 36
    {kXsydPass,          N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids()},                        // 37
    {kXsydOfferPass,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 38
    {kXsydPlayerPass,    N, N, kShort,  N, N, N, N, N, N, N, 0, ids()},                        // 39
    {kXsydPass,          N, N, kShort,  N, 4, 2, N, N, N, N, kXsydNewTrick, ids()},            // 40
    {kXsydThrow,         N, N, kShort,  N, 2, 1, N, N, 1, N, kXsydOut | kXsydClockHidden,
     ids(55)},                                                                                 // 41
    {kXsydHint,          14, N, kLong,  N, N, N, N, N, N, N, 0, ids()},                        // 42
    {kXsydClock,         N, N, kShort,  N, 1, N, N, N, N, N, 0, ids()},                        // 43
    {kXsydThrow,         N, N, kNext,   N, 1, 0, N, N, N, N, 0, ids(106)},                     // 44
    {kXsydPickCards,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(215)},                     // 45
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(215)},                     // 46
    {kXsydThrow,         N, N, kShort,  N, 0, 4, 1, 4, N, N, kXsydShutOut | kXsydClockHidden,
     ids(215)},                                                                                // 47
    {kXsydHint,          13, N, kLong,  N, N, N, N, N, N, N, 0, ids()},                        // 48
    {kXsydClock,         N, N, kShort,  N, 4, N, N, N, N, N, 0, ids()},                        // 49
    {kXsydPass,          N, N, kNext,   N, 4, 0, N, N, N, N, kXsydNewTrick, ids()},            // 50
    {kXsydPickCards,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(67, 121, 108, 54)},        // 51
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(67, 121, 108, 54)},        // 52
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(67, 121, 108, 54)},        // 53
    {kXsydPass,          N, N, kNext,   N, 4, 0, N, N, N, N, kXsydNewTrick, ids()},            // 54
    {kXsydPickCards,     N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(1)},                       // 55
    {kXsydSelectThrow,   N, N, kPlayer, N, N, N, N, N, N, N, 0, ids(1)},                       // 56
    {kXsydThrow,         N, N, kShort,  N, 0, 4, N, N, N, N, 0, ids(1)},                       // 57
    {kXsydHint,          15, N, kLong,  N, N, N, N, N, N, N, kXsydClockHidden, ids()},         // 58
    {kXsydResult,        N, N, kPlayer, N, N, N, N, N, N, N, 0, ids()},                        // 59
};
// clang-format on
static_assert(std::size(kScript) == CGameBieSanXsydManager::kSteps, "script 1 has 60 steps");

}  // namespace

// The player's cards add up over the whole script. Of the 12 starting cards, 27 is exchanged for
// 67, and step 6 adds 121 and 215, which makes 14. The throws in steps 14, 30, 47, 53 and 57 take
// 4 + 4 + 1 + 4 + 1 = 14, so the last one empties the hand. The player holds the kings 11, 65 and
// 132, so step 17 uses 24, 119 and 173, the same faces at other multiples of 54.
CGameBieSanXsydManager::CGameBieSanXsydManager()
    : CGameXsydManager({kStartCards, static_cast<int>(std::size(kStartCards)), kScript,
                        std::size(kScript), false}) {}

// Chair 3 buys the player's three of hearts (27) for its two of clubs (67).
void CGameBieSanXsydManager::GetBuy3Data(_tagBuy3& buy3) {
    // The entry's index equals its buyer, chair 3. The other entries are not touched and keep what
    // the caller put there.
    _tagBUY3_ENTRY& entry = buy3.entries[3];
    entry.flag = 1;
    entry.buyer = 3;
    entry.seller = 0;
    // Card 27 has to be among kStartCards for the player to give it away, and no later step may
    // throw it from the player's hand.
    entry.three = 27;
    // Card 67 comes to the player only through this exchange; steps 51 to 53 rely on it when they
    // pick and throw 67, 121, 108 and 54 together.
    entry.two = 67;
}

// The king (the player) and the guard (chair 2) win: the guard first, the king second; the
// hidden bao.
void CGameBieSanXsydManager::GetWinResult(_tagGAME_WIN_RESULT& result, int chair) {
    // The places, indexed by chair, follow from the script. Chair 2 goes out in step 41 and is
    // first, and the player empties the hand in step 57 and is second. Chair 3, shut out in step
    // 33, is fifth, and chair 1, shut out in step 47, is fourth, which leaves third place to chair
    // 4. The amounts 2, -2, 4, -4 and 0 belong to chairs 0 to 4 and sum to 0; here the guard gets
    // twice what the king gets.
    FillOutcome({2, GetGuardChair(), {2, 4, 1, 5, 3}, {2, -2, 4, -4, 0}, SK_RESULT_WON}, result,
                chair);
}
