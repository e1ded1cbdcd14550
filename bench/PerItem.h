#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace quib::bench {

// Times `work` once an iteration, each iteration first showing the next of `items` (in turn, not
// timed); reports the median and the worst iteration in microseconds beside the mean.
template <class Items, class Show, class Work>
void timeEachItem(benchmark::State& state, const Items& items, Show show, Work work) {
    std::vector<double> micros;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show(items[next++ % items.size()]);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        work();
        micros.push_back(std::chrono::duration<double, std::micro>(
                             std::chrono::steady_clock::now() - start)
                             .count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
}

}  // namespace quib::bench
