// The table engine: a deal, a temporary table for a selection check, and whole hands played
// by the test driver, for BieSan and BieLiu rooms.

#include <benchmark/benchmark.h>

#include "game/rules/GameTable.h"
#include "platform/base/Clock.h"
#include "tests/game/rules/HandDriver.h"
#include "tests/game/rules/RandomDriver.h"

namespace {

constexpr unsigned kRooms[] = {0x0, 0x10};  // BieSan, BieLiu

const char* roomName(unsigned room) {
    return room ? "BieLiu" : "BieSan";
}

void BM_StartDeal(benchmark::State& state) {
    const unsigned room = kRooms[state.range(0)];
    auto table = rules_test::NewGameTable(room);
    for (auto _ : state) {
        table->ResetMembers(0);
        benchmark::DoNotOptimize(table->StartDeal());
    }
    state.SetLabel(roomName(room));
}
BENCHMARK(BM_StartDeal)->DenseRange(0, 1);

// What the table scene does for every selection check: a table on the stack, built for the
// room, classifying the selection and dropped.
void BM_TemporaryTable(benchmark::State& state) {
    const unsigned room = kRooms[state.range(0)];
    int selection[SK_HAND_SLOTS];
    QopInitChairCards(selection, SK_HAND_SLOTS);
    selection[0] = 5;  // three sevens and a small joker
    selection[1] = 59;
    selection[2] = 113;
    selection[3] = 52;
    for (auto _ : state) {
        CGameTable table(-1, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4, 2, 3, 0,
                         1, SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue, SK_GetCardScore,
                         SK_GetCardPRI, SK_GetIndexPRI);
        table.SetRoomOptions(room);
        table.CreateGameRuleManager();
        _tagCARD_UNITE list{};
        benchmark::DoNotOptimize(
            table.GetUniteDetails(0, selection, SK_HAND_SLOTS, list, 1, UNITE_TYPE_COUPLE));
        benchmark::DoNotOptimize(list.count);
    }
    state.SetLabel(roomName(room));
}
BENCHMARK(BM_TemporaryTable)->DenseRange(0, 1);

// One follow check on a dealt table: the table reads three sevens and a small joker and
// compares them with a standing unit of four fives.
void BM_FollowCheck(benchmark::State& state) {
    const unsigned room = kRooms[state.range(0)];
    auto table = rules_test::NewGameTable(room);
    platform::Clock::setFixed(1700000000, 0);
    table->StartDeal();
    platform::Clock::useSystem();
    const int fives[] = {3, 16, 57, 70};
    const int sevens[] = {5, 59, 113, 52};
    _tagCARD_UNITE standing{};
    table->GetUniteDetails(0, fives, 4, standing, 1, UNITE_TYPE_COUPLE);
    _tagCARD_UNITE list{};
    for (auto _ : state) {
        list.count = 0;
        benchmark::DoNotOptimize(table->GetUniteDetails(0, sevens, 4, list, 0, UNITE_TYPE_COUPLE));
        benchmark::DoNotOptimize(table->CompareCards(standing.unites[0], list.unites[0]));
    }
    state.SetLabel(roomName(room));
}
BENCHMARK(BM_FollowCheck)->DenseRange(0, 1);

void BM_WholeHand(benchmark::State& state) {
    const unsigned room = kRooms[state.range(0)];
    auto table = rules_test::NewGameTable(room);
    int64_t second = 1700000000;
    int64_t throws = 0;
    for (auto _ : state) {
        platform::Clock::setFixed(second++, 0);
        rules_test::HandStyle style;
        style.declaration = 1 + static_cast<int>(second % 2);
        rules_test::HandLog log = rules_test::HandDriver(*table).Play(style);
        throws += log.throws;
        table->ResetMembers(0);
    }
    platform::Clock::useSystem();
    state.counters["throws/hand"] =
        benchmark::Counter(static_cast<double>(throws) / static_cast<double>(state.iterations()));
    state.SetLabel(roomName(room));
}
BENCHMARK(BM_WholeHand)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Whole hands of random legal play: the deal, the exchanges, the call, the declaration, then at
// each turn a uniform pick among the legal units (and the pass when following), every candidate
// checked by the table.
void BM_RandomHands(benchmark::State& state) {
    const unsigned room = kRooms[state.range(0)];
    auto table = rules_test::NewGameTable(room);
    rules_test::RandomDriver driver(*table, 0x5eed);
    int64_t second = 1700000000;
    int64_t hands = 0;
    int64_t steps = 0;
    int64_t checks = 0;
    for (auto _ : state) {
        platform::Clock::setFixed(second++, 0);
        const rules_test::RandomDriver::Result result = driver.Play();
        if (!result.finished || result.refused > 0) state.SkipWithError("a hand did not finish");
        steps += result.steps;
        checks += result.checks;
        ++hands;
        table->ResetMembers(0);
    }
    platform::Clock::useSystem();
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands),
                                                   benchmark::Counter::kIsRate);
    state.counters["steps/hand"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(hands));
    state.counters["checks/hand"] =
        benchmark::Counter(static_cast<double>(checks) / static_cast<double>(hands));
    state.SetLabel(roomName(room));
}
BENCHMARK(BM_RandomHands)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
