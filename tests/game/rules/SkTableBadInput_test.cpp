// Selections, count arrays and lists that do not fit their buffers are refused without a read
// or write outside them. The arrays here are heap blocks of the exact length handed over, so
// the address sanitizer sees any step past their end.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "game/rules/SkTable.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Card;
using rules_test::Cards;
using rules_test::EmptyList;
using rules_test::EmptyUnit;
using rules_test::SelectionTable;

// Each test gets a fresh fixture, so its table carries nothing over from another test, and the
// inherited TearDown puts the default card functions back.
class BadInput : public rules_test::RulesTest {
protected:
    SelectionTable table;
};

TEST_F(BadInput, SelectionsOfMoreThanSixtyFourCardsAreRefused) {
    // One card more than the 64 slots of a hand. All 65 are really there, so reading them would be
    // legal and a missing refusal shows up as a wrong answer.
    std::vector<int> cards(65, Card("7s"));
    _tagCARD_UNITE list = EmptyList();
    const _tagCARD_UNITE before = list;
    EXPECT_FALSE(table.GetUniteDetails(0, cards.data(), 65, list, 0xffffffffu));
    // Comparing the whole list, not just its count, also catches a reading written into a slot
    // before the refusal.
    EXPECT_EQ(std::memcmp(&list, &before, sizeof list), 0);
    EXPECT_FALSE(table.GetUniteDetails(0, cards.data(), -3, list, 0xffffffffu));
    EXPECT_FALSE(table.GetUniteDetails(0, nullptr, 5, list, 0xffffffffu));
    EXPECT_EQ(table.GetCardCount(cards.data(), 65), 0);
    EXPECT_FALSE(table.IsCardInHand(0, cards.data(), 65));
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    EXPECT_EQ(table.PreDealCards(cards.data(), 65, counts, SK_INDEX_SLOTS, jokers), 0);
    // Sevens count at index 6 (the three is 2), so one card counted before the refusal would show
    // here.
    EXPECT_EQ(counts[6], 0);
    _tagUNITE_TYPE unit = EmptyUnit();
    EXPECT_FALSE(table.GetCardType_Single(cards.data(), 65, unit));
    EXPECT_FALSE(table.CalcCardType_Bug(cards.data(), 65, 65, &list));
}

TEST_F(BadInput, AFullSelectionOfSixtyFourIsRead) {
    std::unique_ptr<int[]> cards(new int[SK_HAND_SLOTS]);
    // These ids are one full pack (0..53) and ten cards of the second (54..63).
    for (int i = 0; i < SK_HAND_SLOTS; ++i) cards[i] = i;  // 0..63
    _tagCARD_UNITE list = EmptyList();
    ASSERT_TRUE(table.GetUniteDetails(0, cards.get(), SK_HAND_SLOTS, list, 0xffffffffu));
    // The catch-all is appended after any other reading, so it is looked for in the last slot.
    EXPECT_EQ(list.unites[list.count - 1].type, UNITE_TYPE_BUG);
    EXPECT_EQ(list.unites[list.count - 1].count, SK_HAND_SLOTS);
}

