/*
 * Checks the hint search against a table of hands, where a row names a finder, a unit to beat and
 * the unit expected. The card texts are turned into ids, and a unit to beat that is not empty is
 * read by the table itself. One in-out unit then carries the floor into the finder and the answer
 * back. A miss has to leave that unit untouched; a hit has to match in type, value, count and
 * cards. The last test checks that a search does not change the hand array it is given.
 */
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
using rules_test::Hand;
using rules_test::SelectionTable;
using rules_test::UnitCards;

// The hint search: the smallest unit of a type, from a hand, that beats a unit.
struct FindCase {
    std::string hand;
    int type;            // the finder asked
    int size;            // its length or size argument
    std::string toBeat;  // a selection, read as beatType; empty: the empty unit
    int beatType;
    // Zero doubles as the mark for a failed search, so a row cannot expect a found unit whose
    // value is 0.
    int value;  // the reading found; 0 when none
    // The order counts, because the vectors are compared slot by slot: the three found in 5h 5s 5d
    // must be written 5d 5h 5s.
    std::string cards;
};

// A straight is worth 100 plus the index of its lowest card: from the four, index 3, that is 103.
// Runs of pairs or threes put their length in front, so two pairs from the fours give 2003 and
// three pairs from the threes 3002. Threes with pairs hold length, first three and first pair: 2,
// 02 and 09 make 20209. A bomb gains 10000 per card above four, so five sevens give 10006.
const FindCase kFinds[] = {
    {"3d 9c 5h 2s bj", UNITE_TYPE_SINGLE, 0, "7s", UNITE_TYPE_SINGLE, 8, "9c"},
    {"3d 9c 5h 2s bj", UNITE_TYPE_SINGLE, 0, "Ad", UNITE_TYPE_SINGLE, 20, "2s"},
    {"3d 9c 5h 2s bj", UNITE_TYPE_SINGLE, 0, "bj1", UNITE_TYPE_SINGLE, 0, ""},
    {"3d 9c 5h 2s bj", UNITE_TYPE_SINGLE, 0, "", 0, 2, "3d"},
    {"5h 5s 5d 9c 9h Kd Ks", UNITE_TYPE_COUPLE, 0, "4d 4c", UNITE_TYPE_COUPLE, 4, "5h 5s"},
    {"5h 5s 5d 9c 9h Kd Ks", UNITE_TYPE_COUPLE, 0, "9d 9s", UNITE_TYPE_COUPLE, 12, "Kd Ks"},
    {"5h 5s 5d 9c 9h Kd Ks", UNITE_TYPE_COUPLE, 0, "Ad Ac", UNITE_TYPE_COUPLE, 0, ""},
    {"5h 5s 5d 9c 9h Kd Ks", UNITE_TYPE_THREE, 0, "3d 3c 3h", UNITE_TYPE_THREE, 4, "5d 5h 5s"},
    // Fives with nines 40008, fives with kings 40012, kings with fives 120004, ...
    {"5h 5s 5d 9c 9h Kd Ks Kh", UNITE_TYPE_THREE_COUPLE, 0, "5c 5d1 5h1 9d 9s",
     UNITE_TYPE_THREE_COUPLE, 40012, "5d 5h 5s Kd Ks"},
    {"3d 4c 5h 6s 7d 8c 9h", UNITE_TYPE_ABT_SINGLE, 5, "3c 4d 5d 6d 7c", UNITE_TYPE_ABT_SINGLE, 103,
     "4c 5h 6s 7d 8c"},
    {"3d 4c 5h 6s 7d 8c 9h", UNITE_TYPE_ABT_SINGLE, 5, "5c 6d 7h 8d 9c", UNITE_TYPE_ABT_SINGLE, 0,
     ""},
    {"3d 4c 5h 6s 7d 8c 9h", UNITE_TYPE_ABT_SINGLE, 5, "Kd Kc", UNITE_TYPE_COUPLE, 102,
     "3d 4c 5h 6s 7d"},  // against another type the lowest straight
    {"3d 4c 5h 6s 7d 8c 9h", UNITE_TYPE_ABT_SINGLE, 6, "", 0, 0, ""},  // straights are of five
    {"3d 3c 4d 4c 5d 5c", UNITE_TYPE_ABT_COUPLE, 2, "3h 3s 4h 4s", UNITE_TYPE_ABT_COUPLE, 2003,
     "4d 4c 5d 5c"},
    {"3d 3c 4d 4c 5d 5c", UNITE_TYPE_ABT_COUPLE, 3, "", 0, 3002, "3d 3c 4d 4c 5d 5c"},
    {"3d 3c 4d 4c 5d 5c", UNITE_TYPE_ABT_COUPLE, 1, "", 0, 0, ""},  // a run has two at least
    {"3d 3c 3h 4d 4c 4h 5d 5c 5h", UNITE_TYPE_ABT_THREE, 2, "3s 3d1 3c1 4s 4d1 4c1",
     UNITE_TYPE_ABT_THREE, 2003, "4d 4c 4h 5d 5c 5h"},
    {"3d 3c 3h 4d 4c 4h 9d 9c Td Tc Jd Jc", UNITE_TYPE_ABT_THREE_COUPLE, 2,
     "3s 3d1 3c1 4s 4d1 4c1 9h 9s Th Ts", UNITE_TYPE_ABT_THREE_COUPLE, 20209,
     "3d 3c 3h Td Tc 4d 4c 4h Jd Jc"},
    // Bombs of any size: the smallest size with an index above the floor.
    {"7d 7c 7h 7s 7d1 9d 9c 9h 9s", UNITE_TYPE_BOMB, 0, "8d 8c 8h 8s", UNITE_TYPE_BOMB, 8,
     "9d 9c 9h 9s"},
    {"7d 7c 7h 7s 7d1 9d 9c 9h 9s", UNITE_TYPE_BOMB, 0, "9d1 9c1 9h1 9s1", UNITE_TYPE_BOMB, 10006,
     "7d 7c 7h 7s 7d1"},
    {"7d 7c 7h 7s 7d1 9d 9c 9h 9s", UNITE_TYPE_BOMB, 0, "Ad Ac", UNITE_TYPE_COUPLE, 6,
     "7d 7c 7h 7s"},
    {"7d 7c 7h 7s 7d1 9d 9c 9h 9s", UNITE_TYPE_BOMB, 5, "", 0, 10006, "7d 7c 7h 7s 7d1"},
    {"7d 7c 7h 7s 7d1 9d 9c 9h 9s", UNITE_TYPE_BOMB, 3, "", 0, 0, ""},  // four at least
    // The super bomb takes its floor only from a super bomb.
    {"7d 7c 7h 7s 7d1 7c1", UNITE_TYPE_SUPERBOMB, 0, "Ad Ac Ah As Ad1", UNITE_TYPE_BOMB, 20006,
     "7d 7c 7h 7s 7d1 7c1"},
    {"7d 7c 7h 7s 7d1 7c1", UNITE_TYPE_SUPERBOMB, 0, "8d 8c 8h 8s 8d1 8c1", UNITE_TYPE_SUPERBOMB, 0,
     ""},
    // The ace-to-five run leads only when nothing is to be beaten.
    {"Ad 2d 3d 4d 5d 6d", UNITE_TYPE_TONGHUASHUN, 5, "", 0, 100, "Ad 2d 3d 4d 5d"},
    {"Ad 2d 3d 4d 5d 6d", UNITE_TYPE_TONGHUASHUN, 5, "Ac 2c 3c 4c 5c", UNITE_TYPE_TONGHUASHUN, 101,
     "2d 3d 4d 5d 6d"},
    {"Ad 2d 3d 4d 5d 6d", UNITE_TYPE_TONGHUASHUN, 5, "3c 4c 5h 6s 7c", UNITE_TYPE_ABT_SINGLE, 100,
     "Ad 2d 3d 4d 5d"},
    {"3h 4h 5h 6h 7h 3c 4c 5c 6c 7c", UNITE_TYPE_TONGHUASHUN, 5, "", 0, 102, "3c 4c 5c 6c 7c"},
    {"3h 4h 5h 6h 7c", UNITE_TYPE_TONGHUASHUN, 5, "", 0, 0, ""},
    {"sj sj1 bj bj1 3d", UNITE_TYPE_4KING, 0, "Ad", UNITE_TYPE_SINGLE, 1, "sj sj1 bj bj1"},
    {"sj sj1 bj bj1 3d", UNITE_TYPE_4KING, 0, "sj2 sj3 bj2 bj3", UNITE_TYPE_4KING, 0, ""},
    {"sj sj1 sj2 bj bj1", UNITE_TYPE_4KING, 0, "", 0, 0, ""},
};

