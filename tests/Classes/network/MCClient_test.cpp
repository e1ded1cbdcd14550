// Connections end to end: the worker, real loopback sockets, a stand-in peer and the pump,
// driven frame by frame on the main thread.
#include "common/config/Settings.h"
#include "platform/base/Log.h"
#include "platform/engine/FrameDriver.h"
#include "tests/Classes/network/NetworkTestKit.h"
#include "tests/peers/Peer.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using nettest::Client;
using nettest::pumpUntil;
using nettest::Recorder;

// The peers run in the same process, so the loopback address is enough and no outside network is
// needed.
constexpr const char* kHost = "127.0.0.1";

class ClientTest : public nettest::NetworkTest {
protected:
    // This searches the whole history, so it stays true after a later close. Tests that wait for a
    // second connection compare countOf(mc::kEventConnected) with 2 instead.
    static bool connected(const Recorder& recorder) { return recorder.has(mc::kEventConnected); }
};

TEST_F(ClientTest, EchoesRequestsWithSessionsOneTwoThree) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    // A refused request uses up no session number: the first accepted one below still gets 1.
    EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), -1) << "sent before connecting";
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));

    char text[] = "a packed record";
    // sizeof counts the terminating zero, so 16 bytes go out. The comparison below builds its
    // string with the same length, which shows that a zero byte inside a payload survives the
    // round trip.
    EXPECT_EQ(client->sendRequest(100, text, sizeof text, true), 1);
    EXPECT_EQ(client->sendRequest(101, nullptr, 0, false), 2);
    EXPECT_EQ(client->sendRequest(102, text, 1, false), 3);
    // The connected event is a delivery as well, at index 0. Three replies therefore make four
    // deliveries, and the replies start at index 1.
    ASSERT_TRUE(pumpUntil([&] { return recorder.deliveries.size() == 4; }));

    const auto& replies = recorder.deliveries;
    EXPECT_EQ(replies[1].requestId, 100);
    EXPECT_EQ(replies[1].session, 1);
    EXPECT_EQ(replies[1].payload, std::string(text, sizeof text));
    EXPECT_EQ(replies[2].requestId, 101);
    EXPECT_EQ(replies[2].session, 2);
    EXPECT_EQ(replies[2].payload, "");
    EXPECT_EQ(replies[3].session, 3);
    EXPECT_EQ(replies[3].payload, "a");
    auto received = peer.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_TRUE(received[0].needEcho);
    EXPECT_FALSE(received[1].hasPayload);
    EXPECT_FALSE(received[1].needEcho);
}

TEST_F(ClientTest, AConnectThatCannotSucceedReportsAnErrorAtOnce) {
    // One port fails when the connection is tried, the other cannot even be turned into a port
    // number. The listener must see the same single error for both.
    const std::string ports[] = {nettest::refusedPort(), "no-such-service"};
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        // The delivery time is compared with 0.0 below, so each port starts from a reset director.
        engine::Director::shared().reset();
        Recorder recorder;
        Client client(kHost, port, recorder);
        ASSERT_TRUE(pumpUntil([&] { return !recorder.deliveries.empty(); }));
        EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventError}));
        EXPECT_EQ(recorder.deliveries[0].time, 0.0) << "reported after a delay";
        EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), -1);
    }
}

// A host that never loaded its settings once connected with a zeroed key.
TEST_F(ClientTest, NoConnectionOpensWithoutAUsableCodecKey) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    const char* keys[] = {nullptr, "00ff00ff", "not hexadecimal at all, not even close",
                          "00000000000000000000000000000000ffff"};
    // The sink lambda captures nothing, so it can reach this vector only because the vector is
    // static.
    static std::vector<std::string> lines;
    platform::setLogSink([](const char* line) { lines.push_back(line); });
    for (const char* key : keys) {
        SCOPED_TRACE(key ? key : "no key");
        // Settings are shared by the whole process. Without the reset, the key of one round would
        // still be there in the next, and a null entry would not mean a missing setting.
        Settings::shared().reset();
        if (key) Settings::shared().set("codec_key", key);
        EXPECT_FALSE(zr::mobile_proxy::protobuf_codec::hasUsableKeySetting());
        // Cleared just before createClient, so that the line checked below was logged by that
        // call.
        lines.clear();
        Recorder recorder;
        EXPECT_EQ(mc::MCClientFactory::createClient(kHost, peer.portText().c_str(), &recorder),
                  nullptr);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("codec_key"), std::string::npos) << lines.back();
    }
    platform::setLogSink(nullptr);
    ASSERT_TRUE(peers::loadTestSettings());
    EXPECT_TRUE(zr::mobile_proxy::protobuf_codec::hasUsableKeySetting());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    // The client can learn of the connection before the peer has counted its accept, so both are
    // waited for. The exact count of 1 then shows that none of the refused keys led to a
    // connection.
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder) && peer.accepted() > 0; }));
    EXPECT_EQ(peer.accepted(), 1) << "only the keyed connection reached the peer";
}

