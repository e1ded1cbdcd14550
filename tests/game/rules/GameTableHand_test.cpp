/*
 * Plays whole hands on game tables in two variants and checks each finished hand against the table
 * that played it. One table is built per seed and reused for ten hands. Before each hand the clock
 * is fixed and a playing style is derived from seed and hand, then the driver plays and returns a
 * log. The log's result is compared with the public card table before the reset that opens the
 * next hand.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "platform/base/Clock.h"
#include "tests/game/rules/HandDriver.h"

namespace {

using rules_test::HandDriver;
using rules_test::HandLog;
using rules_test::HandStyle;

// Puts the system clock back however the test body is left, its early return included, so no fixed
// time reaches later tests.
class ClockGuard {
public:
    ~ClockGuard() { platform::Clock::useSystem(); }
};

struct Variant {
    const char* name;
    unsigned roomOptions;
    int deckSize;
};

// The invariants of one finished hand, checked against the table that played it.
void expectSoundHand(CGameTable& table, const HandLog& log, int deckSize, const std::string& what) {
    // A fatal failure returns here, before log.result is dereferenced.
    ASSERT_TRUE(log.finished) << what << ": the hand did not end";
    EXPECT_EQ(log.refused, 0) << what;
    const _tagGAME_WIN_RESULT& result = *log.result;

    const int* points = result.gameWin.points;
    EXPECT_EQ(std::accumulate(points, points + SK_CHAIRS, 0), 0) << what << ": points";

    // A set drops duplicates, so a shared place shows as a missing number: 1, 2, 2, 4, 5 gives {1,
    // 2, 4, 5}.
    std::set<int> places(result.places, result.places + SK_CHAIRS);
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5})) << what << ": places";

    std::set<int> seen;
    int inHands = 0;
    const _tagGAME_PUBLIC_INFO& pub = *table.GetPublicInfo();
    for (int p = 0; p < deckSize; ++p) {
        const SkCardEntry& entry = pub.cards[p];
        EXPECT_TRUE(seen.insert(entry.id).second) << what << ": card " << entry.id << " twice";
        EXPECT_GE(entry.status, SK_CARD_IN_HAND) << what << ": card " << entry.id << " undealt";
        if (entry.status == SK_CARD_IN_HAND) ++inHands;
    }
    int counted = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        EXPECT_EQ(result.cardCounts[chair], table.HaveCards(chair)) << what << ": hand counts";
        for (int slot = 0; slot < result.cardCounts[chair]; ++slot) {
            const SkCardEntry* entry = table.GetCard(result.cards[chair][slot]);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->chair, chair);
            EXPECT_EQ(entry->status, SK_CARD_IN_HAND);
        }
        counted += result.cardCounts[chair];
    }
    // Catches a card marked in hand that no result list names: counted would fall short of
    // inHands.
    EXPECT_EQ(counted, inHands) << what << ": cards in hands";
}

class WholeHands : public ::testing::TestWithParam<Variant> {};

// Seeded tables, each playing a run of hands so that the exchanges of later hands run on the
// places, shut-outs and sides of the earlier ones.
TEST_P(WholeHands, EveryHandEndsSoundly) {
    const Variant variant = GetParam();
    ClockGuard clock;
    constexpr int kTables = 20;
    constexpr int kHandsPerTable = 10;
    for (int seed = 0; seed < kTables; ++seed) {
        auto table = rules_test::NewGameTable(variant.roomOptions);
        for (int hand = 0; hand < kHandsPerTable; ++hand) {
            // Hands of one table span at most 117 and tables lie 977 apart, so no two hands of a
            // variant share a time.
            platform::Clock::setFixed(1700000000 + seed * 977 + hand * 13, (seed * 7919) % 1000000);
            HandStyle style;
            style.yields = (seed + hand) % 3;
            style.declaration = 1 + (seed + hand / 2) % 2;
            style.geMingYes = (seed + hand) % 4 == 0;
            HandLog log = HandDriver(*table).Play(style);
            expectSoundHand(*table, log, variant.deckSize,
                            std::string(variant.name) + " table " + std::to_string(seed) +
                                " hand " + std::to_string(hand));
            // An ASSERT in the helper only leaves the helper, so the test must stop itself.
            if (HasFatalFailure()) return;
            table->ResetMembers(0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeHands,
                         ::testing::Values(Variant{"BieSan", 0, 205}, Variant{"BieLiu", 0x10, 165}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
