#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/SkTable.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Cards;
using rules_test::EmptyList;
using rules_test::JokerTable;
using rules_test::SelectionTable;
using rules_test::UnitCards;

struct Reading {
    int type;
    int value;
    std::string cards;  // in the unit's order
};

struct ClassifyCase {
    std::string selection;
    unsigned mask;
    std::vector<Reading> readings;  // the candidates, in order
};

constexpr unsigned kAll = 0xffffffffu;
constexpr unsigned kTypes = kAll & ~UNITE_TYPE_BUG;  // every type but the catch-all
// The hint and selection checks: no straight flush, no super bomb, no catch-all.
constexpr unsigned kHint = UNITE_TYPES_UP_TO_4KING;

// Values: index priorities at rank 1 (the three 2 .. the ace 13, the two 20, jokers 21 and 22);
// runs by plain start index (the three 2).
const ClassifyCase kCases[] = {
    {"7s", kTypes, {{UNITE_TYPE_SINGLE, 6, "7s"}}},
    {"2h", kTypes, {{UNITE_TYPE_SINGLE, 20, "2h"}}},  // the two at the rank
    {"bj", kTypes, {{UNITE_TYPE_SINGLE, 22, "bj"}}},
    {"7s 7h", kTypes, {{UNITE_TYPE_COUPLE, 6, "7h 7s"}}},  // cards by id
    {"2s 2d", kTypes, {{UNITE_TYPE_COUPLE, 20, "2d 2s"}}},
    {"sj sj1", kTypes, {{UNITE_TYPE_COUPLE, 21, "sj sj1"}}},
    {"sj bj", kTypes, {}},     // two indexes and no joker counted apart
    {"7s 8h", kTypes, {}},     //
    {"5d 5c 6h", kTypes, {}},  // three cards but not of one index
    {"9d 9c 9s", kTypes, {{UNITE_TYPE_THREE, 8, "9d 9c 9s"}}},
    // The three's priority x 10000 + the pair's: 6 x 10000 + 8.
    {"7s 7h 7d 9c 9s", kTypes, {{UNITE_TYPE_THREE_COUPLE, 60008, "7d 7h 7s 9c 9s"}}},
    {"3c 3s 2s 2h 2d", kTypes, {{UNITE_TYPE_THREE_COUPLE, 200002, "2d 2h 2s 3c 3s"}}},
    // Straights: start index + 100, one card of each index laid from the lowest.
    {"3d 4c 5h 6s 7d", kTypes, {{UNITE_TYPE_ABT_SINGLE, 102, "3d 4c 5h 6s 7d"}}},
    {"Ad Ks Qh Jc Td", kTypes, {{UNITE_TYPE_ABT_SINGLE, 109, "Td Jc Qh Ks Ad"}}},
    {"Ad 2c 3h 4s 5d", kTypes, {}},  // no straight holds the two
    {"2d 3c 4h 5s 6d", kTypes, {}},
    {"Kd Ac 2h 3s 4d", kTypes, {}},  // nor wraps round
    // A straight flush reads as a straight too; the straight comes first.
    {"3d 4d 5d 6d 7d",
     kTypes,
     {{UNITE_TYPE_ABT_SINGLE, 102, "3d 4d 5d 6d 7d"},
      {UNITE_TYPE_TONGHUASHUN, 102, "3d 4d 5d 6d 7d"}}},
    {"Ad 2d 3d 4d 5d", kTypes, {{UNITE_TYPE_TONGHUASHUN, 100, "Ad 2d 3d 4d 5d"}}},
    {"2h 3h 4h 5h 6h", kTypes, {{UNITE_TYPE_TONGHUASHUN, 101, "2h 3h 4h 5h 6h"}}},
    {"3d 4d 5d 6d 7c", kTypes, {{UNITE_TYPE_ABT_SINGLE, 102, "3d 4d 5d 6d 7c"}}},
    // Bombs: priority + 10000 x (cards - 4).
    {"7d 7c 7h 7s", kTypes, {{UNITE_TYPE_BOMB, 6, "7d 7c 7h 7s"}}},
    {"2d 2c 2h 2s", kTypes, {{UNITE_TYPE_BOMB, 20, "2d 2c 2h 2s"}}},
    {"7d1 7c 7h 7s 7d", kTypes, {{UNITE_TYPE_BOMB, 10006, "7d 7c 7h 7s 7d1"}}},
    {"7d 7c 7h 7s 7d1 7c1",
     kTypes,
     {{UNITE_TYPE_BOMB, 20006, "7d 7c 7h 7s 7d1 7c1"},
      {UNITE_TYPE_SUPERBOMB, 20006, "7d 7c 7h 7s 7d1 7c1"}}},
    {"7d 7c 7h 7s 7d1 7c1 7h1 7s1 7d2",  // nine: too many for a super bomb
     kTypes,
     {{UNITE_TYPE_BOMB, 50006, "7d 7c 7h 7s 7d1 7c1 7h1 7s1 7d2"}}},
    {"bj1 sj bj sj1", kTypes, {{UNITE_TYPE_4KING, 1, "sj sj1 bj bj1"}}},
    {"sj sj1 sj2 bj", kTypes, {}},  // four jokers, but not two of each
    // Runs of pairs and triples: 1000 x length + start index.
    {"3d 3c 4d 4c", kTypes, {{UNITE_TYPE_ABT_COUPLE, 2002, "3d 3c 4d 4c"}}},
    {"Qd Qc Kd Kc Ad Ac", kTypes, {{UNITE_TYPE_ABT_COUPLE, 3011, "Qd Qc Kd Kc Ad Ac"}}},
    {"Kd Kc Ad Ac 2d 2c", kTypes, {}},
    {"3d 3c 4d 4c 6d 6c", kTypes, {}},  // a gap
    {"3d 3c 3h 4d 4c 4h", kTypes, {{UNITE_TYPE_ABT_THREE, 2002, "3d 3c 3h 4d 4c 4h"}}},
    // 10000 x 2 + 100 x start of the triples (2) + start of the pairs (8).
    {"3d 3c 3h 4d 4c 4h 9d 9c Td Tc",
     kTypes,
     {{UNITE_TYPE_ABT_THREE_COUPLE, 20208, "3d 3c 3h 9d 9c 4d 4c 4h Td Tc"}}},
    // The pairs may run on the same indexes as the triples: 20000 + 600 + 6.
    {"7d 7c 7h 7s 7d1 8d 8c 8h 8s 8d1",
     kTypes,
     {{UNITE_TYPE_ABT_THREE_COUPLE, 20606, "7d 7c 7h 7s 7d1 8d 8c 8h 8s 8d1"}}},
    // The catch-all takes any selection, after every other reading.
    {"7s 8h", kAll, {{UNITE_TYPE_BUG, 1, "7s 8h"}}},
    {"5d 5c 6h", kAll, {{UNITE_TYPE_BUG, 1, "5d 5c 6h"}}},
    {"7s 7h", kAll, {{UNITE_TYPE_COUPLE, 6, "7h 7s"}, {UNITE_TYPE_BUG, 1, "7s 7h"}}},
    // Only the asked types are read.
    {"Ad 2d 3d 4d 5d", kHint, {}},
    {"3d 4d 5d 6d 7d", kHint, {{UNITE_TYPE_ABT_SINGLE, 102, "3d 4d 5d 6d 7d"}}},
    {"7d 7c 7h 7s 7d1 7c1", kHint, {{UNITE_TYPE_BOMB, 20006, "7d 7c 7h 7s 7d1 7c1"}}},
    {"7s 7h", UNITE_TYPE_SINGLE | UNITE_TYPE_THREE, {}},
    {"7d 7c 7h 7s 7d1 7c1",
     UNITE_TYPE_SUPERBOMB,
     {{UNITE_TYPE_SUPERBOMB, 20006, "7d 7c 7h 7s 7d1 7c1"}}},
};

