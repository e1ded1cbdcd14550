#include "game/rules/CardFunctions.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/rules/CardTypes.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using rules_test::Card;
using rules_test::RulesTest;
using rules_test::SelectionTable;

struct CardCase {
    int id;
    int index;
    int shape;
    int value;
    int score;
    int priority;  // at rank 1
};

// id = pack * 54 + suit * 13 + rank position (0 the two .. 12 the ace); 52, 53 the jokers.
const CardCase kCards[] = {
    {0, 1, 0, 1, 0, 20},           // two of diamonds: the rank, so above the ace
    {12, 13, 0, 13, 0, 13},        // ace of diamonds
    {3, 4, 0, 4, 5, 4},            // five of diamonds
    {8 + 13, 9, 1, 9, 10, 9},      // ten of clubs
    {11 + 26, 12, 2, 12, 10, 12},  // king of hearts
    {51, 13, 3, 13, 0, 13},        // ace of spades
    {52, 14, 5, 1, 0, 21},         // small joker: value without a joker case
    {53, 15, 5, 2, 0, 22},         // big joker
    {106, 14, 5, 1, 0, 21},        // small joker of the second pack
    {54 + 5, 6, 0, 6, 0, 6},       // seven of diamonds, second pack
    {214, 14, 5, 1, 0, 21},        // the BieLiu soldier card
    {215, 15, 5, 2, 0, 22},        // HuangPai
    // Not cards: the empty slot and ids outside 0..215 have no index, shape or priority.
    {-1, 0, -1, 0, 0, 0},
    {-12, 0, -1, 0, 0, 0},
    {216, 0, -1, 0, 0, 0},
    {100000, 0, -1, 0, 0, 0},
};

TEST(CardFunctions, DefaultsDecodeEveryKindOfId) {
    for (const CardCase& c : kCards) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SK_GetCardIndex(c.id, 0), c.index);
        EXPECT_EQ(SK_GetCardShape(c.id, 0), c.shape);
        EXPECT_EQ(SK_GetCardValue(c.id, 0), c.value);
        EXPECT_EQ(SK_GetCardScore(c.id, 0), c.score);
        EXPECT_EQ(SK_GetCardPRI(c.id, 1, 0), c.priority);
        EXPECT_EQ(SK_GetCardPRIEx(c.id, 1, 0), c.priority);
        EXPECT_EQ(SK_GetCardIndexEx(c.id, 0x1), c.index);  // the option is ignored
    }
}

TEST(CardFunctions, EveryIdOfEveryPackDecodesTheSame) {
    for (int id = 0; id < SK_MAX_CARDS; ++id) {
        int face = id % 54;
        EXPECT_EQ(SK_GetCardIndex(id, 0), SK_GetCardIndex(face, 0)) << id;
        EXPECT_EQ(SK_GetCardShape(id, 0), face > 51 ? 5 : face / 13) << id;
        EXPECT_GE(SK_GetCardIndex(id, 0), 1);
        EXPECT_LE(SK_GetCardIndex(id, 0), 15);
    }
}

struct PriCase {
    int index;
    int rank;
    int pri;
    int quibPri;
};

const PriCase kIndexPriorities[] = {
    {1, 1, 20, 19},   // the two at the rank
    {1, -1, 1, 19},   // runs: no rank, the two stays lowest
    {13, 1, 13, 13},  // the ace
    {2, 1, 2, 20},    // the three
    {2, 2, 20, 20},   // any index at the rank
    {14, 1, 21, 21}, {14, -1, 21, 21}, {15, 7, 22, 22}, {0, 0, 0, 0},  // slot 0 is no index
    {16, 1, 0, 16},
};

TEST(CardFunctions, IndexPriorities) {
    for (const PriCase& c : kIndexPriorities) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " rank " << c.rank);
        EXPECT_EQ(SK_GetIndexPRI(c.index, c.rank, 0), c.pri);
        EXPECT_EQ(SK_GetIndexPRIEx(c.index, c.rank, 0), c.pri);
        if (c.index >= 1 && c.index <= 15) {
            EXPECT_EQ(QUIB_GetIndexPRI(c.index, c.rank, 0), c.quibPri);
        }
    }
}

TEST(CardFunctions, LayCardsStopsAtTheFirstEmptySlot) {
    int counts[SK_INDEX_SLOTS] = {};
    const int cards[] = {3, 16, -1, 5};
    EXPECT_EQ(SK_LayCards(cards, 4, counts, 0), 2);
    EXPECT_EQ(counts[4], 2);  // 3 and 16 are both fives
    EXPECT_EQ(counts[6], 0);  // the 5 after the gap is left uncounted

    int again[SK_INDEX_SLOTS] = {};
    const int jokers[] = {52, 53, 215, 0};
    EXPECT_EQ(SK_LayCards(jokers, 3, again, 0), 3);  // n ends the count before the 0
    EXPECT_EQ(again[14], 1);
    EXPECT_EQ(again[15], 2);
    EXPECT_EQ(again[1], 0);
}

