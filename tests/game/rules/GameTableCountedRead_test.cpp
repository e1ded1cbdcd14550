// While the default card functions are installed the table reads a selection and counts a
// unit's kinds from its own tables; under any other functions it asks them card by card. Both
// readings must give the same lists and the same comparisons: twins of the defaults (the same
// answers from other functions) make the table take the general reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "game/rules/GameTable.h"
#include "tests/game/rules/HandDriver.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

int twinIndex(int card, unsigned option) {
    return SK_GetCardIndex(card, option);
}
int twinShape(int card, unsigned option) {
    return SK_GetCardShape(card, option);
}
int twinIndexPri(int index, int rank, unsigned option) {
    return SK_GetIndexPRI(index, rank, option);
}

SkCardFunctions Twins() {
    SkCardFunctions functions = SK_DefaultCardFunctions();
    functions.index = twinIndex;
    functions.shape = twinShape;
    functions.indexPri = twinIndexPri;
    return functions;
}

// One or two groups of an index with twos, jokers, soldier cards, repeated ids and now and then
// an id that is no card, in the first n slots (the others -1), or scattered over all 64.
struct Selection {
    std::vector<int> slots;
    int n;
};

Selection RandomSelection(std::mt19937& random, int soldier) {
    Selection selection{std::vector<int>(SK_HAND_SLOTS, SK_CARD_NONE), 0};
    const int size = static_cast<int>(random() % 21);
    const int indexes[] = {2 + static_cast<int>(random() % 12),
                           2 + static_cast<int>(random() % 12)};
    const bool scattered = random() % 4 == 0;
    auto anyOf = [&](int index) {
        return index - 1 + 13 * static_cast<int>(random() % 4) +
               54 * static_cast<int>(random() % 4);
    };
    for (int k = 0; k < size; ++k) {
        // One in ten each: a joker, the soldier card, a two, no card, the second index.
        const int pick = static_cast<int>(random() % 10);
        int card = 0;
        if (pick == 0) {
            const int face = 52 + static_cast<int>(random() % 2);  // a small or a big joker
            card = face + 54 * static_cast<int>(random() % 4);
        } else if (pick == 1) {
            card = soldier;
        } else if (pick == 2) {
            card = anyOf(SK_INDEX_TWO);
        } else if (pick == 3) {
            card = static_cast<int>(random() % 230) - 7;
        } else {
            card = anyOf(indexes[pick == 4 ? 1 : 0]);
        }
        const int slot = scattered ? static_cast<int>(random() % SK_HAND_SLOTS) : k;
        selection.slots[slot] = card;
    }
    selection.n = scattered ? SK_HAND_SLOTS : size;
    return selection;
}

// A unit as callers may hand one over: its count off by one, or a card or junk in its tail.
_tagUNITE_TYPE Disturbed(std::mt19937& random, _tagUNITE_TYPE unit) {
    switch (random() % 4) {
        case 0:
            unit.count += static_cast<int>(random() % 3) - 1;
            break;
        case 1:
            unit.cards[random() % SK_HAND_SLOTS] = static_cast<int>(random() % 230) - 7;
            break;
        default:
            break;
    }
    return unit;
}

struct Reading {
    bool reads;
    _tagCARD_UNITE list;
};

Reading Read(CGameTable& table, const Selection& selection, int leading) {
    Reading reading{false, rules_test::EmptyList()};
    reading.reads = table.GetUniteDetails(0, selection.slots.data(), selection.n, reading.list,
                                          leading, UNITE_TYPE_COUPLE);
    return reading;
}

using CountedReadingTest = rules_test::RulesTest;

TEST_F(CountedReadingTest, ReadsAndComparesAsTheGeneralReading) {
    std::mt19937 random(1717);
    for (unsigned room : {rules_test::kBieSan, rules_test::kBieLiu,
                          static_cast<unsigned>(CGameTable::kRoomQingDaoBuBie)}) {
        auto table = rules_test::NewGameTable(room);
        _tagUNITE_TYPE previous[2] = {rules_test::EmptyUnit(), rules_test::EmptyUnit()};
        for (int round = 0; round < 6000; ++round) {
            if (room != rules_test::kBieLiu && round % 500 == 0) {
                table->SetSoldierCard(round % 1000 ? rules_test::Card("7h2") : SK_CARD_NONE);
            }
            const Selection selection = RandomSelection(random, table->GetSoldierCard());
            const int leading = static_cast<int>(random() % 2);
            SK_InstallCardFunctions(SK_DefaultCardFunctions());
            const Reading counted = Read(*table, selection, leading);
            SK_InstallCardFunctions(Twins());
            const Reading general = Read(*table, selection, leading);
            ASSERT_EQ(counted.reads, general.reads) << "room " << room << ", round " << round;
            ASSERT_EQ(std::memcmp(&counted.list, &general.list, sizeof(counted.list)), 0)
                << "room " << room << ", round " << round;
            if (!counted.reads) continue;

            const _tagUNITE_TYPE challenger = Disturbed(random, counted.list.unites[0]);
            for (const _tagUNITE_TYPE& standing : previous) {
                SK_InstallCardFunctions(SK_DefaultCardFunctions());
                const bool beats = table->CompareCards(standing, challenger);
                SK_InstallCardFunctions(Twins());
                ASSERT_EQ(beats, table->CompareCards(standing, challenger))
                    << "room " << room << ", round " << round;
            }
            previous[round % 2] = Disturbed(random, counted.list.unites[0]);
        }
    }
}

}  // namespace
