// The random driver plays the same hands from the same seeds: the benchmarks that time it stay
// comparable from one change of the table to the next only while its choices do not move.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/rules/GameTable.h"
#include "platform/base/Clock.h"
#include "tests/game/rules/RandomDriver.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

// FNV-1a over words.
class StepHash {
public:
    void add(int word) {
        for (int byte = 0; byte < 4; ++byte) {
            m_hash ^= static_cast<uint32_t>(word) >> (8 * byte) & 0xff;
            m_hash *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

// After every step: the chair to act, the standing chair and the standing unit's cards.
uint64_t HashOfHands(unsigned room, int hands) {
    auto table = rules_test::NewGameTable(room);
    rules_test::RandomDriver driver(*table, 0x5eed);
    StepHash hash;
    for (int hand = 0; hand < hands; ++hand) {
        platform::Clock::setFixed(1700000000 + hand, 0);
        const rules_test::RandomDriver::Result result = driver.Play([&] {
            const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
            hash.add(table->GetCurrentChair());
            hash.add(pub.standingChair);
            hash.add(pub.unite.count);
            for (int k = 0; k < pub.unite.count && k < SK_HAND_SLOTS; ++k) {
                hash.add(pub.unite.cards[k]);
            }
        });
        EXPECT_TRUE(result.finished) << "hand " << hand;
        EXPECT_EQ(result.refused, 0) << "hand " << hand;
        hash.add(result.steps);
        hash.add(result.checks);
        table->ResetMembers(0);
    }
    platform::Clock::useSystem();
    return hash.value();
}

TEST(RandomDriver, AThousandSeededHandsKeepTheirSteps) {
    EXPECT_EQ(HashOfHands(rules_test::kBieSan, 1000), 0xacd76f31f9f7ecbdull);
    EXPECT_EQ(HashOfHands(rules_test::kBieLiu, 1000), 0x96c033a1d9d1b5f6ull);
}

}  // namespace
