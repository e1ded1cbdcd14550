/*
 * Keeps one process-wide maker: a later install replaces it, null removes it.
 */
#include "common/session/PayWrap.h"

namespace {
PayWrap::Maker installedMaker = nullptr;
}

PayWrap* PayWrap::create() {
    return installedMaker ? installedMaker() : nullptr;
}

void PayWrap::installMaker(Maker maker) {
    installedMaker = maker;
}