TEST_F(ClientTest, APeerCloseGivesTheClosedEvent) {
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) { c.close(); };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    // An orderly close by the peer is reported as closed, not as an error, and from then on
    // requests are refused with -1.
    ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 2; }));
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventConnected, mc::kEventClosed}));
    EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), -1);
}

// Runs the virtual clock frame by frame from a reported failure until the next report, and
// returns when (in virtual seconds after the failure) each reconnection attempt started. While
// an attempt is out, frames of zero length wait for the worker, so its outcome lands at a
// known virtual time.
std::vector<double> attemptTimes(Client& client, Recorder& recorder, size_t reportsToWaitFor) {
    MCAsyncNobTask* worker = MCAsyncNobTask::getSharedAsyncNobTask();
    double start = nettest::virtualTime();
    // A change of the worker's last channel id is the sign that an attempt has started. It is read
    // before the first frame, so an attempt that starts in that very frame is still noticed.
    int lastChannel = worker->lastChannelId();
    std::vector<double> times;
    // The limit of 60 virtual seconds ends the loop if the expected report never comes. The
    // caller's check of the events then fails, and the test does not hang.
    while (recorder.events().size() < reportsToWaitFor && nettest::virtualTime() - start < 60) {
        engine::FrameDriver::frames(1);
        if (worker->lastChannelId() == lastChannel) continue;
        lastChannel = worker->lastChannelId();
        // Times count from the failure that started the run, not from the attempt before. The
        // caller subtracts neighbours to get the gaps.
        times.push_back(nettest::virtualTime() - start);
        // An attempt ends in one of two visible ways: the next one is scheduled, or the failure is
        // reported because none are left.
        bool settled = pumpUntil([&] {
            return client.impl()->attemptScheduled() ||
                   recorder.events().size() >= reportsToWaitFor;
        });
        EXPECT_TRUE(settled) << "attempt " << times.size() << " never ended";
        if (!settled) break;
    }
    return times;
}

TEST_F(ClientTest, ReconnectionWaitsZeroTwoAndFiveSecondsAndReportsOnlyTheLastFailure) {
    struct Case {
        int maxAttempts;
        std::vector<double> gaps;  // between the failure before and each attempt
    };
    const Case cases[] = {
        {3, {0, 2, 5}},
        {1, {0}},
        {5, {0, 2, 5, 5, 5}},  // beyond the delay table every attempt waits the last delay
    };
    const std::string port = nettest::refusedPort();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.maxAttempts);
        engine::Director::shared().reset();
        Recorder recorder;
        recorder.react = [&](mc::MCClient* client, const Recorder::Delivery& delivery) {
            // Only the first error asks for reconnection. Without the size check the final report
            // would start another round, and the events would never settle at two.
            if (delivery.requestId == mc::kEventError && recorder.events().size() == 1) {
                client->reconnection(test.maxAttempts);
                client->reconnection(1);  // an attempt is scheduled: changes nothing
            }
        };
        Client client(kHost, port, recorder);
        ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 1; }));

        std::vector<double> times = attemptTimes(client, recorder, 2);
        // However many attempts were allowed, there are two reports: the original failure and the
        // last attempt's. The failures in between stay silent.
        EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventError, mc::kEventError}));
        ASSERT_EQ(times.size(), test.gaps.size());
        double previous = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            // An attempt with no delay starts in the next frame.
            EXPECT_NEAR(times[i] - previous, test.gaps[i] + (i == 0 ? 1.0 / 60 : 0), 0.02)
                << "attempt " << i + 1;
            previous = times[i];
        }
    }
}

