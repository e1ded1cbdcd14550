// The safe box at the table: from the menu bar's button to the box deposit shown in the
// (fake) safe-box plane, against game_peer on loopback. Frames run back to back, so the figure
// is the library's own latency; with the worker's own waits (10 ms select, 100 ms idle sleep)
// it is mostly those waits, the run with 1 and 1 shows what the round trip itself costs.
// Median and worst in counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/game/framework/QuietWorker.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/MoneyTable.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kNoRest = std::chrono::microseconds(0);

// Arguments: the worker's select time-out and idle sleep (ms).
void SafeBoxRoundTrip(benchmark::State& state) {
    QuietWorker worker(state, 0, 1);
    peers::loadTestSettings();
    engine::Director::shared().reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    auto peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                          {"--seconds", "600", "--box", "50000"});
    if (!peer) {
        state.SkipWithError("game_peer did not start");
        return;
    }
    std::vector<double> micros;
    {
        moneytable::MoneyTable table(peer->portText(), scene);
        bool entered = peers::pumpUntil([&] { return table.table->entered; }, 10, kNoRest);
        for (auto _ : state) {
            if (!entered) {
                state.SkipWithError("the table did not enter");
                break;
            }
            auto start = Clock::now();
            table.table->menuMoneyBoxCallback(nullptr);
            peers::pumpUntil([&] { return table.plane() && table.plane()->boxDepositsShown > 0; },
                             10, kNoRest);
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            table.table->removeChildByTag(BaseGame::kMoneyBoxTag);
        }
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["worst_us"] = micros.back();
    }
    engine::Director::shared().reset();
}
BENCHMARK(SafeBoxRoundTrip)
    ->Args({10, 100})
    ->Args({1, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
