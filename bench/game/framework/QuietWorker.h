#pragma once

#include <benchmark/benchmark.h>

#include "Classes/network/MCAsyncNobTask.h"
#include "platform/base/Log.h"

// For the length of a benchmark run: no log lines, and the network worker's select time-out
// and idle sleep (ms) taken from two of the run's arguments; the library's own afterwards.
class QuietWorker {
public:
    QuietWorker(const benchmark::State& state, int selectArgument, int sleepArgument) {
        platform::setLogSink([](const char*) {});
        MCAsyncNobTask::Tuning tuning;
        tuning.selectTimeoutMs = static_cast<int>(state.range(selectArgument));
        tuning.idleSleepMs = static_cast<int>(state.range(sleepArgument));
        MCAsyncNobTask::setTuning(tuning);
    }
    ~QuietWorker() {
        MCAsyncNobTask::setTuning({});
        platform::setLogSink(nullptr);
    }
    QuietWorker(const QuietWorker&) = delete;
    QuietWorker& operator=(const QuietWorker&) = delete;
};