TEST_F(ClientTest, AnAttemptThatSucceedsConnectsAndStartsTheCountAgain) {
    peers::Peer peer;
    ASSERT_TRUE(peer.start());
    // The peer was started first so that its port is known. From here connections to that port are
    // refused until listenAgain.
    peer.refuse();
    Recorder recorder;
    recorder.reconnectAfterFailures(3);
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 1; }));
    engine::FrameDriver::frames(1);  // the first attempt, refused too
    // Once another attempt is scheduled, the refusal of the first has been handled. Only then may
    // the peer listen again, or the first attempt could succeed and the second would go untested.
    ASSERT_TRUE(pumpUntil([&] { return client.impl()->attemptScheduled(); }));
    ASSERT_TRUE(peer.listenAgain());
    // The second attempt waits 2 seconds, so 2.1 is enough to start it.
    engine::FrameDriver::advance(2.1);  // the second attempt
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));
    // The count starts again: the next failure is reported at once.
    ASSERT_TRUE(pumpUntil([&] { return peer.accepted() == 1; }));
    // The close comes only after the peer has accepted, as forEach needs a conversation to act on.
    peer.forEach([](peers::Conversation& c) { c.close(); });
    ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 3; }));
    EXPECT_EQ(recorder.events(),
              std::vector<int>({mc::kEventError, mc::kEventConnected, mc::kEventClosed}));
}

TEST_F(ClientTest, SessionsGoOnAcrossAReconnectionThatSucceeds) {
    peers::Script script = peers::echoScript();
    // The original handler is copied before it is replaced. The new one wraps the copy, while a
    // call through script.onMessage would reach the wrapper itself.
    auto echo = script.onMessage;
    script.onMessage = [echo](peers::Conversation& c, const peers::PeerMessage& message) {
        echo(c, message);
        // Only the first conversation is closed. The second must stay open to answer request 101.
        if (c.id() == 1) c.close();  // once the reply is out
    };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    recorder.reconnectAfterFailures(3);
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));
    EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), 1);
    ASSERT_TRUE(pumpUntil([&] { return recorder.countOf(mc::kEventConnected) == 2; }));
    // The number goes on from 1 to 2 although the channel is a new one: a lost connection does not
    // restart the sessions.
    EXPECT_EQ(client->sendRequest(101, nullptr, 0, false), 2);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(101); }));
    EXPECT_EQ(recorder.events(),
              std::vector<int>({mc::kEventConnected, mc::kEventClosed, mc::kEventConnected}));
    EXPECT_EQ(recorder.deliveries.back().session, 2);
}

TEST_F(ClientTest, AFrameCutShortByAFailureArrivesOnceAndWholeOnTheNextChannel) {
    // The first stream takes a few KiB and stops reading, and the client's socket buffers
    // little: the frame cannot leave the client whole before the stream dies.
    useSmallSendBuffers();
    peers::PeerOptions options;
    options.receiveBuffer = 4096;
    peers::Script script;
    // Only the first conversation stops reading. The one made by the reconnection reads normally
    // and can take the whole frame.
    script.onAccept = [](peers::Conversation& c) { c.setReading(c.id() != 1); };
    peers::Peer peer(script, options);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    recorder.reconnectAfterFailures(3);
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));

    std::string big = nettest::pattern(1 << 20);
    // One mebibyte is far more than the 4096-byte receive buffer and the small send buffers can
    // hold. Both requests are still accepted at once with sessions 1 and 2, because sending only
    // queues them.
    ASSERT_EQ(client->sendRequest(200, big.data(), static_cast<int>(big.size()), false), 1);
    ASSERT_EQ(client->sendRequest(201, nullptr, 0, false), 2);
    // Part of the big frame is on the first stream; then the stream dies.
    ASSERT_TRUE(pumpUntil([&] {
        // Unread bytes at the peer prove that the frame has begun to leave. Killing the stream
        // earlier would test only a frame that had not been started.
        size_t unread = 0;
        peer.with(1, [&unread](peers::Conversation& c) { unread = c.unreadBytes(); });
        return unread > 0;
    }));
    peer.with(1, [](peers::Conversation& c) { c.reset(); });
    ASSERT_TRUE(pumpUntil([&] { return peer.receivedCount() >= 2; }, 30.0));
    ASSERT_TRUE(pumpUntil([&] { return recorder.countOf(mc::kEventConnected) == 2; }));

    auto received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].requestId, 200);
    // Both frames arrive on conversation 2, in their old order and with their old sessions. The
    // cut frame is sent again from its first byte, since the new stream has seen none of it.
    EXPECT_EQ(received[0].conversation, 2);
    // The payloads are compared inside EXPECT_TRUE so that a failure does not print a mebibyte of
    // text.
    EXPECT_TRUE(received[0].payload == big) << "the big frame arrived damaged";
    EXPECT_EQ(received[1].requestId, 201);
    EXPECT_EQ(received[1].session, 2);
}

