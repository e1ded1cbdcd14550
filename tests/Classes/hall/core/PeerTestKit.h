#pragma once

// What the end-to-end tests share: a listener for a connection of the test's own, and the
// release of a connection once the network worker has let go of it.

#include "Classes/network/MCClientImpl.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/peers/Frames.h"
#include "tests/peers/hall/HallPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// The stand-in hall of the standard world naming the given game server, and the stored list
// that leads to it; null when it cannot listen.
inline std::unique_ptr<peers::HallPeer> startHallPeer(int gamePort, FakeStorage& storage) {
    peers::HallPeerOptions options;
    options.gamePort = gamePort;
    auto peer = std::make_unique<peers::HallPeer>(peers::HallWorld::standard(), options);
    if (!peer->start()) return nullptr;
    storage.hall = {"127.0.0.1", peer->hallBasePort(), 6};
    return peer;
}

}  // namespace hallfakes
