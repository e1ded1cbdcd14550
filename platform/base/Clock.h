#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// A moment of the wall clock, as gettimeofday gives it.
struct WallTime {
    int64_t seconds = 0;  // since the epoch
    int32_t micros = 0;   // 0..999999
};

// The one seam for every read of the wall clock (time, gettimeofday, localtime). The host
// reads the system clock; a test fixes the clock and steps it, so that anything seeded or
// stamped from the time is reproducible.
//
// Safe to call from any thread.
class Clock {
public:
    static WallTime now();
    static int64_t time() { return now().seconds; }      // like time(nullptr)
    static int64_t microseconds();                       // now, in microseconds since the epoch
    static std::tm localTime(int64_t seconds);           // like localtime_r
    static std::tm localTime() { return localTime(time()); }

    // Tests: the clock stands at the given moment and moves only when advanced.
    static void setFixed(int64_t seconds, int32_t micros = 0);
    static void advance(double seconds);
    // Back to the system clock.
    static void useSystem();
    static bool isFixed();
};

}  // namespace platform