TEST_F(ClientTest, AHalfFrameOfAStreamThatDiedDoesNotPrefixTheNextStream) {
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) {
        if (c.id() == 1) {
            // The stream ends with a frame only partly sent. If those bytes were kept, the start
            // of the next stream would be read as the rest of frame 600, and 601 would be lost or
            // garbled.
            c.sendPart(600, 0, nettest::pattern(500), 100);
            c.close();
        } else {
            c.notify(601, "fresh");
        }
    };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    recorder.reconnectAfterFailures(3);
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(601); }));
    EXPECT_EQ(recorder.events(),
              std::vector<int>({mc::kEventConnected, mc::kEventClosed, mc::kEventConnected}));
    EXPECT_EQ(recorder.deliveries.back().payload, "fresh");
    EXPECT_FALSE(recorder.has(600));
}

TEST_F(ClientTest, ABrokenStreamIsReportedAfterTheFramesBeforeIt) {
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) {
        c.notify(700, "before");
        // The length 11 is given explicitly because the literal starts with zero bytes and would
        // otherwise make an empty string. Four bytes form the length 3, and seven more follow.
        c.sendRaw(std::string("\0\0\0\3garbage", 11));  // a frame length below 8
        c.notify(701, "after");
    };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 2; }));
    // A bad length ends the connection with an error, not a closed event. Frame 700 was complete
    // before it and is delivered, while 701 is lost because nothing after the bad length can be
    // framed.
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventConnected, mc::kEventError}));
    EXPECT_TRUE(recorder.has(700));
    EXPECT_FALSE(recorder.has(701));
    EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), -1);
}

TEST_F(ClientTest, AMebibyteFrameToASlowReaderArrivesByteForByte) {
    peers::PeerOptions options;
    options.receiveBuffer = 4096;
    peers::Script script = peers::echoScript();
    // At 16 KiB a turn the mebibyte takes at least 64 turns, so the client has to send it in many
    // partial writes.
    script.onAccept = [](peers::Conversation& c) { c.setReadPerTurn(16 * 1024); };
    peers::Peer peer(script, options);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));

    std::string big = nettest::pattern(1 << 20, 11);
    ASSERT_EQ(client->sendRequest(300, big.data(), static_cast<int>(big.size()), true), 1);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(300); }, 60.0));
    auto received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].payload == big);
    EXPECT_TRUE(recorder.deliveries.back().payload == big) << "the echo came back damaged";
    // A slow reader is not taken for a failure: there is no error and no reconnection, only the
    // first connected event.
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventConnected}));
}

void notifyForever(peers::Conversation& conversation) {
    conversation.notify(400, "news");
    // Each call schedules the next one a millisecond later, so messages keep coming while the
    // client is destroyed, and a delivery after that would show up in the count.
    conversation.after(0.001, notifyForever);
}

TEST_F(ClientTest, DestroyDeliversNothingFurther) {
    enum When { kBeforeConnected, kWhileReceiving, kInsideTheListener };
    for (When when : {kBeforeConnected, kWhileReceiving, kInsideTheListener}) {
        SCOPED_TRACE(when);
        engine::Director::shared().reset();
        peers::Script script;
        script.onAccept = [](peers::Conversation& c) { notifyForever(c); };
        peers::Peer peer(script);
        ASSERT_TRUE(peer.start());
        Recorder recorder;
        Client client(kHost, peer.portText(), recorder);
        // This is both the number of deliveries at the moment of destruction and, while it is 0,
        // the sign that destroy has not been called yet.
        size_t atDestroy = 0;
        if (when == kInsideTheListener) {
            recorder.react = [&](mc::MCClient* c, const Recorder::Delivery& delivery) {
                // The listener destroys the client on the first notice only. Any further delivery
                // would return here, yet it would still be recorded and fail the final comparison.
                if (delivery.requestId != 400 || atDestroy) return;
                c->destroy();
                atDestroy = recorder.deliveries.size();
            };
            ASSERT_TRUE(pumpUntil([&] { return atDestroy > 0; }));
        } else {
            if (when == kWhileReceiving) {
                ASSERT_TRUE(pumpUntil([&] { return recorder.countOf(400) > 3; }));
            }
            client.destroy();
            atDestroy = recorder.deliveries.size();
        }
        // The count is compared only after the worker has let go, when nothing more can be on its
        // way to the recorder.
        EXPECT_TRUE(client.destroyAndWait()) << "the worker never let go";
        // A client destroyed before it was connected may never have reached the peer, so an open
        // count of 0 would prove nothing there.
        if (when != kBeforeConnected) {
            ASSERT_TRUE(pumpUntil([&] { return peer.open() == 0; })) << "the socket stayed open";
        }
        EXPECT_EQ(recorder.deliveries.size(), atDestroy);
    }
}

