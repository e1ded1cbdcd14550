/*
 * Answers time queries from the system clock or from a stored moment that stands still until
 * advanced. The readings of the present all go through microseconds(), so one switch under one
 * mutex governs them.
 */
#include "platform/base/Clock.h"

#include <sys/time.h>

#include <cmath>
#include <mutex>

namespace platform {

namespace {

std::mutex clockMutex;
bool fixed = false;
int64_t fixedMicros = 0;  // since the epoch

}  // namespace

WallTime Clock::now() {
    // One reading supplies both fields, so they belong to the same instant: 1500000 becomes 1
    // second and 500000 micros.
    int64_t micros = microseconds();
    WallTime t;
    t.seconds = micros / 1000000;
    t.micros = static_cast<int32_t>(micros % 1000000);
    return t;
}

int64_t Clock::microseconds() {
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        if (fixed) return fixedMicros;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

std::tm Clock::localTime(int64_t seconds) {
    time_t t = static_cast<time_t>(seconds);
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

void Clock::setFixed(int64_t seconds, int32_t micros) {
    std::lock_guard<std::mutex> lock(clockMutex);
    fixed = true;
    fixedMicros = seconds * 1000000 + micros;
}

void Clock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(clockMutex);
    // Rounds to the nearest microsecond. While the system clock is in use this changes only the
    // stored moment, which setFixed overwrites.
    fixedMicros += static_cast<int64_t>(std::llround(seconds * 1e6));
}

void Clock::useSystem() {
    std::lock_guard<std::mutex> lock(clockMutex);
    fixed = false;
}

bool Clock::isFixed() {
    std::lock_guard<std::mutex> lock(clockMutex);
    return fixed;
}

}  // namespace platform
