#include <algorithm>

#include "tests/game/framework/FrameworkTest.h"

namespace {

using frameworktest::card;
using frameworktest::FrameworkTest;
using frameworktest::idsOf;
using frameworktest::unit;

std::vector<int> sortedIds(const CardList& cards) {
    std::vector<int> ids = idsOf(cards);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Indexes: 1 the two, 2 the three, 4 the five, 5 the six, 6 the seven ... 13 the ace.
class HintSearchTest : public FrameworkTest {
protected:
    std::vector<std::vector<int>> presses(const _tagUNITE_TYPE& table, int n) {
        std::vector<std::vector<int>> proposed;
        for (int i = 0; i < n; ++i) proposed.push_back(sortedIds(manager->OnReMind(table)));
        return proposed;
    }
};

TEST_F(HintSearchTest, PressesRunThroughWholeGroupsThenEveryUnitThenStartAgain) {
    const int five = card(4, 0), sixA = card(5, 1), sixB = card(5, 2), seven = card(6, 3);
    show({five, sixA, sixB, seven});
    _tagUNITE_TYPE single = unit(UNITE_TYPE_SINGLE, 2, {card(2)});
    // 5 and 7 stand alone; the 6 is split from its pair only in the second round (the first
    // six in hand order, hearts before clubs).
    EXPECT_EQ(presses(single, 7), (std::vector<std::vector<int>>{
                                      {five}, {seven}, {five}, {sixB}, {seven}, {five}, {seven}}));
}

TEST_F(HintSearchTest, APairOnTheTableIsAnsweredWithPairsOnly) {
    const int six[] = {card(5, 0), card(5, 3)}, eight[] = {card(7, 0), card(7, 1), card(7, 2)};
    const int nine[] = {card(8, 1), card(8, 2)};
    show({six[0], six[1], eight[0], eight[1], eight[2], nine[0], nine[1], card(12)});
    _tagUNITE_TYPE pair = unit(UNITE_TYPE_COUPLE, 4, {card(4), card(4, 1)});
    auto proposed = presses(pair, 6);
    ASSERT_EQ(proposed.size(), 6u);
    std::vector<int> sixes = {six[0], six[1]}, nines = {nine[0], nine[1]};
    EXPECT_EQ(proposed[0], sixes);
    EXPECT_EQ(proposed[1], nines);  // the triple of eights is whole only as a triple
    EXPECT_EQ(proposed[2], sixes);
    EXPECT_EQ(proposed[3].size(), 2u);
    EXPECT_EQ(SK_GetCardIndex(proposed[3][0], 0), 7);
    EXPECT_EQ(proposed[4], nines);
    EXPECT_EQ(proposed[5], sixes);
    // The plain search from the start: the smallest whole group, else the smallest pair.
    manager->resetReMind();
    EXPECT_EQ(sortedIds(manager->OnReMind2(pair)), sixes);
    _tagUNITE_TYPE pairOfSevens = unit(UNITE_TYPE_COUPLE, 6, {card(6), card(6, 1)});
    EXPECT_EQ(sortedIds(manager->OnReMind2(pairOfSevens)), nines);
    _tagUNITE_TYPE pairOfTens = unit(UNITE_TYPE_COUPLE, 9, {card(9), card(9, 1)});
    EXPECT_TRUE(manager->OnReMind2(pairOfTens).empty());
}

TEST_F(HintSearchTest, BombsAndFourJokersOnTheTableAreNeverAnswered) {
    show({card(5), card(5, 1), card(5, 2), card(5, 3), card(5, 0, 1), card(14), card(14, 0, 1),
          card(15), card(15, 0, 1), card(13)});
    for (int type : {UNITE_TYPE_BOMB, UNITE_TYPE_4KING}) {
        _tagUNITE_TYPE standing = unit(type, 4, {card(3), card(3, 1), card(3, 2), card(3, 3)});
        EXPECT_TRUE(manager->OnReMind(standing).empty()) << type;
        EXPECT_EQ(manager->havenoBigger(standing), 1) << type;
    }
    _tagUNITE_TYPE single = unit(UNITE_TYPE_SINGLE, 12, {card(12)});
    EXPECT_EQ(manager->havenoBigger(single), 0);
}

TEST_F(HintSearchTest, AFailedSearchKeepsTheUnitItStartedFrom) {
    show({card(4), card(5, 1)});
    _tagUNITE_TYPE ace = unit(UNITE_TYPE_SINGLE, 13, {card(13)});
    int hand[SK_HAND_SLOTS], out[SK_HAND_SLOTS];
    QopInitChairCards(out, SK_HAND_SLOTS);
    int n = manager->RUL_GetInHandCards(hand);
    _tagUNITE_TYPE result = unit(UNITE_TYPE_COUPLE, 99);
    EXPECT_EQ(manager->OPE_BulidCard(hand, n, out, SK_HAND_SLOTS, ace, result,
                                     CCardManager::kHintTypes, 1),
              0);
    EXPECT_EQ(result.type, ace.type);
    EXPECT_EQ(result.value, ace.value);
    EXPECT_EQ(result.cards[0], card(13));
    EXPECT_EQ(out[0], -1);
    // The plain state takes the table's unit and the next press searches from it again.
    EXPECT_TRUE(manager->OnReMind(ace).empty());
    EXPECT_EQ(manager->getPlainHint().value, 13);
    EXPECT_TRUE(manager->OnReMind(ace).empty());
}

TEST_F(HintSearchTest, NoHandNoHint) {
    _tagUNITE_TYPE single = unit(UNITE_TYPE_SINGLE, 2, {card(2)});
    EXPECT_TRUE(manager->OnReMind(single).empty());
    EXPECT_EQ(manager->havenoBigger(single), 0);
    // An empty hand has no rightmost card to lead with.
    EXPECT_TRUE(manager->opeSeclectMinUnite().empty());
}

TEST_F(HintSearchTest, TheLeadHintIsTheLowestGroup) {
    struct Case {
        const char* what;
        std::vector<int> hand;
        std::vector<int> lead;  // in hand order
    };
    const Case cases[] = {
        {"one card", {card(9, 2)}, {card(9, 2)}},
        {"the lowest group", {card(12), card(6, 1), card(6, 3), card(8)}, {card(6, 3), card(6, 1)}},
        {"under a bomb, the lowest group of the largest count",
         {card(2), card(2, 1), card(2, 2), card(2, 3), card(12), card(9), card(9, 1), card(9, 2),
          card(9, 3), card(9, 0, 1)},
         {card(9, 3), card(9, 2), card(9, 1), card(9), card(9, 0, 1)}},
        // Priorities are those of the indexes: the twos rank above the aces, the threes lowest.
        {"the twos are no low group",
         {card(1), card(1, 1), card(1, 2), card(1, 3), card(2), card(2, 1), card(2, 2), card(2, 3),
          card(7), card(7, 1), card(7, 2), card(7, 3)},
         {card(2, 3), card(2, 2), card(2, 1), card(2)}},
    };
    for (const Case& c : cases) {
        show(c.hand);
        EXPECT_EQ(idsOf(manager->opeSeclectMinUnite()), c.lead) << c.what;
    }
}

}  // namespace