TEST_F(ClientTest, DisconnectIsSilentAndAReconnectionConnectsAgain) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));
    client->disconnect();
    EXPECT_EQ(client->sendRequest(100, nullptr, 0, false), -1);
    // An open count of 0 is also true before the peer has accepted anything. Requiring one accept
    // as well makes sure that a real connection has ended.
    ASSERT_TRUE(pumpUntil([&] { return peer.accepted() == 1 && peer.open() == 0; }));
    client->reconnection(1);
    ASSERT_TRUE(pumpUntil([&] { return recorder.countOf(mc::kEventConnected) == 2; }));
    // Two connected events with nothing between them: a disconnect asked for by the client gives
    // the listener no closed event.
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventConnected, mc::kEventConnected}));
    // After an explicit disconnect the sessions start at 1 again, unlike after a lost connection,
    // where they go on.
    EXPECT_EQ(client->sendRequest(101, nullptr, 0, false), 1);
}

TEST_F(ClientTest, NothingOfAChunkIsDeliveredAfterTheListenerDisconnects) {
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) {
        // Both frames in one write: they reach the codec in one chunk.
        std::string first = "first", second = "second";
        c.sendRaw(peers::Conversation::encode(800, 0, &first) +
                  peers::Conversation::encode(801, 0, &second));
    };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    recorder.react = [](mc::MCClient* client, const Recorder::Delivery& delivery) {
        // The disconnect happens inside the delivery of 800, when 801 may already be decoded and
        // waiting. It must be dropped even so.
        if (delivery.requestId == 800) client->disconnect();
    };
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(800); }));
    // Waiting until the socket is gone gives a wrongly kept 801 time to arrive before its absence
    // is checked.
    ASSERT_TRUE(pumpUntil([&] { return peer.accepted() == 1 && peer.open() == 0; }));
    EXPECT_FALSE(recorder.has(801)) << "delivered after the disconnect";
}

TEST_F(ClientTest, DisconnectDuringAnAttemptLeavesNothingPending) {
    nettest::BlackHole hole;  // the attempt stays under way until it is given up
    Recorder recorder;
    Client client(kHost, hole.port(), recorder);
    client->reconnection(3);
    engine::FrameDriver::frames(1);  // the attempt starts
    // Nothing is scheduled any more because the attempt has started, and the black hole gives it
    // no outcome. The disconnect below therefore meets an attempt under way, not one still
    // waiting.
    ASSERT_FALSE(client.impl()->attemptScheduled());
    client->disconnect();
    // A call to reconnection changes nothing while an earlier attempt is pending. That this one
    // schedules an attempt shows that disconnect has cleared the old one.
    client->reconnection(1);
    EXPECT_TRUE(client.impl()->attemptScheduled()) << "the given-up attempt still counts";
    EXPECT_TRUE(recorder.deliveries.empty());
}

TEST_F(ClientTest, DestroyAfterPauseAndDisconnectWaitsForTheWorker) {
    // The connection has no channel left, yet the worker still holds messages that name its
    // pump and send queue: freeing it before they are handled is a use after free.
    Recorder recorder;
    // The client is made without the Client wrapper, so that the test itself chooses when destroy
    // is called and nothing waits for the worker on its behalf.
    mc::MCClient* client =
        mc::MCClientFactory::createClient(kHost, nettest::refusedPort().c_str(), &recorder);
    ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 1; }));
    client->pause();
    client->disconnect();
    client->resume();
    client->destroy();
    // Once the worker has handled a later message, it has handled those.
    nettest::ChannelRecorder marker;
    MCNetworkTask* pump = MCNetworkTask::create(&marker);
    engine::Scheduler::shared().scheduleUpdate(pump, [pump](float dt) { pump->update(dt); });
    // The scheduled function holds a plain pointer to the pump. This reference keeps the pump
    // alive until it has been unscheduled, and is given back by the release below.
    pump->retain();
    MCAsyncNobTask::getSharedAsyncNobTask()->detachAsync(pump);
    ASSERT_TRUE(pumpUntil([&] { return marker.detached; }));
    // Two more frames let the main thread run whatever the worker has handed back, while the
    // recorder is still there to notice a stray delivery.
    engine::FrameDriver::frames(2);
    engine::Scheduler::shared().unscheduleUpdate(pump);
    pump->release();
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventError}));
}

