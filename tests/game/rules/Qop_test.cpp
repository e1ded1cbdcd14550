/*
 * Exercises the card, count, option, random and level helpers on small plain arrays. Card arrays
 * hold ids with -1 for an empty slot, while count arrays hold a number per index and ignore slot
 * 0. The random tests fix the process clock, because the draws are seeded from it, and recompute
 * the expected values with the same generator. The level tests probe both sides of the score
 * thresholds.
 */
#include "game/rules/Qop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/base/Clock.h"

namespace {

TEST(QopCards, ClearAndQuery) {
    std::vector<int> cards(6, 7);
    QopInitChairCards(cards.data(), 6);
    EXPECT_EQ(cards, std::vector<int>(6, -1));
    EXPECT_EQ(QopGetCountOfCards(cards.data(), 6), 0);
    EXPECT_EQ(QopGetFirstCardID(cards.data(), 6), -1);
    EXPECT_FALSE(QopHaveCard(cards.data(), 6, -1));  // -1 is never a card, however many slots
    cards = {-1, -1, 40, 0, -1, 215};
    // Only the first two slots are cleared and they were already empty, so 40, 0 and 215 remain;
    // id 0 counts as a real card.
    QopInitBottomCards(cards.data(), 2);
    EXPECT_EQ(QopGetCountOfCards(cards.data(), 6), 3);
    EXPECT_EQ(QopGetFirstCardID(cards.data(), 6), 40);
    EXPECT_TRUE(QopHaveCard(cards.data(), 6, 0));
    EXPECT_TRUE(QopHaveCard(cards.data(), 6, 215));
    // The length bounds the search: 215 sits in slot 5, just past the five slots looked at.
    EXPECT_FALSE(QopHaveCard(cards.data(), 5, 215));
    EXPECT_FALSE(QopHaveCard(cards.data(), -3, 40));
}

TEST(QopCards, SetsOfIds) {
    const std::vector<int> hand = {3, 9, 40, -1, 100};
    const std::vector<int> some = {-1, 40, 3};
    const std::vector<int> other = {40, 41};
    EXPECT_TRUE(QopHaveCardsIn(hand.data(), 5, some.data(), 3));
    EXPECT_FALSE(QopHaveCardsIn(hand.data(), 5, other.data(), 2));
    // A length of 0 asks for no cards, which any hand satisfies.
    EXPECT_TRUE(QopHaveCardsIn(hand.data(), 5, other.data(), 0));

    const std::vector<int> a = {1, 2, 3};
    const std::vector<int> b = {3, 1, 2};
    const std::vector<int> c = {3, 1, 1};
    EXPECT_TRUE(QopSameCards(a.data(), 3, b.data(), 3));
    // Every id of c is in a, so a one-way membership check would pass; the repeated 1 in place of
    // 2 must still be told apart.
    EXPECT_FALSE(QopSameCards(a.data(), 3, c.data(), 3));
    EXPECT_FALSE(QopSameCards(a.data(), 3, b.data(), 2));  // lengths differ

    EXPECT_TRUE(QopCardDistinct(hand.data(), 5));
    const std::vector<int> gaps = {-1, 4, -1, 5};
    EXPECT_TRUE(QopCardDistinct(gaps.data(), 4));  // repeated empty slots are fine
    EXPECT_FALSE(QopCardDistinct(c.data(), 3));
}

TEST(QopCards, JoinCardTakesTheFirstEmptySlot) {
    std::vector<int> cards = {5, -1, 7, -1};
    EXPECT_TRUE(QopJoinCard(cards.data(), 4, 9));
    EXPECT_EQ(cards, (std::vector<int>{5, 9, 7, -1}));
    EXPECT_TRUE(QopJoinCard(cards.data(), 4, 10));
    // Both empty slots are used by now, so this copy shows that a refused join leaves the array as
    // it was.
    const std::vector<int> full = cards;
    EXPECT_FALSE(QopJoinCard(cards.data(), 4, 11));
    EXPECT_EQ(cards, full);
}

TEST(QopCounts, AddRemoveAndMove) {
    std::vector<int> a = {0, 2, 0, 1, 4};
    const std::vector<int> b = {9, 1, 0, 1, 1};  // slot 0 is never looked at
    EXPECT_EQ(QopCardRemains(a.data(), 5), 7);
    EXPECT_EQ(QopGetFirstCardIndex(a.data(), 5), 1);
    EXPECT_EQ(QopGetFirstCardIndex(std::vector<int>(5, 0).data(), 5), 0);
    EXPECT_TRUE(QopContainCards(a.data(), b.data(), 5));
    EXPECT_FALSE(QopContainCards(b.data(), a.data(), 5));
    // Indexes 1 to 4 go from 2, 0, 1, 4 to 1, 0, 0, 3, while the 9 in slot 0 of b takes nothing
    // away.
    EXPECT_TRUE(QopRemoveCards(a.data(), b.data(), 5));
    EXPECT_EQ(a, (std::vector<int>{0, 1, 0, 0, 3}));

    // Short at index 3: index 1 stays subtracted, the rest untouched.
    EXPECT_FALSE(QopRemoveCards(a.data(), b.data(), 5));
    EXPECT_EQ(a, (std::vector<int>{0, 0, 0, 0, 3}));
    EXPECT_TRUE(QopJoinCards(a.data(), b.data(), 5));
    EXPECT_EQ(a, (std::vector<int>{0, 1, 0, 1, 4}));

    std::vector<int> to(5, 0);
    // At most two indexes give one card each, so the move stops before index 4 although it holds
    // four.
    EXPECT_EQ(QopMoveCards(a.data(), to.data(), 2, 1, 5), 2);  // indexes 1 and 3
    EXPECT_EQ(a, (std::vector<int>{0, 0, 0, 0, 4}));
    EXPECT_EQ(to, (std::vector<int>{0, 1, 0, 1, 0}));
    // Only index 4 still has two cards to give. The result is 1 because it counts indexes, not
    // cards.
    EXPECT_EQ(QopMoveCards(a.data(), to.data(), 5, 2, 5), 1);
    EXPECT_EQ(to[4], 2);
}

TEST(QopWords, OptionTests) {
    // Each of these words has bit 0x2, but in the mixed set only the first does, hence start
    // counts of 3 and 1.
    const unsigned ready[] = {0x2, 0x6, 0x4002};
    const unsigned mixed[] = {0x2, 0x0, 0x4004};
    EXPECT_TRUE(QopTellAllBreak(ready, 3));
    EXPECT_FALSE(QopTellAllBreak(mixed, 3));
    EXPECT_EQ(QopGetStartCount(ready, 3), 3);
    EXPECT_EQ(QopGetStartCount(mixed, 3), 1);
    EXPECT_TRUE(QopGetOptionAllTrue(ready, 3, 0x2));
    EXPECT_FALSE(QopGetOptionAllTrue(ready, 3, 0x6));
    EXPECT_TRUE(QopGetOptionOneTrue(ready, 3, 0x6));
    // The whole mask must be in one word: 0x2 and 0x4004 each carry just one bit of 0x6.
    EXPECT_FALSE(QopGetOptionOneTrue(mixed, 3, 0x6));
    EXPECT_TRUE(QopGetTableEqual(ready, 3));
    EXPECT_FALSE(QopGetTableEqual(mixed, 3));
    // One word with the option is not enough for the whole span, as 0x6 passes on its own but not
    // among its neighbours.
    EXPECT_FALSE(QopGetNeedDeposit(ready, 3));
    EXPECT_TRUE(QopGetNeedDeposit(ready + 1, 1));
    EXPECT_FALSE(QopGetForbidDesert(mixed, 3));
    EXPECT_TRUE(QopGetForbidDesert(mixed + 2, 1));
}

class QopRandom : public ::testing::Test {
protected:
    // The clock is shared by the process, so a fixed time left behind would leak into later tests.
    void TearDown() override { platform::Clock::useSystem(); }

