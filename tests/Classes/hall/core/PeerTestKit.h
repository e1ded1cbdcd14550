#pragma once

// What the end-to-end tests share: a listener for a connection of the test's own, and the
// release of a connection once the network worker has let go of it.

#include "Classes/network/MCClientImpl.h"
#include "tests/peers/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hallfakes {

struct IdListener : mc::MCClientNotify {
    std::vector<int> ids;
    void onDataReceived(mc::MCClient*, _tagCONTEXT_HEAD*, REQUEST* request) override {
        ids.push_back(request->nRequestID);
    }
    bool has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// Until the worker has let go of a destroyed connection, then the test's reference.
inline void releaseWhenFreed(MCClientImpl* client) {
    EXPECT_TRUE(peers::pumpUntil([client] { return client->referenceCount() == 1; }));
    client->release();
}

inline void destroyAndWait(mc::MCClient* client) {
    auto* impl = static_cast<MCClientImpl*>(client);
    impl->retain();
    client->destroy();
    releaseWhenFreed(impl);
}

}  // namespace hallfakes
