#pragma once

#include "platform/engine/Director.h"

#include <chrono>
#include <functional>
#include <thread>

namespace peers {

// How long the main thread rests between two polled frames by default: a poll interval,
// not a wait for any outcome.
constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr double kDeadline = 10.0;  // seconds of real time an awaited outcome may take

// Runs frames of zero length (the virtual clock stands still) until done() holds or the real
// deadline passes; false on the deadline. Main thread only.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = kDeadline,
                      std::chrono::microseconds pollInterval = kPollInterval) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        engine::Director::shared().step(0);
        if (pollInterval.count() > 0) std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

}  // namespace peers
