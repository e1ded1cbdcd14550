// The one send path over a real connection: what the request object sends is what a peer on
// loopback receives, with the session the connection returned and the waited flag.
#include <gtest/gtest.h>

#include "Classes/network/MCClientImpl.h"
#include "platform/engine/Director.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Peer.h"
#include "tests/peers/TestSettings.h"

namespace {

using frameworkfakes::FakeLayer;

// Turns the connected event into a flag the test can wait on; other requests that reach it are
// ignored, so it never answers the peer.
struct SilentNotify : mc::MCClientNotify {
    void onDataReceived(mc::MCClient*, _tagCONTEXT_HEAD*, REQUEST* request) override {
        if (request->nRequestID == mc::kEventConnected) connected = true;
    }
    bool connected = false;
};

TEST(SendPathTest, RequestsArriveWithTheirSessionBodyAndWaitedFlag) {
    ASSERT_TRUE(peers::loadTestSettings());
    engine::Director::shared().reset();
    frameworkfakes::TableFixtureBase table;
    table.seatFive();
    peers::Peer peer;
    ASSERT_TRUE(peer.start());
    SilentNotify notify;
    mc::MCClient* client = mc::MCClientFactory::createClient("127.0.0.1", peer.portText().c_str(),
                                                             &notify);
    auto* impl = static_cast<MCClientImpl*>(client);
    // The extra reference keeps impl readable after the request object is gone. When the count
    // falls back to 1, only this test still holds the client, and release() gives up that last
    // reference.
    impl->retain();
    {
        // Declared before the request because locals are destroyed in reverse order: the layer
        // outlives the request that points to it.
        FakeLayer layer;
        CMyRequest request(client);
        request.setTableLayer(&layer);
        ASSERT_TRUE(peers::pumpUntil([&] { return notify.connected; }));

        request.GC_StartGameEx();  // waited
        request.GC_SendGamePulse();
        ASSERT_TRUE(peers::pumpUntil([&] { return peer.receivedCount() == 2; }));
        auto received = peer.received();
        EXPECT_EQ(received[0].requestId, 201165);
        EXPECT_TRUE(received[0].needEcho);
        EXPECT_EQ(received[0].session, table.app->GetResponse()->getSession());
        EXPECT_EQ(received[0].payload.size(), 32u);
        // 501 is 0x01F5, sent low byte first as F5 01 00 00. The explicit length 4 is needed
        // because the string would otherwise end at the first zero byte.
        EXPECT_EQ(received[0].payload.substr(0, 4), std::string("\xF5\x01\0\0", 4));  // user 501
        EXPECT_EQ(received[1].requestId, 201020);
        EXPECT_FALSE(received[1].needEcho);
        EXPECT_EQ(received[1].session, received[0].session + 1);
        // Two requests went out but there is a single entry, so the unwaited pulse armed nothing.
        EXPECT_EQ(layer.calls, std::vector<std::string>{"arm 20"});
    }
    ASSERT_TRUE(peers::pumpUntil([impl] { return impl->referenceCount() == 1; }));
    impl->release();
}

}  // namespace