    // Reseeds the global generator, so calling it also discards whatever sequence was in progress.
    static long firstDraw(long seed) {
        srand48(seed);
        return lrand48();
    }
};

TEST_F(QopRandom, DrawsAreReseededFromTheClock) {
    platform::Clock::setFixed(1700000000, 900000);
    const int first = QopGetRandomBetween(5);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 5);
    EXPECT_EQ(first, firstDraw(1700000000) % 5);
    // Within the same second the same number comes again.
    platform::Clock::advance(0.05);
    EXPECT_EQ(QopGetRandomBetween(5), first);

    // Both ends are included, so 10 to 20 offers 11 values.
    EXPECT_EQ(QopGetRandomBetweenEx(10, 20), 10 + firstDraw(1700000000) % 11);
    EXPECT_EQ(QopGetRandomBetweenEx(7, 7), 7);
    const int reversed = QopGetRandomBetweenEx(20, 10);  // drawn between the two
    EXPECT_GE(reversed, 10);
    EXPECT_LE(reversed, 20);
    EXPECT_EQ(QopGetRandomBetween(0), 0);  // nothing to draw from
    EXPECT_EQ(QopGetRandomBetween(-3), 0);
}

TEST_F(QopRandom, DiceAreSeededWithTheChair) {
    platform::Clock::setFixed(1700000000);
    int first = 0;
    int second = 0;
    EXPECT_TRUE(QopInitializeDice(first, second, 3));
    // Chair 3 adds 3000 to the clock's seconds, a thousand per chair. The two checks below each
    // consume a draw, so they must stay in this order.
    srand48(1700003000);
    EXPECT_EQ(first, lrand48() % 6 + 1);
    EXPECT_EQ(second, lrand48() % 6 + 1);
    for (int chair = 0; chair < 5; ++chair) {
        QopInitializeDice(first, second, chair);
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 6);
        EXPECT_GE(second, 1);
        EXPECT_LE(second, 6);
    }
}

