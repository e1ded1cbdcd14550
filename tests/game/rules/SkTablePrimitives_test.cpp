/*
 * Exercises the rule table's small helpers: counting a hand by index, searching those counts for
 * groups, and moving cards between arrays. Cards are first reduced to counts per index, the group
 * searches mostly answer with an index or -1, and PutCardToArray goes back from an index to cards
 * by taking them out of a source array. Derived tables add what the plain one lacks: jokers that
 * stand in for other cards, a card table that knows some holders, and access to the members the
 * constructor fills.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/rules/SkTable.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Card;
using rules_test::Cards;
using rules_test::JokerTable;
using rules_test::SelectionTable;

// Count arrays written as {index, count} pairs.
std::vector<int> Counts(const std::map<int, int>& held) {
    // Indices not named stay zero, so comparing whole vectors also catches a count that landed in
    // a wrong slot. The index is not checked and must be below SK_INDEX_SLOTS.
    std::vector<int> counts(SK_INDEX_SLOTS, 0);
    for (const auto& [index, count] : held) counts[index] = count;
    return counts;
}

class Primitives : public rules_test::RulesTest {
protected:
    SelectionTable table;
};

TEST_F(Primitives, PreDealCardsCountsValidIdsByIndex) {
    // Three of the seven slots are no cards: -1 and -4 are negative, and 216 is one past the
    // highest id. That leaves the 4 expected below.
    std::vector<int> cards = {Card("7s"), Card("7d1"), -1, 216, Card("bj"), -4, Card("2c")};
    std::vector<int> counts(SK_INDEX_SLOTS, 0);
    // Starts at a stale value to show that the call sets the joker count instead of adding to it.
    int jokers = 9;
    EXPECT_EQ(table.PreDealCards(cards.data(), 7, counts.data(), SK_INDEX_SLOTS, jokers), 4);
    EXPECT_EQ(jokers, 0);
    EXPECT_EQ(counts, Counts({{6, 2}, {15, 1}, {1, 1}}));
}

TEST_F(Primitives, PreDealCardsSetsJokersApartWhenTheTableAsks) {
    JokerTable jokerTable;
    std::vector<int> cards = Cards("7s sj bj 9d");
    std::vector<int> counts(SK_INDEX_SLOTS, 0);
    int jokers = 0;
    // The result still includes the jokers: two plain cards and two jokers make 4, though the
    // counts hold only the seven and the nine.
    EXPECT_EQ(jokerTable.PreDealCards(cards.data(), 4, counts.data(), SK_INDEX_SLOTS, jokers), 4);
    EXPECT_EQ(jokers, 2);
    EXPECT_EQ(counts, Counts({{6, 1}, {8, 1}}));

    // Jokers alone are counted by index.
    cards = Cards("sj bj bj1");
    counts.assign(SK_INDEX_SLOTS, 0);
    EXPECT_EQ(jokerTable.PreDealCards(cards.data(), 3, counts.data(), SK_INDEX_SLOTS, jokers), 3);
    EXPECT_EQ(jokers, 0);
    EXPECT_EQ(counts, Counts({{14, 1}, {15, 2}}));
    EXPECT_EQ(jokerTable.GetJokerCount(counts.data(), SK_INDEX_SLOTS, 0), 3);
    // The last argument names an index to leave out: of three jokers the two at index 15 drop away
    // and one remains.
    EXPECT_EQ(jokerTable.GetJokerCount(counts.data(), SK_INDEX_SLOTS, 15), 1);
    EXPECT_EQ(table.GetJokerCount(counts.data(), SK_INDEX_SLOTS, 0), 0);  // no jokers here
}

TEST_F(Primitives, SameCountSearches) {
    // Fives x3, sevens x2, twos x2 (priority 20).
    const std::vector<int> held = Counts({{4, 3}, {6, 2}, {1, 2}});
    // The arguments after the counts are the number of slots, the group size, the jokers at hand
    // and a floor that the result must exceed.
    const int* c = held.data();
    // Three fives also serve as a pair, so a group may come from an index that holds more cards
    // than asked.
    EXPECT_EQ(table.GetSameCountEx(c, 16, 2, 0, 0), 4);  // the lowest above the floor
    EXPECT_EQ(table.GetSameCountEx(c, 16, 2, 0, 4), 6);
    // Order goes by priority, not by index: the twos have index 1 but priority 20, so they come
    // after the sevens.
    EXPECT_EQ(table.GetSameCountEx(c, 16, 2, 0, 6), 1);
    EXPECT_EQ(table.GetSameCountEx(c, 16, 2, 0, 20), -1);
    EXPECT_EQ(table.GetSameCountEx(c, 16, 3, 0, 0), 4);
    // More than four cards: priority + 10000 per card above four; jokers fill in.
    EXPECT_EQ(table.GetSameCountEx(c, 16, 5, 2, 10003), 4);
    EXPECT_EQ(table.GetSameCountEx(c, 16, 5, 2, 10004), -1);  // twos: 2 + 2 jokers < 5
    // With two jokers the sevens reach four as well, but their priority 6 is not above the floor
    // of 6, so the twos answer.
    EXPECT_EQ(table.GetSameCountEx(c, 16, 4, 2, 6), 1);
    EXPECT_EQ(table.GetSameCount(c, 16, 2, 0), 1);  // the highest
    EXPECT_EQ(table.GetSameCount(c, 16, 3, 0), 4);
    EXPECT_EQ(table.GetSameCount(c, 16, 4, 0), -1);
    // No group size here: one card of an index is enough, and the floor is again exclusive.
    EXPECT_EQ(table.GetMinFitValue(c, 16, 0), 4);
    EXPECT_EQ(table.GetMinFitValue(c, 16, 4), 6);
    EXPECT_EQ(table.GetMinFitValue(c, 16, 20), -1);
}

TEST_F(Primitives, RemoveTheBiggestGroup) {
    std::vector<int> held = Counts({{4, 3}, {6, 2}});
    int jokers = 0;
    // Biggest means the highest rank, not the most cards: the two sevens go although there are
    // three fives.
    EXPECT_EQ(table.ReMoveBigestPair(held.data(), 16, 2, jokers), 6);
    EXPECT_EQ(held, Counts({{4, 3}}));
    held = Counts({{6, 2}});
    jokers = 1;
    EXPECT_EQ(table.ReMoveBigestPair(held.data(), 16, 3, jokers), 6);  // a joker covers
    // The joker count is passed by reference and pays for the missing card: two sevens plus one
    // joker make the three.
    EXPECT_EQ(jokers, 0);
    EXPECT_EQ(held, Counts({}));
    // With nothing left to take, the answer is -1.
    EXPECT_EQ(table.ReMoveBigestPair(held.data(), 16, 1, jokers), -1);
}

TEST_F(Primitives, DoubleCountFindsTheLowestThreeWithAPair) {
    const std::vector<int> held = Counts({{4, 3}, {6, 2}, {8, 3}});
    const std::vector<int> before = held;
    int a = 0;
    int b = 0;
    // The floor is compared with the index of the three times 10000 plus the index of the pair, so
    // raising it walks through the pairs before moving on to the next three.
    ASSERT_TRUE(table.GetDoubleCount(held.data(), 16, 3, 2, 0, 0, a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(4, 6));  // 40006
    ASSERT_TRUE(table.GetDoubleCount(held.data(), 16, 3, 2, 0, 40006, a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(4, 8));  // 40008
    // The pair may be split off another three: eight for the three and four for the pair give
    // 80004.
    ASSERT_TRUE(table.GetDoubleCount(held.data(), 16, 3, 2, 0, 40008, a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(8, 4));  // 80004
    // Eights with sevens make exactly 80006, which does not exceed the floor, and no higher three
    // is held.
    EXPECT_FALSE(table.GetDoubleCount(held.data(), 16, 3, 2, 0, 80006, a, b));
    EXPECT_EQ(held, before);

    const std::vector<int> short1 = Counts({{4, 2}, {6, 2}});
    EXPECT_FALSE(table.GetDoubleCount(short1.data(), 16, 3, 2, 0, 0, a, b));
    // The joker turns the two fives into a three and leaves the sevens as the pair.
    ASSERT_TRUE(table.GetDoubleCount(short1.data(), 16, 3, 2, 1, 0, a, b));  // a joker
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(4, 6));
    // One index cannot be both the three and the pair.
    const std::vector<int> one = Counts({{4, 5}});
    EXPECT_FALSE(table.GetDoubleCount(one.data(), 16, 3, 2, 0, 0, a, b));
}

TEST_F(Primitives, PutCardToArrayMovesCardsAndSortsAFullTake) {
    std::vector<int> source = Cards("7s 9d 7d 7h");
    std::vector<int> dest(SK_HAND_SLOTS, SK_CARD_NONE);
    dest[0] = Card("Ad");
    // Two of the three sevens are wanted, so the first two in source order, 7s and 7d, move and 7h
    // stays. They go behind the ace already laid, and sorting swaps only the new cards.
    EXPECT_EQ(table.PutCardToArray(dest.data(), 64, source.data(), 4, 6, 2, -1), 2);
    EXPECT_EQ(std::vector<int>(dest.begin(), dest.begin() + 4),
              (std::vector<int>{Card("Ad"), Card("7d"), Card("7s"), -1}));
    // Taken slots become -1 and the others keep their place, so positions in the source stay
    // valid.
    EXPECT_EQ(source, (std::vector<int>{-1, Card("9d"), -1, Card("7h")}));

    // Of one shape only; a short take stays in the order found.
    source = Cards("7s 7d 7h");
    dest.assign(SK_HAND_SLOTS, SK_CARD_NONE);
    // The last argument picks the shape, with -1 for no restriction; shape 2 passes over the spade
    // and the diamond and takes the heart.
    EXPECT_EQ(table.PutCardToArray(dest.data(), 64, source.data(), 3, 6, 1, 2), 1);
    EXPECT_EQ(dest[0], Card("7h"));
    // Three are asked for but two are left, so the return value is the only sign of a short take;
    // the caller has to compare it with the number wanted.
    EXPECT_EQ(table.PutCardToArray(dest.data(), 64, source.data(), 3, 6, 3, -1), 2);
    EXPECT_EQ(std::vector<int>(dest.begin(), dest.begin() + 3),
              (std::vector<int>{Card("7h"), Card("7s"), Card("7d")}));

    // No free slot: nothing moves.
    source = Cards("7s");
    std::vector<int> full = Cards("Ad Ac");
    EXPECT_EQ(table.PutCardToArray(full.data(), 2, source.data(), 1, 6, 1, -1), 0);
    EXPECT_EQ(source, Cards("7s"));
}

TEST_F(Primitives, PutCardToArrayFillsWithJokers) {
    JokerTable jokerTable;
    std::vector<int> source = Cards("bj 7s 9d");
    std::vector<int> dest(SK_HAND_SLOTS, SK_CARD_NONE);
    // The joker stands first in the source, yet the seven is laid before it: natural cards are
    // used up before jokers fill the gap.
    EXPECT_EQ(jokerTable.PutCardToArray(dest.data(), 64, source.data(), 3, 6, 2, -1), 2);
    EXPECT_EQ(std::vector<int>(dest.begin(), dest.begin() + 2),
              (std::vector<int>{Card("7s"), Card("bj")}));
    // A joker is never taken as the card of its own index.
    source = Cards("bj");
    dest.assign(SK_HAND_SLOTS, SK_CARD_NONE);
    EXPECT_EQ(jokerTable.PutCardToArray(dest.data(), 64, source.data(), 1, 15, 1, -1), 1);
    EXPECT_EQ(dest[0], Card("bj"));  // taken in the second pass, as a joker
}

// A table whose card table knows where some cards are.
class HoldingTable : public SelectionTable {
public:
    // Returns a pointer into this object's own array, valid only while the table lives, or null
    // for a card it does not know.
    SkCardEntry* GetCard(int card) override {
        for (SkCardEntry& entry : entries) {
            if (entry.id == card) return &entry;
        }
        return nullptr;
    }
    SkCardEntry entries[2] = {{5, 6, 0, 6, 1, 2, 0, 0}, {6, 7, 0, 7, 1, 3, 0, 0}};
};

TEST_F(Primitives, IsCardInHandAsksTheCardTable) {
    HoldingTable holding;
    const int own[] = {5, -1};
    const int mixed[] = {5, 6};
    const int unknown[] = {7};
    // The -1 slot is skipped and does not count as a missing card.
    EXPECT_TRUE(holding.IsCardInHand(2, own, 2));
    // One card held elsewhere is enough to fail the whole list.
    EXPECT_FALSE(holding.IsCardInHand(2, mixed, 2));
    EXPECT_FALSE(holding.IsCardInHand(2, unknown, 1));
    // With a count of 0 the array is not consulted, and an empty list passes.
    EXPECT_TRUE(holding.IsCardInHand(2, unknown, 0));
    EXPECT_FALSE(table.IsCardInHand(0, own, 1));  // the plain table knows no card
}

// Looks at what the constructor kept.
class ProbeTable : public CSkTable {
public:
    // The words checked below get different values, so one stored in the wrong place shows up. The
    // using lines open the inherited members to the tests.
    explicit ProbeTable(const int* ruleTable, int cardBound = 216)
        : CSkTable(-1, -1, 1, 8, 0x5, 0x9, 3, cardBound, 4, 64, 11, 12, 13, 14, ruleTable, 30, 4, 2,
                   400, 7, 100, SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue, SK_GetCardScore,
                   SK_GetCardPRI, SK_GetIndexPRI) {}
    using CSkTable::m_cardBound;
    using CSkTable::m_handCounts;
    using CSkTable::m_option;
    using CSkTable::m_option2;
    using CSkTable::m_resetCopy;
    using CSkTable::m_ruleTable;
    using CSkTable::m_ruleWords24to29;
    using CSkTable::m_ruleWords4to7;
    using CSkTable::m_state;
};

TEST_F(Primitives, TheConstructorKeepsItsWords) {
    int rules[CSkTable::kRuleTableSlots];
    // Slot i holds 100 + i, so a copy shifted by one slot would show: slot 15 must read 115.
    for (int i = 0; i < CSkTable::kRuleTableSlots; ++i) rules[i] = 100 + i;
    ProbeTable probe(rules);
    EXPECT_EQ(probe.m_option, 0x5u);
    EXPECT_EQ(probe.m_option2, 0x9u);
    EXPECT_EQ(std::vector<int>(probe.m_ruleWords4to7, probe.m_ruleWords4to7 + 4),
              (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(probe.m_ruleTable[15], 115);
    // Words 24 to 29; the 17th and 18th arguments land in the opposite order.
    EXPECT_EQ(std::vector<int>(probe.m_ruleWords24to29, probe.m_ruleWords24to29 + 6),
              (std::vector<int>{30, 2, 4, 400, 7, 100}));
    // Dirties the state and a hand count first, so that the zeros after ResetMembers prove a reset
    // and not just the initial values.
    probe.m_state[3] = 8;
    probe.m_handCounts[2][6] = 4;
    EXPECT_EQ(probe.HaveCards(2), 4);
    probe.ResetMembers(1);
    EXPECT_EQ(probe.m_resetCopy, 100);
    EXPECT_EQ(probe.m_state[3], 0);
    EXPECT_EQ(probe.HaveCards(2), 0);

    // A null rule table is accepted and leaves zeros to read instead of stale memory.
    ProbeTable noRules(nullptr);
    EXPECT_EQ(noRules.m_ruleTable[0], 0);
}

TEST_F(Primitives, TheCardBoundDecidesWhatIsACard) {
    ProbeTable small(nullptr, 205);
    const int cards[] = {0, 204, 205, 215, -1};
    // The bound is exclusive: with 205 only ids 0 and 204 count, while the plain table also
    // accepts 205 and 215.
    EXPECT_EQ(small.GetCardCount(cards, 5), 2);
    EXPECT_EQ(table.GetCardCount(cards, 5), 4);
    // Laying a unit still takes any card of the game: the engine deals ids past its bound.
    int source[] = {210};  // the jack of spades of the fourth pack
    int dest[SK_HAND_SLOTS];
    // The array starts uninitialised, and PutCardToArray looks for free slots, so it has to be
    // cleared first.
    QopInitChairCards(dest, SK_HAND_SLOTS);
    EXPECT_EQ(small.PutCardToArray(dest, SK_HAND_SLOTS, source, 1, 10, 1, -1), 1);
    EXPECT_EQ(table.GetCurrentRank(), 1);
    // This table's rank is fixed: setting 5 has no effect and the rank read back is still 1.
    table.SetCurrentRank(5);
    EXPECT_EQ(table.GetCurrentRank(), 1);
}

}  // namespace
