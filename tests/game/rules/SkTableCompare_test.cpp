#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/rules/SkTable.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Cards;
using rules_test::EmptyList;
using rules_test::EmptyUnit;
using rules_test::SelectionTable;

struct Sample {
    const char* name;
    int type;
    std::string low;
    std::string high;
};

// One lower and one higher unit of every type.
const Sample kSamples[] = {
    {"single", UNITE_TYPE_SINGLE, "3d", "4d"},
    {"couple", UNITE_TYPE_COUPLE, "3d 3c", "4d 4c"},
    {"three", UNITE_TYPE_THREE, "3d 3c 3h", "4d 4c 4h"},
    {"three+pair", UNITE_TYPE_THREE_COUPLE, "3d 3c 3h 5d 5c", "4d 4c 4h 5d 5c"},
    {"straight", UNITE_TYPE_ABT_SINGLE, "3d 4c 5h 6s 7d", "4c 5h 6s 7d 8c"},
    {"pairs run", UNITE_TYPE_ABT_COUPLE, "3d 3c 4d 4c", "4d 4c 5d 5c"},
    {"triples run", UNITE_TYPE_ABT_THREE, "3d 3c 3h 4d 4c 4h", "4d 4c 4h 5d 5c 5h"},
    {"plane", UNITE_TYPE_ABT_THREE_COUPLE, "3d 3c 3h 4d 4c 4h 9d 9c Td Tc",
     "4d 4c 4h 5d 5c 5h 9d 9c Td Tc"},
    {"bomb", UNITE_TYPE_BOMB, "3d 3c 3h 3s", "4d 4c 4h 4s"},
    {"straight flush", UNITE_TYPE_TONGHUASHUN, "3d 4d 5d 6d 7d", "4d 5d 6d 7d 8d"},
    {"super bomb", UNITE_TYPE_SUPERBOMB, "3d 3c 3h 3s 3d1 3c1", "4d 4c 4h 4s 4d1 4c1"},
    {"four jokers", UNITE_TYPE_4KING, "sj sj1 bj bj1", "sj sj1 bj bj1"},
    {"catch-all", UNITE_TYPE_BUG, "3d 8c", "4d 9c"},
};

// Row: the lower unit a; column: the higher unit b; 'x' where b beats a. Columns in the order
// of kSamples. A bomb beats every ordinary type, the four jokers and the catch-all beat those
// and the bomb; the straight flush and the super bomb neither beat nor are beaten.
const char* const kBeats[] = {
    //  S C T P A R U L B F X K G
    "x.......x..xx",  // single
    ".x......x..xx",  // couple
    "..x.....x..xx",  // three
    "...x....x..xx",  // three with a pair
    "....x...x..xx",  // straight
    ".....x..x..xx",  // run of pairs
    "......x.x..xx",  // run of triples
    ".......xx..xx",  // run of triples with pairs
    "........x..xx",  // bomb
    ".............",  // straight flush
    ".............",  // super bomb
    "............x",  // four jokers: another four jokers is no higher
    ".............",  // catch-all
};

class Compare : public rules_test::RulesTest {
protected:
    _tagUNITE_TYPE read(const std::string& selection, int type) {
        std::vector<int> cards = Cards(selection);
        _tagCARD_UNITE list = EmptyList();
        EXPECT_TRUE(table.GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()), list,
                                          static_cast<unsigned>(type)))
            << selection;
        EXPECT_EQ(list.unites[0].type, type) << selection;
        return list.unites[0];
    }

    SelectionTable table;
};

TEST_F(Compare, WhichTypesBeatWhich) {
    constexpr int kTypes = sizeof(kSamples) / sizeof(kSamples[0]);
    for (int row = 0; row < kTypes; ++row) {
        _tagUNITE_TYPE a = read(kSamples[row].low, kSamples[row].type);
        for (int column = 0; column < kTypes; ++column) {
            _tagUNITE_TYPE b = read(kSamples[column].high, kSamples[column].type);
            EXPECT_EQ(table.CompareCards(a, b), kBeats[row][column] == 'x')
                << kSamples[column].name << " against " << kSamples[row].name;
        }
    }
}

TEST_F(Compare, WithinATypeOnlyAHigherValueBeats) {
    for (const Sample& sample : kSamples) {
        _tagUNITE_TYPE low = read(sample.low, sample.type);
        _tagUNITE_TYPE high = read(sample.high, sample.type);
        EXPECT_FALSE(table.CompareCards(high, low)) << sample.name;
        EXPECT_FALSE(table.CompareCards(low, low)) << sample.name;
    }
}

// The empty unit (type 0, nothing on the table) is beaten by every unit: the empty type is in
// every mask, the straight flush's and the super bomb's empty masks included.
TEST_F(Compare, EveryUnitBeatsTheEmptyUnit) {
    const _tagUNITE_TYPE empty = EmptyUnit();
    for (const Sample& sample : kSamples) {
        EXPECT_TRUE(table.CompareCards(empty, read(sample.low, sample.type))) << sample.name;
    }
    EXPECT_FALSE(table.CompareCards(empty, empty));
}

