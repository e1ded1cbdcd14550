/*
 * Keeps one process-wide pointer, null until install, and never deletes it.
 */
#include "common/SessionHall.h"

namespace {
SessionHall* installed = nullptr;
}

SessionHall* SessionHall::shared() {
    return installed;
}

void SessionHall::install(SessionHall* hall) {
    installed = hall;
}