int maskOf(int type) {
    switch (type) {
        case UNITE_TYPE_BOMB:
            return UNITE_TYPES_UP_TO_BOMB;
        case UNITE_TYPE_TONGHUASHUN:
        case UNITE_TYPE_SUPERBOMB:
            return 0;
        case UNITE_TYPE_4KING:
        case UNITE_TYPE_BUG:
            return UNITE_TYPES_UP_TO_4KING;
        default:
            return type;
    }
}

void expectReadings(const _tagCARD_UNITE& list, const std::vector<Reading>& readings) {
    ASSERT_EQ(list.count, static_cast<int>(readings.size()));
    for (size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "candidate " << i);
        const _tagUNITE_TYPE& unit = list.unites[i];
        const std::vector<int> cards = Cards(readings[i].cards);
        EXPECT_EQ(unit.type, readings[i].type);
        EXPECT_EQ(unit.mask, maskOf(readings[i].type));
        EXPECT_EQ(unit.value, readings[i].value);
        EXPECT_EQ(unit.count, static_cast<int>(cards.size()));
        EXPECT_EQ(UnitCards(unit), cards);
        for (int slot = unit.count; slot < SK_HAND_SLOTS; ++slot) {
            ASSERT_EQ(unit.cards[slot], SK_CARD_NONE) << "slot " << slot;
        }
    }
}

class Classify : public rules_test::RulesTest {};

TEST_F(Classify, SelectionsReadAsTheirTypes) {
    SelectionTable table;
    for (const ClassifyCase& c : kCases) {
        SCOPED_TRACE(c.selection);
        std::vector<int> cards = Cards(c.selection);
        _tagCARD_UNITE list = EmptyList();
        bool found =
            table.GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()), list, c.mask);
        EXPECT_EQ(found, !c.readings.empty());
        expectReadings(list, c.readings);
    }
}