TEST_F(ClientTest, PauseDoesNotStopDeliveries) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    Recorder recorder;
    Client client(kHost, peer.portText(), recorder);
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));
    client->pause();
    client->sendRequest(100, nullptr, 0, false);
    // The reply has to arrive while the client is still paused, so resume is called only after it
    // has been seen.
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(100); }));
    client->resume();
    client->sendRequest(101, nullptr, 0, false);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(101); }));
}

TEST_F(ClientTest, DeliversEveryMessageInOrderOnePerCall) {
    peers::Script script;
    script.onAccept = [](peers::Conversation& c) {
        // Each payload is generated from its own id, so a swapped or mixed-up message is noticed
        // even when its id looks right. The 20 messages come to 60,000 bytes for each client.
        for (int id = 500; id < 520; ++id) c.notify(id, nettest::pattern(3000, id));
    };
    peers::Peer peer(script);
    ASSERT_TRUE(peer.start());
    Recorder first;
    Recorder second;
    Client one(kHost, peer.portText(), first);
    Client two(kHost, peer.portText(), second);
    ASSERT_TRUE(pumpUntil([&] { return first.has(519) && second.has(519); }));
    for (Recorder* recorder : {&first, &second}) {
        const auto& all = recorder->deliveries;
        for (size_t i = 1; i < all.size(); ++i) {
            // Index 0 holds the connected event, so index 1 must be 500 and index 20 must be 519.
            // A lost or repeated message would shift all the ids after it.
            const int id = 500 + static_cast<int>(i) - 1;
            EXPECT_GE(all[i].frame, all[i - 1].frame);
            EXPECT_EQ(all[i].requestId, id);
            EXPECT_TRUE(all[i].payload == nettest::pattern(3000, id)) << id;
        }
    }
}

// Holds the process's descriptors at their limit, so that no socket can be made.
class DescriptorsExhausted {
public:
    DescriptorsExhausted() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        rlimit low = saved_;
        low.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &low);
        // Descriptor 0 is duplicated until dup fails, which takes every free number below 256. The
        // lowered limit keeps this loop short. It relies on descriptor 0 being open.
        for (int descriptor; (descriptor = ::dup(0)) >= 0;) held_.push_back(descriptor);
    }
    ~DescriptorsExhausted() {
        for (int descriptor : held_) ::close(descriptor);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> held_;
};

TEST_F(ClientTest, ASocketThatCannotBeMadeIsReportedAndARetryNeverHangs) {
    peers::Peer peer(peers::echoScript());
    ASSERT_TRUE(peer.start());
    {
        // The sanitizers open a pipe the first time they check an object's type; one round
        // with descriptors to spare lets them see every type first.
        Recorder warmUp;
        Client client(kHost, nettest::refusedPort(), warmUp);
        ASSERT_TRUE(pumpUntil([&] { return warmUp.events().size() == 1; }));
        client->reconnection(1);
        ASSERT_TRUE(pumpUntil([&] { return warmUp.events().size() == 2; }));
    }
    Recorder recorder;
    // Held by pointer because the client must be created while no descriptors are free and then
    // outlive that block.
    std::unique_ptr<Client> client;
    {
        DescriptorsExhausted exhausted;
        client = std::make_unique<Client>(kHost, peer.portText(), recorder);
        ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 1; }));
        (*client)->reconnection(1);
        // The retry fails for the same reason, and that failure has to be reported too: an attempt
        // that never got a socket must not be waited for forever.
        ASSERT_TRUE(pumpUntil([&] { return recorder.events().size() == 2; }));
    }
    EXPECT_EQ(recorder.events(), std::vector<int>({mc::kEventError, mc::kEventError}));
    (*client)->reconnection(1);
    // The descriptors are free again, so the same client can now connect: two failures to make a
    // socket have not left it unusable.
    ASSERT_TRUE(pumpUntil([&] { return connected(recorder); }));
}

}  // namespace
