/*
 * Draws come from lrand48 right after a reseed from the clock, so calls with the same clock value
 * and arguments repeat their result.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/rules/Qop.h"
#include "platform/base/Clock.h"

namespace {

void reseed(int64_t offset) {
    srand48(static_cast<long>(platform::Clock::time() + offset));
}

}  // namespace

int QopGetRandomBetween(int n) {
    reseed(0);
    if (n <= 0) return 0;
    return static_cast<int>(lrand48() % n);
}

int QopGetRandomBetweenEx(int a, int b) {
    if (a == b) return b;
    reseed(0);
    // The bounds may come in either order; 64 bits hold the span even when it covers the whole int
    // range.
    const int64_t low = std::min(a, b);
    const int64_t span = static_cast<int64_t>(std::max(a, b)) - low + 1;
    return static_cast<int>(low + lrand48() % span);
}

bool QopInitializeDice(int& first, int& second, int chair) {
    // The chair shifts the seed, so chairs rolling at the same clock value start from different
    // seeds.
    reseed(static_cast<int64_t>(chair) * 1000);
    first = static_cast<int>(lrand48() % 6) + 1;
    second = static_cast<int>(lrand48() % 6) + 1;
    return true;
}
