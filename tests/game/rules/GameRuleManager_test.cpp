/*
 * Pins down how the game variants' rule managers judge units, size their deals, answer table
 * queries, read a finished game and order a hand. The comparison tests feed rows of per-kind card
 * counts through one helper into CompareCards, so each row names a table unit, a challenger and
 * the expected verdict. Each test builds its own managers and inputs, so nothing carries over and
 * the tests can run in any order. The last tests skip the managers and check the count-based
 * comparison functions against card-by-card matching over a large grid of tallies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieLiuXsydRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameBieSanXsydRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/rules/KindPool.h"
#include "game/rules/WinResult.h"

namespace {

// Counts of a unit: {soldier, big jokers, small jokers, twos, others}.
using Counts = _tagCARDSCOUNT_EACHTYPE;

// One expectation for CompareCards: beats tells whether challenger takes onTable. Both tallies are
// filled by position, so swapping two numbers in a row silently describes different cards.
struct CompareCase {
    const char* what;
    Counts onTable;
    Counts challenger;
    bool beats;
};

// Runs all rows even after a failure, because EXPECT_EQ does not stop the loop; c.what is then the
// only clue to which row broke. The table unit goes first in the call, the challenger second.
void expectCompare(CGameRuleManager& manager, const std::vector<CompareCase>& cases) {
    for (const CompareCase& c : cases) {
        EXPECT_EQ(manager.CompareCards(&c.onTable, &c.challenger), c.beats) << c.what;
    }
}

// Sizes must match here: two sevens fall to two twos but not to three, so surplus cards do not
// help.
TEST(QingDaoCompare, BigJokerStandsAboveEverything) {
    CGameQingDaoBuBieRuleManager qd;
    expectCompare(qd,
                  {
                      {"small joker by big joker", {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, true},
                      {"small joker by small joker", {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, false},
                      {"small joker by two", {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, false},
                      {"big joker by big joker", {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, false},
                      {"two by small joker", {0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, true},
                      {"pair of sevens by pair of twos", {0, 0, 0, 0, 2}, {0, 0, 0, 2, 0}, true},
                      {"pair of sevens by three twos", {0, 0, 0, 0, 2}, {0, 0, 0, 3, 0}, false},
                  });
}

// The tallies carry no faces for ordinary cards. In the last row one other and one two beat two
// others, though CompareCards cannot see that the eight is higher than the seven.
TEST(BieLiuCompare, SoldierStandsBetweenTheJokers) {
    CGameBieLiuRuleManager bl;
    expectCompare(bl,
                  {
                      {"sevens by two small jokers", {0, 0, 0, 0, 2}, {0, 0, 2, 0, 0}, true},
                      {"sevens by mixed jokers", {0, 0, 0, 0, 2}, {0, 1, 1, 0, 0}, true},
                      {"sevens by soldier and big joker", {0, 0, 0, 0, 2}, {1, 1, 0, 0, 0}, true},
                      {"sevens by one joker", {0, 0, 0, 0, 2}, {0, 1, 0, 0, 0}, false},
                      {"two by small joker", {0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, true},
                      {"soldier by big joker", {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, true},
                      {"soldier by small joker", {1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, false},
                      {"big joker never", {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, false},
                      {"sevens by eight and two", {0, 0, 0, 0, 2}, {0, 0, 0, 1, 1}, true},
                  });
}

// Units of different sizes can meet here: a single soldier falls to four twos, not three, and a
// single big joker to three. In the mixed row the soldier can take the big joker and the big joker
// the seven, each pairing being a win.
TEST(BieSanCompare, LaoHuaFallsToFourTwosAndThreeTwosBeatABigJoker) {
    CGameBieSanRuleManager bs;
    expectCompare(
        bs,
        {
            {"soldier by four twos", {1, 0, 0, 0, 0}, {0, 0, 0, 4, 0}, true},
            {"soldier by three twos", {1, 0, 0, 0, 0}, {0, 0, 0, 3, 0}, false},
            {"soldier by big joker", {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, false},
            {"big joker by three twos", {0, 1, 0, 0, 0}, {0, 0, 0, 3, 0}, true},
            {"big joker by soldier", {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, true},
            {"big joker and seven by soldier and big joker",
             {0, 1, 0, 0, 1},
             {1, 1, 0, 0, 0},
             true},
            {"small joker by soldier", {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, true},
            {"small joker by big joker", {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, true},
            {"small joker by two", {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, false},
            {"two small jokers by big joker and soldier", {0, 0, 2, 0, 0}, {1, 1, 0, 0, 0}, true},
            {"seven by soldier", {0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, true},
        });
}

TEST(RuleManagers, DealSizesAndKinds) {
    CGameWeiHaiBieLiuRuleManager wh;
    int dealt = 0;
    // Chairs 2 and 3 are checked singly because they sit on either side of the step from 34 to 33
    // cards; the sum covers the rest.
    for (int chair = 0; chair < 5; ++chair) dealt += wh.GetChairCardsWhenDeal(chair);
    EXPECT_EQ(wh.GetChairCardsWhenDeal(2), 34);
    EXPECT_EQ(wh.GetChairCardsWhenDeal(3), 33);
    EXPECT_EQ(dealt, 168);  // 3 x 34 + 2 x 33
    EXPECT_EQ(wh.GetRoomOptions(), 8);
    EXPECT_EQ(CGameBieLiuXsydRuleManager().GetRoomOptions(), 16);
    EXPECT_EQ(CGameBieLiuXsydRuleManager().GetChairCardsWhenDeal(0), 15);
    EXPECT_EQ(CGameBieSanXsydRuleManager().GetTotalCardsToDeal(), 60);
    EXPECT_EQ(CGameQingDaoBuBieRuleManager().GetTotalCardsCount(), 216);

    // The interval is compared bit by bit, so even a change in the last place fails, which a
    // tolerant float comparison would let through. Copying with memcpy reads the bits without
    // breaking the aliasing rules.
    float interval = CGameBieLiuRuleManager().GetDealCardInterval();
    unsigned bits = 0;
    std::memcpy(&bits, &interval, sizeof(bits));
    EXPECT_EQ(bits, 0x33822689u);
    interval = CGameBieSanRuleManager().GetDealCardInterval();
    std::memcpy(&bits, &interval, sizeof(bits));
    EXPECT_EQ(bits, 0x335182b6u);
}

TEST(RuleManagers, SelectionAndRemainQueries) {
    CGameBieLiuRuleManager bl;
    CGameBieSanRuleManager bs;
    // Both start at 0, so the 1 and 10 below can only come from ShowRemainCards writing them.
    int fewest = 0, most = 0;
    EXPECT_TRUE(bl.ShowRemainCards(fewest, most));
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 10);
    EXPECT_TRUE(bl.CanSelectRemain(0, 0, -1, 0, 0));
    EXPECT_FALSE(bl.CanSelectRemain(0, 0, -1, -1, 0));
    EXPECT_FALSE(bl.CanSelectRemain(0, 0, 1, 1, 1));
    // The same arguments that the BieLiu manager accepts above are refused here; this manager
    // accepts 0 as the third argument instead of -1.
    EXPECT_FALSE(bs.CanSelectRemain(0, 0, -1, 0, 0));
    EXPECT_TRUE(bs.CanSelectRemain(0, 0, 0, 0, 0));
    EXPECT_FALSE(bs.CanSelectRemain(0, 0, 0, 1, 0));
    EXPECT_TRUE(bl.CanBuildCard(0));
    EXPECT_FALSE(bl.CanBuildCard(1));
    EXPECT_TRUE(bs.CanShowWinPlaceFlag(3));
    EXPECT_FALSE(bs.CanShowWinPlaceFlag(4));
}

TEST(RuleManagers, WinOrLoseReadsScoreChangesOrResults) {
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    // The two sources disagree: chair 0 gains 12 but is marked lost, chair 1 drops 6 but is marked
    // won. A manager that read the other source would give the opposite answer.
    result->gameWin.scoreDiffs[0] = 12;
    result->gameWin.scoreDiffs[1] = -6;
    result->results[0] = SK_RESULT_LOST;
    result->results[1] = SK_RESULT_WON;
    CGameBieLiuRuleManager bl;
    CGameBieSanRuleManager bs;
    EXPECT_EQ(bl.GetPlayerWinOrLose(0, result.get()), 0);
    EXPECT_EQ(bl.GetPlayerWinOrLose(result.get(), 1), 1);
    // Chair 2 has neither a score change nor a result set, and both managers answer 2 for it.
    // BieSan answers the same for chair 7.
    EXPECT_EQ(bl.GetPlayerWinOrLose(2, result.get()), 2);
    EXPECT_EQ(bs.GetPlayerWinOrLose(0, result.get()), 1);
    EXPECT_EQ(bs.GetPlayerWinOrLose(result.get(), 1), 0);
    EXPECT_EQ(bs.GetPlayerWinOrLose(2, result.get()), 2);
    EXPECT_EQ(bs.GetPlayerWinOrLose(7, result.get()), 2);
}

// Ids: 215 big joker (pack 4), 214 small joker (pack 4), 53 big joker, 52 small joker,
// 0 two of diamonds, 39 two of spades, 12 ace of diamonds, 51 ace of spades, 1 three of diamonds,
// 5 seven of diamonds.
TEST(SortCardByValue, SpecialsThenJokersThenTwosThenFacesDown) {
    const int hand[] = {5, 0, 52, 215, 51, 39, 53, -1, 214, 12, 1};
    // The count includes the -1 slot in the middle of the hand, which each sort must move to the
    // end.
    const int n = sizeof(hand) / sizeof(hand[0]);
    int out[n];

    CGameBieLiuRuleManager().SortCardByValue(hand, out, n, 214);
    EXPECT_EQ(std::vector<int>(out, out + n),
              (std::vector<int>{215, 214, 53, 52, 39, 0, 51, 12, 5, 1, -1}));

    // Card 5 jumps to the front because it is passed as the last argument. Within a kind the
    // higher id leads: 215 before 53, 39 before 0, 51 before 12.
    CGameBieSanRuleManager().SortCardByValue(hand, out, n, 5);
    EXPECT_EQ(std::vector<int>(out, out + n),
              (std::vector<int>{5, 215, 53, 214, 52, 39, 0, 51, 12, 1, -1}));

    // The same last argument changes nothing here: 5 stays between the ace 12 and the three 1.
    CGameQingDaoBuBieRuleManager().SortCardByValue(hand, out, n, 5);
    EXPECT_EQ(std::vector<int>(out, out + n),
              (std::vector<int>{215, 53, 214, 52, 39, 0, 51, 12, 5, 1, -1}));
}

// Every tally with each count within its bound, in the order of the fields.
std::vector<Counts> AllCounts(const std::vector<int>& bounds) {
    // Bounds are inclusive and must hold five entries, since they are read unchecked. {2, 3, 2, 3,
    // 3} gives 3 * 4 * 3 * 4 * 4 = 576 tallies, the all-zero one included.
    std::vector<Counts> all;
    for (int s = 0; s <= bounds[0]; ++s)
        for (int bj = 0; bj <= bounds[1]; ++bj)
            for (int sj = 0; sj <= bounds[2]; ++sj)
                for (int t = 0; t <= bounds[3]; ++t)
                    for (int o = 0; o <= bounds[4]; ++o) all.push_back({s, bj, sj, t, o});
    return all;
}

// Evaluated only when an assertion fails, so the passing pairs pay nothing for building strings.
std::string Describe(const Counts& c) {
    return "{" + std::to_string(c.soldier) + ", " + std::to_string(c.bigJokers) + ", " +
           std::to_string(c.smallJokers) + ", " + std::to_string(c.twos) + ", " +
           std::to_string(c.others) + "}";
}

// Every tally of small counts on the table against every challenger with enough twos to reach
// each threshold (four for the soldier card, three for each big joker): the closed forms answer
// as the card by card matching does.
TEST(KindComparisons, CountsAnswerAsCardByCard) {
    // Built once, as 3360 challengers meet each of the 576 table tallies, close to two million
    // pairs.
    const std::vector<Counts> challengers = AllCounts({2, 3, 3, 13, 4});
    int beaten = 0;
    for (const Counts& a : AllCounts({2, 3, 2, 3, 3})) {
        for (const Counts& b : challengers) {
            const bool bieSan = SK_BeatsBieSanCardByCard(a, b);
            // ASSERT ends the test at the first mismatch; EXPECT could print a message for each of
            // a huge number of pairs.
            ASSERT_EQ(SK_BeatsBieSanByCounts(a, b), bieSan)
                << "BieSan " << Describe(a) << " by " << Describe(b);
            for (bool soldier : {true, false}) {
                ASSERT_EQ(SK_BeatsUnderBigJokerByCounts(a, b, soldier),
                          SK_BeatsUnderBigJokerCardByCard(a, b, soldier))
                    << "soldier " << soldier << ", " << Describe(a) << " by " << Describe(b);
            }
            beaten += bieSan;
        }
    }
    // Two functions that both always said no would agree everywhere, so at least one win is
    // required.
    EXPECT_GT(beaten, 0);
}

// The closed forms answer for the counts a unit can have; any other goes card by card.
TEST(KindComparisons, OnlyCountsOfAUnitAreCounted) {
    // The limit is inclusive: a full hand of others still counts as a unit, one card more does
    // not, and neither does a negative count.
    EXPECT_TRUE(SK_UnitKindCounts({0, 0, 0, 0, SK_HAND_SLOTS}));
    EXPECT_FALSE(SK_UnitKindCounts({0, 0, 0, 0, SK_HAND_SLOTS + 1}));
    EXPECT_FALSE(SK_UnitKindCounts({0, -1, 0, 0, 0}));
}

}  // namespace
