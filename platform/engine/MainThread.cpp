/*
 * Remembers one thread by its hashed id in an atomic, without a lock, and checks callers against
 * it.
 */
#include "platform/engine/MainThread.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/base/Log.h"

namespace engine {

namespace {

std::atomic<size_t> mainThread{0};

size_t currentThread() {
    // The low bit keeps the id from being zero, which means unclaimed.
    return std::hash<std::thread::id>()(std::this_thread::get_id()) | 1;
}

}  // namespace

void assertMainThread(const char* caller) {
    size_t self = currentThread();
    size_t expected = 0;
    // A failed exchange puts the stored id into expected, so the second test accepts the owner.
    if (mainThread.compare_exchange_strong(expected, self) || expected == self) return;
    platform::log("%s: called off the main thread; hand the work to the main thread instead",
                  caller);
    std::abort();
}

}  // namespace engine
