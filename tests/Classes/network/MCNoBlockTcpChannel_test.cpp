// The worker and its channels, seen through a real pump: codes, chunks, writes and deadlines.
#include "tests/Classes/network/NetworkTestKit.h"
#include "tests/peers/Peer.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using nettest::BareChannel;
using nettest::pumpUntil;

// Books itself again after every tick, so once started the traffic has no end of its own.
void tickForever(peers::Conversation& conversation) {
    conversation.notify(100, "tick");
    conversation.after(0.001, tickForever);
}

using ChannelTest = nettest::NetworkTest;

TEST_F(ChannelTest, FailuresCarryTheirCodes) {
    struct Case {
        const char* name;
        std::function<void(peers::Conversation&)> onFirstFrame;
        int code;
    };
    // The peer acts only on the client's first frame, so each failure strikes a connection that is
    // already established and has carried data.
    const Case cases[] = {
        {"closed by the peer", [](peers::Conversation& c) { c.close(); },
         MMCcpChannel::kClosedByPeer},
        {"reset by the peer", [](peers::Conversation& c) { c.reset(); }, MMCcpChannel::kError},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        peers::Script script;
        script.onMessage = [&test](peers::Conversation& c, const peers::PeerMessage&) {
            test.onFirstFrame(c);
        };
        peers::Peer peer(script);
        ASSERT_TRUE(peer.start());
        // Declared after the peer, so it is destroyed first and the channel is removed while the
        // peer still exists.
        BareChannel channel("127.0.0.1", peer.portText());
        ASSERT_TRUE(pumpUntil([&] { return channel.recorder.connected; }));
        channel.send(peers::Conversation::encode(100, 1, nullptr));
        ASSERT_TRUE(pumpUntil([&] { return !channel.recorder.codes.empty(); }));
        // Comparing the whole vector also rules out a second code reported for the same failure.
        EXPECT_EQ(channel.recorder.codes, std::vector<int>({test.code}));
    }
}

TEST_F(ChannelTest, ConnectsThatCannotStartFailWithAnError) {
    const std::pair<const char*, std::string> targets[] = {
        {"127.0.0.1", nettest::refusedPort()},  // refused
        {"127.0.0.1", "no-such-service"},       // does not resolve
    };
    for (const auto& [host, port] : targets) {
        SCOPED_TRACE(port);
        // Construction only posts the connect; even a target that fails at once reports it through
        // the pump, as an exception event.
        BareChannel channel(host, port);
        ASSERT_TRUE(pumpUntil([&] { return !channel.recorder.codes.empty(); }));
        EXPECT_FALSE(channel.recorder.connected);
        EXPECT_EQ(channel.recorder.codes, std::vector<int>({MMCcpChannel::kError}));
    }
}

TEST_F(ChannelTest, ConnectTimeOutIsADeadlineEvenWhileOtherChannelsAreBusy) {
    // Set before any channel exists, so the connect below runs under the short limit; the
    // fixture's TearDown puts the default tuning back.
    MCAsyncNobTask::Tuning tuning;
    tuning.connectTimeoutMs = 400;
    MCAsyncNobTask::setTuning(tuning);
    // A chatty neighbour keeps select from ever timing out.
    peers::Script chatty;
    chatty.onAccept = [](peers::Conversation& c) { tickForever(c); };
    peers::Peer peer(chatty);
    ASSERT_TRUE(peer.start());
    BareChannel neighbour("127.0.0.1", peer.portText());
    // More than five chunks prove that the ticks are flowing before the timed connect begins.
    ASSERT_TRUE(pumpUntil([&] { return neighbour.recorder.chunks.size() > 5; }));

    nettest::BlackHole hole;
    auto start = std::chrono::steady_clock::now();
    BareChannel channel("127.0.0.1", hole.port());
    // Pumping may go on for 5 seconds, longer than the 3 accepted below, so a late failure is
    // still measured and shows as a wrong time.
    ASSERT_TRUE(pumpUntil([&] { return !channel.recorder.codes.empty(); }, 5.0));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(channel.recorder.codes, std::vector<int>({MMCcpChannel::kError}));
    // The lower bound is the 400 ms set above: a failure before it would be something other than
    // the deadline, such as a refusal.
    EXPECT_GE(waited, 0.4);
    EXPECT_LT(waited, 3.0);
}

// With waits of a minute the worker answers within the deadline only if the connect ends its
// idle sleep and the pushed frame ends its select.
TEST_F(ChannelTest, PostedWorkEndsTheWorkersSleepAndSelectAtOnce) {
    MCAsyncNobTask::Tuning tuning;
    tuning.selectTimeoutMs = 60000;
    tuning.idleSleepMs = 60000;
    MCAsyncNobTask::setTuning(tuning);
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    BareChannel channel("127.0.0.1", peer.portText());
    ASSERT_TRUE(pumpUntil([&] { return channel.recorder.connected; }, 5.0));
    // Three rounds, because after each answer the worker can go back to waiting, and the next
    // frame has to wake it again.
    for (int session = 1; session <= 3; ++session) {
        SCOPED_TRACE(session);
        // The echo is recognised by growth, since received() joins everything heard so far,
        // earlier rounds included.
        size_t before = channel.recorder.received().size();
        channel.send(peers::Conversation::encode(100, session, nullptr));
        ASSERT_TRUE(pumpUntil([&] { return channel.recorder.received().size() > before; }, 5.0));
    }
}

