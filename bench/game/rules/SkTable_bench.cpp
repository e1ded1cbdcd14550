// Speed of the unit analysis: reading a selection and comparing it with the unit on the table,
// folding the readings against a unit of each type, and the hint search for each type.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "game/rules/Qop.h"
#include "game/rules/SkTable.h"
#include "tests/game/rules/RuleTables.h"

namespace {

using rules_test::SelectionTable;

constexpr unsigned kAllTypes = 0xffffffffu;
constexpr int kHands = 1024;

// kHands hands of n distinct random cards, each in a 64-slot array.
std::vector<std::vector<int>> randomHands(int n) {
    std::mt19937 random(20261227u + static_cast<unsigned>(n));
    std::vector<int> deck(SK_MAX_CARDS);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<std::vector<int>> hands;
    for (int h = 0; h < kHands; ++h) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<int> hand(deck.begin(), deck.begin() + n);
        hand.resize(SK_HAND_SLOTS, SK_CARD_NONE);
        hands.push_back(hand);
    }
    return hands;
}

// GetUniteDetails on a random hand of n cards, then CompareCards of its reading with the last.
void BM_GetUniteDetailsAndCompare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::vector<int>> hands = randomHands(n);
    SelectionTable table;
    _tagCARD_UNITE list{};
    _tagUNITE_TYPE last{};
    size_t h = 0;
    for (auto _ : state) {
        const std::vector<int>& hand = hands[h++ % kHands];
        list.count = 0;
        table.GetUniteDetails(0, hand.data(), n, list, kAllTypes);
        benchmark::DoNotOptimize(table.CompareCards(last, list.unites[0]));
        last = list.unites[0];
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetUniteDetailsAndCompare)
    ->DenseRange(1, 8)
    ->Arg(10)
    ->Arg(16)
    ->Arg(27)
    ->Arg(41)
    ->Arg(64);

struct TypeSample {
    const char* name;
    int type;
    std::vector<int> low;   // the unit on the table
    std::vector<int> high;  // the selection that answers it
};

// id = pack * 54 + suit * 13 + rank position (0 the two .. 12 the ace).
const std::vector<TypeSample>& samples() {
    static const std::vector<TypeSample> kSamples = {
        {"single", UNITE_TYPE_SINGLE, {1}, {2}},
        {"couple", UNITE_TYPE_COUPLE, {1, 14}, {2, 15}},
        {"three", UNITE_TYPE_THREE, {1, 14, 27}, {2, 15, 28}},
        {"three+pair", UNITE_TYPE_THREE_COUPLE, {1, 14, 27, 3, 16}, {2, 15, 28, 3, 16}},
        {"straight", UNITE_TYPE_ABT_SINGLE, {1, 15, 29, 43, 5}, {2, 16, 30, 44, 6}},
        {"pairs run", UNITE_TYPE_ABT_COUPLE, {1, 14, 2, 15}, {2, 15, 3, 16}},
        {"triples run", UNITE_TYPE_ABT_THREE, {1, 14, 27, 2, 15, 28}, {2, 15, 28, 3, 16, 29}},
        {"plane",
         UNITE_TYPE_ABT_THREE_COUPLE,
         {1, 14, 27, 2, 15, 28, 7, 20, 8, 21},
         {2, 15, 28, 3, 16, 29, 7, 20, 8, 21}},
        {"bomb", UNITE_TYPE_BOMB, {1, 14, 27, 40}, {2, 15, 28, 41}},
        {"straight flush", UNITE_TYPE_TONGHUASHUN, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}},
        {"super bomb", UNITE_TYPE_SUPERBOMB, {1, 14, 27, 40, 55, 68}, {2, 15, 28, 41, 56, 69}},
        {"four jokers", UNITE_TYPE_4KING, {52, 106, 53, 107}, {160, 214, 161, 215}},
        {"catch-all", UNITE_TYPE_BUG, {1, 20}, {2, 21}},
    };
    return kSamples;
}

_tagUNITE_TYPE readAs(SelectionTable& table, const std::vector<int>& cards, unsigned mask) {
    _tagCARD_UNITE list{};
    table.GetUniteDetails(0, cards.data(), static_cast<int>(cards.size()), list, mask);
    return list.unites[0];
}

// The fold of every reading of a selection (catch-all included) against a unit of each type.
void BM_GetBestUnitType(benchmark::State& state) {
    const TypeSample& sample = samples()[state.range(0)];
    state.SetLabel(sample.name);
    SelectionTable table;
    const _tagUNITE_TYPE toBeat = readAs(table, sample.low, static_cast<unsigned>(sample.type));
    _tagCARD_UNITE readings{};
    table.GetUniteDetails(0, sample.high.data(), static_cast<int>(sample.high.size()), readings,
                          kAllTypes);
    _tagCARD_UNITE list{};
    for (auto _ : state) {
        list.count = readings.count;
        std::copy(readings.unites, readings.unites + readings.count, list.unites);
        benchmark::DoNotOptimize(table.GetBestUnitType(toBeat, list));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetBestUnitType)->DenseRange(0, 12);

// The length or size a finder is asked for: five for straights, runs of two, bombs of any size.
int runSize(int type) {
    switch (type) {
        case UNITE_TYPE_ABT_SINGLE:
        case UNITE_TYPE_TONGHUASHUN:
            return 5;
        case UNITE_TYPE_ABT_COUPLE:
        case UNITE_TYPE_ABT_THREE:
        case UNITE_TYPE_ABT_THREE_COUPLE:
            return 2;
        default:
            return 0;
    }
}

// The hint search: the smallest unit of the type in a dealt hand of 41 cards that beats a unit.
void BM_HintSearch(benchmark::State& state) {
    const TypeSample& sample = samples()[state.range(0)];
    state.SetLabel(sample.name);
    SelectionTable table;
    const _tagUNITE_TYPE toBeat = readAs(table, sample.low, static_cast<unsigned>(sample.type));
    const std::vector<std::vector<int>> hands = randomHands(41);
    size_t h = 0;
    for (auto _ : state) {
        const std::vector<int>& hand = hands[h++ % kHands];
        _tagUNITE_TYPE unit = toBeat;
        const bool found = rules_test::FindOfType(table, sample.type, hand.data(), SK_HAND_SLOTS,
                                                  unit, runSize(sample.type));
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(unit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HintSearch)->DenseRange(0, 11);

}  // namespace