TEST_F(Compare, MoreCardsMakeAHigherBomb) {
    _tagUNITE_TYPE fourTwos = read("2d 2c 2h 2s", UNITE_TYPE_BOMB);
    _tagUNITE_TYPE fiveThrees = read("3d 3c 3h 3s 3d1", UNITE_TYPE_BOMB);
    _tagUNITE_TYPE highStraight = read("Td Jc Qh Ks Ad", UNITE_TYPE_ABT_SINGLE);
    EXPECT_TRUE(table.CompareCards(fourTwos, fiveThrees));
    EXPECT_FALSE(table.CompareCards(fiveThrees, fourTwos));
    EXPECT_TRUE(table.CompareCards(highStraight, read("3d 3c 3h 3s", UNITE_TYPE_BOMB)));
}

// Folding a list of readings to the one that is played.
class Fold : public Compare {
protected:
    _tagCARD_UNITE listOf(const std::vector<_tagUNITE_TYPE>& units) {
        _tagCARD_UNITE list = EmptyList();
        for (const _tagUNITE_TYPE& unit : units) list.unites[list.count++] = unit;
        return list;
    }
};

TEST_F(Fold, LeadingPlaysTheFirstReadingThatTheOthersCannotBeat) {
    // A straight flush reads as a straight first; the straight flush cannot beat the straight.
    _tagUNITE_TYPE straight = read("3d 4d 5d 6d 7d", UNITE_TYPE_ABT_SINGLE);
    _tagUNITE_TYPE flush = read("3d 4d 5d 6d 7d", UNITE_TYPE_TONGHUASHUN);
    _tagCARD_UNITE list = listOf({straight, flush});
    ASSERT_TRUE(table.GetBestUnitType(EmptyUnit(), list));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.unites[0].type, UNITE_TYPE_ABT_SINGLE);
}

TEST_F(Fold, ALaterReadingThatBeatsTheLeaderTakesOver) {
    _tagUNITE_TYPE couple = read("9d 9c", UNITE_TYPE_COUPLE);
    _tagUNITE_TYPE bomb = read("5d 5c 5h 5s", UNITE_TYPE_BOMB);
    _tagUNITE_TYPE catchAll = read("5d 5c 5h 5s", UNITE_TYPE_BUG);
    _tagCARD_UNITE list = listOf({couple, bomb, catchAll});
    ASSERT_TRUE(table.GetBestUnitType(read("3d 3c", UNITE_TYPE_COUPLE), list));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.unites[0].type, UNITE_TYPE_BUG);  // why the hint mask leaves it out
    EXPECT_EQ(list.unites[0].count, 4);
    EXPECT_EQ(list.unites[0].cards[4], SK_CARD_NONE);
}

TEST_F(Fold, AReadingThatDoesNotBeatTheUnitLeavesTheListAlone) {
    _tagUNITE_TYPE lowCouple = read("4d 4c", UNITE_TYPE_COUPLE);
    _tagUNITE_TYPE highCouple = read("9d 9c", UNITE_TYPE_COUPLE);
    _tagCARD_UNITE list = listOf({lowCouple});
    _tagCARD_UNITE before = list;
    EXPECT_FALSE(table.GetBestUnitType(highCouple, list));
    EXPECT_EQ(std::memcmp(&before, &list, sizeof list), 0);

    // Another type that cannot beat it either.
    list = listOf({read("3d 4c 5h 6s 7d", UNITE_TYPE_ABT_SINGLE)});
    EXPECT_FALSE(table.GetBestUnitType(highCouple, list));
    EXPECT_EQ(list.count, 1);

    _tagCARD_UNITE empty = EmptyList();
    EXPECT_FALSE(table.GetBestUnitType(highCouple, empty));
    EXPECT_EQ(empty.count, 0);
}

TEST_F(Fold, TheHigherOfTwoReadingsOfOneTypeWins) {
    _tagUNITE_TYPE five = read("5d 5c", UNITE_TYPE_COUPLE);
    _tagUNITE_TYPE nine = read("9d 9c", UNITE_TYPE_COUPLE);
    _tagCARD_UNITE list = listOf({five, nine, read("7d 7c", UNITE_TYPE_COUPLE)});
    ASSERT_TRUE(table.GetBestUnitType(read("3d 3c", UNITE_TYPE_COUPLE), list));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.unites[0].value, nine.value);
}

TEST_F(Fold, WithoutAUnitToBeatTheFirstReadingLeads) {
    _tagUNITE_TYPE bomb = read("7d 7c 7h 7s 7d1 7c1", UNITE_TYPE_BOMB);
    _tagUNITE_TYPE superBomb = read("7d 7c 7h 7s 7d1 7c1", UNITE_TYPE_SUPERBOMB);
    _tagCARD_UNITE list = listOf({bomb, superBomb});
    EXPECT_TRUE(table.GetBestUnitType(list));
    EXPECT_EQ(list.count, 2);  // nothing later beats the bomb: the list stays as it is
    EXPECT_EQ(list.unites[0].type, UNITE_TYPE_BOMB);

    list = listOf({bomb, read("7d 7c 7h 7s 7d1 7c1", UNITE_TYPE_BUG)});
    EXPECT_TRUE(table.GetBestUnitType(list));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.unites[0].type, UNITE_TYPE_BUG);

    list = listOf({bomb});
    EXPECT_TRUE(table.GetBestUnitType(list));
    EXPECT_EQ(list.count, 1);
    list = EmptyList();
    EXPECT_TRUE(table.GetBestUnitType(list));
    EXPECT_EQ(list.count, 0);
}

}  // namespace