struct LevelCase {
    int score;
    int unit;
    int level;
};

TEST(QopLevels, LevelOfAScore) {
    // Scores are weighed in units: 20 in units of 2 makes 10 and reaches level 1, while 19 falls
    // short. Negative scores stay at level 0 and huge ones stop at 19. In the last case the top
    // threshold times the unit, 86640 * 100000, would not fit a 32-bit int.
    const LevelCase cases[] = {
        {0, 1, 0},        {-50, 1, 0},
        {9, 1, 0},        {10, 1, 1},
        {29, 1, 1},       {30, 1, 2},
        {86639, 1, 18},   {86640, 1, 19},
        {1 << 30, 1, 19}, {20, 2, 1},
        {19, 2, 0},       {2140, 1, 10},
        {200000, 10, 14}, {2000000000, 100000, 14},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(QopCalcLevelOnScore(c.score, c.unit), c.level)
            << c.score << " in units of " << c.unit;
    }
}

TEST(QopLevels, BaseScoreOfTheLowestScore) {
    const int scores[] = {5000, 640, 70000, 920};
    QopBaseScore base = QopCalcBaseScore(scores, 0, 4, 1);
    EXPECT_EQ(base.lowestScore, 640);
    EXPECT_EQ(base.level, 7);
    EXPECT_EQ(base.baseScore, 14);
    // With no scores to look at, the result falls back to level 0 and its base score of 1.
    base = QopCalcBaseScore(scores, 0, 0, 1);
    EXPECT_EQ(base.level, 0);
    EXPECT_EQ(base.baseScore, 1);
    EXPECT_EQ(QOP_LEVEL_BASE_SCORES[19], 190);
    EXPECT_EQ(QOP_LEVEL_THRESHOLDS[19], 86640);
}

}  // namespace
