/*
 * Keeps one process-wide pointer, null until install, and never deletes it.
 */
#include "common/SessionCore.h"

namespace {
SessionCore* installed = nullptr;
}

SessionCore* SessionCore::shared() {
    return installed;
}

void SessionCore::install(SessionCore* core) {
    installed = core;
}