TEST_F(Classify, EmptySlotsAndIdsThatAreNoCardsAreLeftOut) {
    SelectionTable table;
    const int seven = Cards("7s")[0];
    const int otherSeven = Cards("7h")[0];
    const std::vector<int> cards = {seven, 300, SK_CARD_NONE, otherSeven, -9, 216};
    _tagCARD_UNITE list = EmptyList();
    ASSERT_TRUE(table.GetUniteDetails(0, cards.data(), 6, list, kAll));
    expectReadings(list, {{UNITE_TYPE_COUPLE, 6, "7h 7s"}, {UNITE_TYPE_BUG, 1, "7s 7h"}});
}

TEST_F(Classify, ASingleMustStandInTheFirstSlot) {
    SelectionTable table;
    const std::vector<int> cards = {SK_CARD_NONE, Cards("7s")[0]};
    _tagCARD_UNITE list = EmptyList();
    ASSERT_TRUE(table.GetUniteDetails(0, cards.data(), 2, list, kAll));
    expectReadings(list, {{UNITE_TYPE_BUG, 1, "7s"}});
}

TEST_F(Classify, TheListHoldsAtMostFiveCandidates) {
    SelectionTable table;
    std::vector<int> cards = Cards("3d 4d 5d 6d 7d");
    _tagCARD_UNITE list = EmptyList();
    list.count = 4;  // four readings already
    ASSERT_TRUE(table.GetUniteDetails(0, cards.data(), 5, list, kAll));
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.unites[4].type, UNITE_TYPE_ABT_SINGLE);
    // A full list takes nothing more.
    EXPECT_TRUE(table.GetUniteDetails(0, cards.data(), 5, list, kAll));
    EXPECT_EQ(list.count, 5);
}

TEST_F(Classify, ClassifiersAppendToTheList) {
    SelectionTable table;
    std::vector<int> pair = Cards("9d 9s");
    _tagCARD_UNITE list = EmptyList();
    EXPECT_TRUE(table.CalcCardType_Couple(pair.data(), 2, 2, &list));
    EXPECT_FALSE(table.CalcCardType_Three(pair.data(), 2, 2, &list));
    EXPECT_FALSE(table.CalcCardType_Couple(pair.data(), 2, 3, &list));  // the valid count decides
    EXPECT_TRUE(table.CalcCardType_Bug(pair.data(), 2, 2, &list));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.unites[0].value, 8);
    EXPECT_EQ(list.unites[1].type, UNITE_TYPE_BUG);
    EXPECT_FALSE(table.CalcCardType_Couple(pair.data(), 0, 2, &list));
    EXPECT_FALSE(table.CalcCardType_Couple(pair.data(), 2, 2, nullptr));
}

const ClassifyCase kJokerCases[] = {
    {"7s sj", kTypes, {{UNITE_TYPE_COUPLE, 6, "7s sj"}}},
    {"sj bj", kTypes, {}},  // jokers alone count by index again
    {"sj sj1", kTypes, {{UNITE_TYPE_COUPLE, 21, "sj sj1"}}},
    {"3d 4c sj 6s 7d", kTypes, {{UNITE_TYPE_ABT_SINGLE, 102, "3d 4c sj 6s 7d"}}},
    // Repeated: the joker ends as the eight, the highest reading.
    {"4c 5h 6s 7d sj", kTypes, {{UNITE_TYPE_ABT_SINGLE, 103, "4c 5h 6s 7d sj"}}},
    {"9d 9c bj", kTypes, {{UNITE_TYPE_THREE, 8, "9d 9c bj"}}},
    {"9d 9c 9h bj", kTypes, {{UNITE_TYPE_BOMB, 8, "9d 9c 9h bj"}}},
    {"3d 3c 4d sj", kTypes, {{UNITE_TYPE_ABT_COUPLE, 2002, "3d 3c 4d sj"}}},
};

TEST_F(Classify, JokersCountedApartFillTheShortfall) {
    JokerTable table;
    for (const ClassifyCase& c : kJokerCases) {
        SCOPED_TRACE(c.selection);
        std::vector<int> cards = Cards(c.selection);
        _tagCARD_UNITE list = EmptyList();
        table.GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()), list, c.mask);
        expectReadings(list, c.readings);
    }
}

// A table that reads no pair and no bomb: the classifiers ask the table's own finders.
class NoPairTable : public SelectionTable {
public:
    bool GetCardType_Couple(const int*, int, const int*, int, int, _tagUNITE_TYPE&) override {
        return false;
    }
    bool GetCardType_Bomb(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) override {
        return false;
    }
};

TEST_F(Classify, ClassifiersAskTheTablesOwnFinders) {
    NoPairTable table;
    std::vector<int> cards = Cards("9d 9s");
    _tagCARD_UNITE list = EmptyList();
    EXPECT_FALSE(table.GetUniteDetails(0, cards.data(), 2, list, kTypes));
    cards = Cards("9d 9s 9h 9c");
    EXPECT_FALSE(table.GetUniteDetails(0, cards.data(), 4, list, kTypes));
}

}  // namespace