TEST_F(ChannelTest, ReceivedBytesComeInOrderInChunksOfAtMost2047) {
    const std::string sent = nettest::pattern(20000);
    peers::Script script;
    script.onAccept = [&sent](peers::Conversation& c) { c.sendRaw(sent); };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    // Two channels receive the same bytes side by side, so data mixed up between them would break
    // the comparison with sent.
    BareChannel first("127.0.0.1", peer.portText());
    BareChannel second("127.0.0.1", peer.portText());
    ASSERT_TRUE(pumpUntil([&] {
        return first.recorder.received().size() == sent.size() &&
               second.recorder.received().size() == sent.size();
    }));
    for (BareChannel* channel : {&first, &second}) {
        const auto& chunks = channel->recorder.chunks;
        EXPECT_EQ(channel->recorder.received(), sent);
        // Rounded-up division: 20000 bytes need (20000 + 2046) / 2047 = 10 chunks at the least.
        // More are fine, as a read may return less than a full chunk.
        EXPECT_GE(chunks.size(), (sent.size() + 2046) / 2047);
        for (size_t i = 0; i < chunks.size(); ++i) {
            EXPECT_LE(chunks[i].bytes.size(), 2047u);
            if (i > 0) {
                EXPECT_GE(chunks[i].frame, chunks[i - 1].frame);
            }
        }
    }
}

TEST_F(ChannelTest, ABlockedFrameCompletesInOrderBeforeItCountsAsSent) {
    peers::PeerOptions options;
    // A small receive buffer and a peer that takes at most 16 KiB a turn make the 1 MiB frame
    // drain over at least 64 turns, so the client has to resume a partly written frame many times.
    options.receiveBuffer = 4096;
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) { c.setReadPerTurn(16 * 1024); };
    peers::Peer slow(script, options);
    ASSERT_TRUE(slow.start());
    BareChannel channel("127.0.0.1", slow.portText());
    ASSERT_TRUE(pumpUntil([&] { return channel.recorder.connected; }));

    const std::string payload = nettest::pattern(1 << 20);
    const std::string frame = peers::Conversation::encode(101, 1, &payload);
    channel.send(frame);
    // Queued while the large frame is still on its way; a worker that started it early would put
    // its bytes in the middle of the first frame.
    channel.send(peers::Conversation::encode(102, 2, nullptr));
    ASSERT_TRUE(pumpUntil([&] { return slow.receivedCount() == 2; }, 30.0));
    auto received = slow.received();
    EXPECT_EQ(received[0].requestId, 101);
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print both payloads, a MiB
    // each.
    EXPECT_TRUE(received[0].payload == payload);
    EXPECT_EQ(received[1].requestId, 102);
    // onDataSent comes once per frame, not once per partial write, so the count stops at two
    // however many writes the first frame took.
    ASSERT_TRUE(pumpUntil([&] { return channel.recorder.sentFrames.size() == 2; }));
    EXPECT_TRUE(channel.recorder.codes.empty());
}

TEST_F(ChannelTest, APeerCloseIsNoticedWhileAWriteIsBlocked) {
    // Must precede the channel, as the size applies to sockets made afterwards.
    useSmallSendBuffers();
    peers::PeerOptions options;
    options.receiveBuffer = 4096;
    peers::Script script;
    // With nobody reading, the peer's buffer and the client's small send buffer fill up, and the 1
    // MiB frame cannot complete.
    script.onAccept = [](peers::Conversation& c) { c.setReading(false); };
    peers::Peer peer(script, options);
    ASSERT_TRUE(peer.start());
    BareChannel channel("127.0.0.1", peer.portText());
    ASSERT_TRUE(pumpUntil([&] { return channel.recorder.connected; }));
    const std::string payload = nettest::pattern(1 << 20);
    channel.send(peers::Conversation::encode(101, 1, &payload));
    channel.send(peers::Conversation::encode(102, 2, nullptr));
    // The peer stops sending but keeps its socket: only a reading client can tell.
    ASSERT_TRUE(pumpUntil([&] { return peer.accepted() == 1; }));
    peer.forEach([](peers::Conversation& c) { c.shutdownWrite(); });
    ASSERT_TRUE(pumpUntil([&] { return !channel.recorder.codes.empty(); }));
    EXPECT_EQ(channel.recorder.codes, std::vector<int>({MMCcpChannel::kClosedByPeer}));
    // The first frame never got out whole and the second waited behind it, so neither may be
    // reported as sent.
    EXPECT_TRUE(channel.recorder.sentFrames.empty());
}

TEST_F(ChannelTest, RemovingAnUnknownChannelDoesNothing) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    BareChannel channel("127.0.0.1", peer.portText());
    ASSERT_TRUE(pumpUntil([&] { return channel.recorder.connected; }));
    // Ids are handed out in rising order, so one 1000 above this channel's belongs to no channel
    // here.
    MCAsyncNobTask::getSharedAsyncNobTask()->removeChannelAsync(channel.id() + 1000);
    // An echo after the stray removal shows that the worker still serves the real channel.
    channel.send(peers::Conversation::encode(103, 1, nullptr));
    ASSERT_TRUE(pumpUntil([&] { return !channel.recorder.chunks.empty(); }));
    EXPECT_FALSE(channel.recorder.removed);
    EXPECT_TRUE(channel.recorder.codes.empty());
}

TEST_F(ChannelTest, ChannelIdsAreNeverReused) {
    std::string port = nettest::refusedPort();
    // Starting from 0 also requires the first id to be positive.
    int previous = 0;
    for (int i = 0; i < 3; ++i) {
        // Each turn's channel is removed and its pump detached before the next is made, so an id
        // given back for reuse would show up here as one that fails to rise.
        BareChannel channel("127.0.0.1", port);
        EXPECT_GT(channel.id(), previous);
        previous = channel.id();
    }
}

}  // namespace
