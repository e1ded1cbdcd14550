#pragma once

#include <functional>

namespace peers {

// What the stand-in programs' mains share: once the peer is up, waits (checking every
// `checkMs`) until it stops on its own or the program is interrupted (SIGINT, SIGTERM).
// The caller stops the peer afterwards.
void waitWhileRunning(const std::function<bool()>& running, int checkMs);

}  // namespace peers