class Finders : public rules_test::RulesTest {
protected:
    // Builds the floor through GetUniteDetails, so its value comes from the same rules the finder
    // has to beat. The check inside is an EXPECT because gtest's ASSERT macros need a function
    // that returns void.
    _tagUNITE_TYPE unitToBeat(const FindCase& c) {
        if (c.toBeat.empty()) return EmptyUnit();
        std::vector<int> cards = Cards(c.toBeat);
        _tagCARD_UNITE list = EmptyList();
        EXPECT_TRUE(table.GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()), list,
                                          static_cast<unsigned>(c.beatType)));
        return list.unites[0];
    }

    // The unit is both input and output: it enters as the one to beat and, on success, leaves as
    // the one found.
    bool find(const FindCase& c, const std::vector<int>& hand, _tagUNITE_TYPE& unit) {
        return rules_test::FindOfType(table, c.type, hand.data(), static_cast<int>(hand.size()),
                                      unit, c.size);
    }

    SelectionTable table;
};

TEST_F(Finders, FindTheSmallestUnitThatBeats) {
    for (const FindCase& c : kFinds) {
        // Names the row in a failure message, which the loop would otherwise hide.
        SCOPED_TRACE(testing::Message()
                     << c.hand << " / type " << c.type << " against '" << c.toBeat << "'");
        _tagUNITE_TYPE unit = unitToBeat(c);
        // The finder overwrites the unit on success, so this copy is needed both to prove that a
        // miss wrote nothing and to compare old with new after a hit.
        const _tagUNITE_TYPE before = unit;
        const bool found = find(c, Hand(c.hand), unit);
        // An ASSERT, since the checks below depend on the outcome being the expected one; a
        // failure here ends the test and the remaining rows are not run.
        ASSERT_EQ(found, c.value != 0);
        if (!found) {
            EXPECT_EQ(std::memcmp(&unit, &before, sizeof unit), 0) << "a failed search wrote";
            // After a miss the unit still holds the one to beat, so the checks below would look at
            // the wrong cards.
            continue;
        }
        const std::vector<int> cards = Cards(c.cards);
        EXPECT_EQ(unit.type, c.type);
        EXPECT_EQ(unit.value, c.value);
        EXPECT_EQ(unit.count, static_cast<int>(cards.size()));
        EXPECT_EQ(UnitCards(unit), cards);
        // The standing unit goes first and the challenger second. Rows that ask for another type
        // than the one to beat are checked by value and cards alone.
        if (c.beatType == c.type && unit.mask != 0) {
            EXPECT_TRUE(table.CompareCards(before, unit));
        }
    }
}

TEST_F(Finders, TheHandItselfIsLeftAsItWas) {
    // Three fives for a pair: one five must stay over, and the two that are used must not vanish
    // from the caller's array.
    const std::vector<int> hand = Hand("5h 5s 5d 9c 9h Kd Ks");
    std::vector<int> copy = hand;
    _tagUNITE_TYPE unit = EmptyUnit();
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    table.PreDealCards(copy.data(), SK_HAND_SLOTS, counts, SK_INDEX_SLOTS, jokers);
    // PutCardToArray blanks the source slots it takes from, so a finder that laid its pair
    // straight out of this array would leave -1 behind and fail the comparison below.
    ASSERT_TRUE(
        table.GetCardType_Couple(copy.data(), SK_HAND_SLOTS, counts, SK_INDEX_SLOTS, 0, unit));
    EXPECT_EQ(copy, hand);
}

}  // namespace
