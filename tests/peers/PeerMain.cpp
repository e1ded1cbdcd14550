/*
 * Lets a signal handler do no more than set a flag, which the waiting loop checks between sleeps
 * together with the caller's own condition.
 */
#include "tests/peers/PeerMain.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace peers {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) {
    interrupted = 1;
}

}  // namespace

void waitWhileRunning(const std::function<bool()>& running, int checkMs) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!interrupted && running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(checkMs));
    }
}

}  // namespace peers