TEST(CardFunctions, LayCardsPassesOverIdsThatAreNoCards) {
    int counts[SK_INDEX_SLOTS] = {};
    const int cards[] = {216, 5000, 7, -30};
    EXPECT_EQ(SK_LayCards(cards, 4, counts, 0), 1);
    EXPECT_EQ(counts[8], 1);
    EXPECT_EQ(counts[0], 0);
}

TEST(CardFunctions, ReversalLessExSortsAscending) {
    std::vector<int> values = {9, -1, 44, 3, 3, 0, 215};
    ReversalLessEx(values.data(), static_cast<int>(values.size()));
    EXPECT_EQ(values, (std::vector<int>{-1, 0, 3, 3, 9, 44, 215}));
    ReversalLessEx(values.data(), 0);
    ReversalLessEx(nullptr, 0);
}

// Functions a table could install instead of the defaults.
int indexAlwaysFive(int, unsigned) {
    return SK_INDEX_FIVE;
}
int shapeAlwaysClub(int, unsigned) {
    return 1;
}
int valueSeven(int, unsigned) {
    return 7;
}
int scoreThree(int, unsigned) {
    return 3;
}
int cardPriNinetyNine(int, int, unsigned) {
    return 99;
}

using CardFunctionSwap = RulesTest;

TEST_F(CardFunctionSwap, BuildingATableInstallsItsFunctionsForTheWholeProcess) {
    {
        SelectionTable table({indexAlwaysFive, shapeAlwaysClub, valueSeven, scoreThree,
                              cardPriNinetyNine, QUIB_GetIndexPRI});
    }
    // The table is gone; its functions stay in force.
    EXPECT_EQ(SK_GetCardIndexEx(Card("Ks"), 0), SK_INDEX_FIVE);
    EXPECT_EQ(SK_GetCardShapeEx(Card("Ks"), 0), 1);
    EXPECT_EQ(SK_GetCardValueEx(Card("Ks"), 0), 7);
    EXPECT_EQ(SK_GetCardScoreEx(Card("Ks"), 0), 3);
    EXPECT_EQ(SK_GetIndexPRIEx(1, 1, 0), 19);
    // The card priority is the installed index priority of the installed index; the installed
    // card priority is not consulted.
    EXPECT_EQ(SK_GetCardPRIEx(Card("Ks"), 1, 0), QUIB_GetIndexPRI(SK_INDEX_FIVE, 1, 0));
    // The default score and card priority go through the installed index too.
    EXPECT_EQ(SK_GetCardScore(Card("Ks"), 0), 5);
    EXPECT_EQ(SK_GetCardPRI(Card("2s"), 1, 0), QUIB_GetIndexPRI(SK_INDEX_FIVE, 1, 0));

    SelectionTable defaults;
    EXPECT_EQ(SK_GetCardIndexEx(Card("Ks"), 0), 12);
    EXPECT_EQ(SK_GetIndexPRIEx(1, 1, 0), 20);
}

TEST_F(CardFunctionSwap, TheLastTableBuiltDecides) {
    SelectionTable first;
    SelectionTable second({indexAlwaysFive, SK_GetCardShape, SK_GetCardValue, SK_GetCardScore,
                           SK_GetCardPRI, SK_GetIndexPRI});
    EXPECT_EQ(SK_GetCardIndexEx(Card("Ks"), 0), SK_INDEX_FIVE);
    // The first table now reads the cards with the second table's functions.
    int counts[SK_INDEX_SLOTS] = {};
    int jokers = 0;
    const int cards[] = {Card("Ks"), Card("Ad")};
    first.PreDealCards(cards, 2, counts, SK_INDEX_SLOTS, jokers);
    EXPECT_EQ(counts[SK_INDEX_FIVE], 2);
}

TEST_F(CardFunctionSwap, InstallingTheDefaultsIsTheWayBack) {
    SK_InstallCardFunctions({indexAlwaysFive, shapeAlwaysClub, valueSeven, scoreThree,
                             cardPriNinetyNine, QUIB_GetIndexPRI});
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    SkCardFunctions now = SK_InstalledCardFunctions();
    EXPECT_EQ(now.index, &SK_GetCardIndex);
    EXPECT_EQ(now.shape, &SK_GetCardShape);
    EXPECT_EQ(now.value, &SK_GetCardValue);
    EXPECT_EQ(now.score, &SK_GetCardScore);
    EXPECT_EQ(now.cardPri, &SK_GetCardPRI);
    EXPECT_EQ(now.indexPri, &SK_GetIndexPRI);
}

TEST_F(CardFunctionSwap, AMissingFunctionInstallsTheDefault) {
    SelectionTable table({nullptr, nullptr, nullptr, nullptr, nullptr, QUIB_GetIndexPRI});
    EXPECT_EQ(SK_GetCardIndexEx(Card("Ks"), 0), 12);
    EXPECT_EQ(SK_GetCardScoreEx(Card("Ks"), 0), 10);
    EXPECT_EQ(SK_GetIndexPRIEx(1, 1, 0), 19);
}

}  // namespace