// An empty selection once answered false although the list already held a candidate.
TEST_F(BadInput, AnEmptySelectionAppendsNothingAndAnswersWhetherTheListHoldsACandidate) {
    std::vector<int> pair = Cards("7s 7h");
    const std::vector<int> none(3, SK_CARD_NONE);
    struct Case {
        const char* what;
        const int* cards;
        int n;
    };
    const Case cases[] = {
        {"no slots", pair.data(), 0},
        {"a negative count", pair.data(), -3},
        {"no array", nullptr, 5},
        {"empty slots only", none.data(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _tagCARD_UNITE list = EmptyList();
        // The list is still empty here. The pair then adds a couple and the catch-all, and the
        // same empty selection has to answer true without changing a byte.
        EXPECT_FALSE(table.GetUniteDetails(0, c.cards, c.n, list, 0xffffffffu));
        ASSERT_TRUE(table.GetUniteDetails(0, pair.data(), 2, list, 0xffffffffu));
        const _tagCARD_UNITE before = list;
        EXPECT_TRUE(table.GetUniteDetails(0, c.cards, c.n, list, 0xffffffffu));
        EXPECT_EQ(std::memcmp(&list, &before, sizeof list), 0);
    }
}

TEST_F(BadInput, ListsWithACountOutOfRangeTakeNothing) {
    std::vector<int> cards = Cards("7s 7h");
    _tagCARD_UNITE list = EmptyList();
    list.count = -2;
    EXPECT_FALSE(table.GetUniteDetails(0, cards.data(), 2, list, 0xffffffffu));
    EXPECT_EQ(list.count, -2);
    // A negative count acts like an empty list: with no unit to beat the answer is true, with one
    // to beat it is false, even if that is the empty unit.
    EXPECT_TRUE(table.GetBestUnitType(list));
    EXPECT_FALSE(table.GetBestUnitType(EmptyUnit(), list));

    list.count = 99;  // read as a full list of five
    EXPECT_TRUE(table.GetUniteDetails(0, cards.data(), 2, list, 0xffffffffu));
    EXPECT_EQ(list.count, 99);
    _tagUNITE_TYPE couple = EmptyUnit();
    couple.type = UNITE_TYPE_COUPLE;
    couple.mask = UNITE_TYPE_COUPLE;
    // Above the priority of any card (the big joker has 22). The five slots hold only empty units,
    // and none of them beats this couple.
    couple.value = 30;
    EXPECT_FALSE(table.GetBestUnitType(couple, list));
}

TEST_F(BadInput, ShortCountArraysAreReadOnlyAsFarAsTheyGo) {
    // Four slots: indexes 1 to 3 (the twos, threes and fours).
    std::unique_ptr<int[]> counts(new int[4]{0, 0, 2, 2});
    const int* c = counts.get();
    // Indexes 2 and 3 both hold a pair: this search answers the lower one and GetSameCount the
    // higher.
    EXPECT_EQ(table.GetSameCountEx(c, 4, 2, 0, 0), 2);
    EXPECT_EQ(table.GetSameCount(c, 4, 2, 0), 3);
    EXPECT_EQ(table.GetMinFitValue(c, 4, 2), 3);
    EXPECT_EQ(table.GetJokerCount(c, 4, 0), 0);
    int a = 0;
    int b = 0;
    // No index holds three cards and there is no joker to fill in, so the triple is missing
    // although both pairs are there.
    EXPECT_FALSE(table.GetDoubleCount(c, 4, 3, 2, 0, 0, a, b));
    int jokers = 0;
    // This call gets the array in writable form, so it comes last: a change to the counts would
    // alter the answers above.
    EXPECT_EQ(table.ReMoveBigestPair(counts.get(), 4, 2, jokers), 3);

    // A pair of sevens lies beyond the four slots; the fours' pair does not.
    std::vector<int> sevens = Cards("7s 7h");
    std::unique_ptr<int[]> sevenCounts(new int[4]{0, 0, 0, 0});
    jokers = 0;
    // Both sevens are reported as cards although their index 6 has no slot among the four.
    EXPECT_EQ(table.PreDealCards(sevens.data(), 2, sevenCounts.get(), 4, jokers), 2);
    _tagUNITE_TYPE unit = EmptyUnit();
    EXPECT_FALSE(table.GetCardType_Couple(sevens.data(), 2, sevenCounts.get(), 4, 0, unit));
    std::vector<int> fours = Cards("4s 4h");
    std::unique_ptr<int[]> fourCounts(new int[4]{0, 0, 0, 2});
    EXPECT_TRUE(table.GetCardType_Couple(fours.data(), 2, fourCounts.get(), 4, 0, unit));
    EXPECT_EQ(unit.value, 3);
    // Every finder bounded by a one-slot array finds nothing.
    std::unique_ptr<int[]> one(new int[1]{0});
    EXPECT_FALSE(table.GetCardType_ABT_Single(fours.data(), 2, one.get(), 1, 0, unit, 5));
    EXPECT_FALSE(table.GetCardType_ABT_Couple(fours.data(), 2, one.get(), 1, 0, unit, 2));
    EXPECT_FALSE(table.GetCardType_ABT_Three_Couple(fours.data(), 2, one.get(), 1, 0, unit, 2));
    EXPECT_FALSE(table.GetCardType_Bomb(fours.data(), 2, one.get(), 1, 0, unit, 0));
    EXPECT_FALSE(table.GetCardType_4King(fours.data(), 2, one.get(), 1, 0, unit));
    EXPECT_FALSE(table.GetCardType_Three_Couple(fours.data(), 2, one.get(), 0, 0, unit));
}

TEST_F(BadInput, LengthsAndSizesOutOfRangeFindNothing) {
    std::vector<int> hand = rules_test::Hand("3d 3c 3h 4d 4c 4h 5d 5c 5h 6d 6c 6h");
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(hand.data(), SK_HAND_SLOTS, counts, SK_INDEX_SLOTS, jokers);
    _tagUNITE_TYPE unit = EmptyUnit();
    const int n = SK_HAND_SLOTS;
    // The hand has triples at indexes 2 to 5, so runs of two pairs or two triples exist and only
    // the length makes these calls fail. Runs go from the three to the ace, twelve indexes, so 13
    // is the first length that is too long.
    for (int length : {-1, 0, 1, 13, 40, 1000, INT_MAX}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(table.GetCardType_ABT_Couple(hand.data(), n, counts, 16, 0, unit, length));
        EXPECT_FALSE(table.GetCardType_ABT_Three(hand.data(), n, counts, 16, 0, unit, length));
        EXPECT_FALSE(
            table.GetCardType_ABT_Three_Couple(hand.data(), n, counts, 16, 0, unit, length));
    }
    // A suit has thirteen ranks, so 14 is one too many.
    for (int length : {-5, 0, 14, 1000, INT_MAX}) {
        EXPECT_FALSE(table.GetCardType_TongHuaShun(hand.data(), n, counts, 16, 0, unit, length));
    }
    // A bomb starts at four cards. Four packs hold 4 x 4 = 16 cards of one rank, so 17 is just
    // past the largest, and 65 is past the slots of a hand.
    for (int size : {-4, 1, 3, 17, 65, 1 << 30}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(table.GetCardType_Bomb(hand.data(), n, counts, 16, 0, unit, size));
        EXPECT_FALSE(table.GetCardType_SuperBomb(hand.data(), n, counts, 16, 0, unit, size));
    }
    // All the calls above share this unit, so type 0 shows that none of them filled it in before
    // failing.
    EXPECT_EQ(unit.type, 0);
    // Needs and jokers far beyond any hand find nothing rather than overflow.
    EXPECT_EQ(table.GetSameCountEx(counts, 16, 1 << 30, 0, 0), -1);
    // Adding a count of three to INT_MAX jokers would overflow. The answers 2 and 5 are the lowest
    // and highest indexes that hold cards.
    EXPECT_EQ(table.GetSameCountEx(counts, 16, INT_MAX, INT_MAX, 0), 2);
    EXPECT_EQ(table.GetSameCount(counts, 16, INT_MAX, INT_MAX), 5);
    int three = -1;
    int pair = -1;
    EXPECT_TRUE(table.GetDoubleCount(counts, 16, 3, 2, INT_MAX, 0, three, pair));
    int many = INT_MAX;
    EXPECT_EQ(table.ReMoveBigestPair(counts, 16, INT_MIN, many), -1);
    // The sixes, the highest cards held, keep all three: the failed call took nothing out.
    EXPECT_EQ(counts[5], 3);
}

TEST_F(BadInput, UnitsWithWildCountsAreComparedWithoutReadingTheirCards) {
    _tagUNITE_TYPE wild = EmptyUnit();
    wild.type = UNITE_TYPE_ABT_SINGLE;
    wild.mask = UNITE_TYPE_ABT_SINGLE;
    // A straight from the three: 100 + start index 2.
    wild.value = 102;
    wild.count = 1 << 20;
    std::vector<int> hand = rules_test::Hand("3d 4c 5h 6s 7d 8c");
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(hand.data(), SK_HAND_SLOTS, counts, SK_INDEX_SLOTS, jokers);
    // The finder takes the unit to beat and returns its find in the same argument, so each call
    // starts from a new copy.
    _tagUNITE_TYPE unit = wild;
    EXPECT_FALSE(table.GetCardType_ABT_Single(hand.data(), SK_HAND_SLOTS, counts, 16, 0, unit, 5));
    wild.count = 5;
    unit = wild;
    EXPECT_TRUE(table.GetCardType_ABT_Single(hand.data(), SK_HAND_SLOTS, counts, 16, 0, unit, 5));
    // The hand runs from three to eight. The five-card straight from the three is worth 102 and
    // only ties, so the one from the four, 103, is found.
    EXPECT_EQ(unit.value, 103);
}

TEST_F(BadInput, CardArraysThatClaimMoreSlotsThanAUnitHas) {
    std::unique_ptr<int[]> dest(new int[SK_HAND_SLOTS]);
    QopInitChairCards(dest.get(), SK_HAND_SLOTS);
    std::unique_ptr<int[]> source(new int[SK_HAND_SLOTS]);
    for (int i = 0; i < SK_HAND_SLOTS; ++i) source[i] = Card("7s");
    // Every source card is a seven, index 6, so all of them match and only the 64 slots limit how
    // many are laid.
    EXPECT_EQ(table.PutCardToArray(dest.get(), 1000, source.get(), 1000, 6, 1000, -1),
              SK_HAND_SLOTS);
    EXPECT_EQ(table.PutCardToArray(dest.get(), -1, source.get(), -1, 6, 1, -1), 0);
    EXPECT_EQ(table.HaveCards(-1), 0);
    EXPECT_EQ(table.HaveCards(CSkTable::kHandCountArrays), 0);
}

}  // namespace
