// Offline play: whole simulated hands per second on one core, per variant, and the computer
// player's time per turn (median and worst), from the request to its answer through the
// referee's table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "tools/simulation/Simulation.h"

namespace {

void BM_SimulatedHands(benchmark::State& state) {
    sim::SimulationOptions options;
    options.bieLiu = state.range(0) != 0;
    options.hands = 50;
    options.start = {1700000000, 0};
    int hands = 0;
    for (auto _ : state) {
        const sim::SimulationSummary summary = sim::RunSimulation(options);
        if (!summary.broken.empty()) state.SkipWithError(summary.broken.c_str());
        hands += summary.hands;
        options.start.seconds += 100000;  // new deals every round
    }
    state.counters["hands/s"] = benchmark::Counter(hands, benchmark::Counter::kIsRate);
    state.SetLabel(options.bieLiu ? "BieLiu" : "BieSan");
}
BENCHMARK(BM_SimulatedHands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TurnDecision(benchmark::State& state) {
    sim::SimulationOptions options;
    options.bieLiu = state.range(0) != 0;
    options.hands = 200;
    options.start = {1700000000, 0};
    std::vector<int64_t> turns;
    options.turnTimer = [&turns](int64_t nanos) { turns.push_back(nanos); };
    for (auto _ : state) {
        turns.clear();
        sim::RunSimulation(options);
    }
    std::sort(turns.begin(), turns.end());
    if (turns.empty()) return;
    state.counters["turns"] = static_cast<double>(turns.size());
    state.counters["median_us"] = turns[turns.size() / 2] / 1000.0;
    state.counters["p99_us"] = turns[turns.size() * 99 / 100] / 1000.0;
    state.counters["worst_us"] = turns.back() / 1000.0;
    state.SetLabel(options.bieLiu ? "BieLiu" : "BieSan");
}
BENCHMARK(BM_TurnDecision)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
