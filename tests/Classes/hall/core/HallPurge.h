#pragma once

// The end of a test (or a benchmark) that ran the hall over real connections: the core and
// the hall core are freed, and each of their connections is let go once the network worker
// has let go of it. Main thread only.

#include <vector>

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/network/MCClientImpl.h"
#include "tests/peers/Frames.h"

namespace hallfakes {

// False when a connection was still held by the worker at the deadline (it is let go then).
inline bool purgeCoreAndHall() {
    CoreImpl* core = CoreImpl::sharedCoreImpl();
    std::vector<MCClientImpl*> held;
    for (mc::MCClient* client : {core->hallClient(), core->roomClient()}) {
        if (client) held.push_back(static_cast<MCClientImpl*>(client));
    }
    for (MCClientImpl* client : held) client->retain();
    CoreImpl::purgeCoreImpl();
    HallCore::purgeHallCore();
    bool freed = true;
    for (MCClientImpl* client : held) {
        freed &= peers::pumpUntil([client] { return client->referenceCount() == 1; });
        client->release();
    }
    return freed;
}

}  // namespace hallfakes
