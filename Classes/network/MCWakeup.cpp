/*
 * An eventfd counter carries the wake-up: a signal adds one, which makes the descriptor readable,
 * and a wait polls it and then empties it.
 */
#include "Classes/network/MCWakeup.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

MCWakeup::MCWakeup() : descriptor_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

MCWakeup::~MCWakeup() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void MCWakeup::signal() {
    if (descriptor_ < 0) return;
    uint64_t one = 1;
    // Only a counter at its ceiling refuses the write, and that one is readable already.
    [[maybe_unused]] ssize_t written = ::write(descriptor_, &one, sizeof one);
}

void MCWakeup::clear() {
    if (descriptor_ < 0) return;
    uint64_t count;
    // One read returns the whole counter and sets it to zero, so three signals need one clear;
    // with none pending the non-blocking read returns at once.
    [[maybe_unused]] ssize_t read = ::read(descriptor_, &count, sizeof count);
}

void MCWakeup::wait(int milliseconds) {
    if (descriptor_ < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    pollfd watched{descriptor_, POLLIN, 0};
    if (::poll(&watched, 1, milliseconds) > 0) clear();
}
