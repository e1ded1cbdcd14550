// The connections: where they go, their events, the pulse, the one waited request of each and
// what is held behind it.
#include "tests/Classes/hall/core/CoreTestKit.h"

#include "common/config/Settings.h"
#include "platform/base/Clock.h"
#include "platform/engine/FrameDriver.h"

#include <vector>

namespace {

using hallfakes::Bytes;
using hallfakes::resultText;
using hallfakes::wordAt;
using Lines = std::vector<std::string>;
using Ids = std::vector<int>;

class ConnectionsTest : public hallfakes::CoreTest {};

// Covers three sources of the address: the default port, a stored server, and the host setting
// when nothing is stored. The stored port also gets 1000 added, so 30100 becomes 31100.
TEST_F(ConnectionsTest, TheHallGoesToTheStoredServerOrTheDefaultPortOnTheSetHost) {
    EXPECT_EQ(hall->port, "31626") << "base port 30626 + 1000 when none is stored";
    // The old core has to go before the storage is changed, so that the next sharedCoreImpl starts
    // afresh and reads the new server.
    CoreImpl::purgeCoreImpl();
    storage.hall = {"10.2.3.4", 30100, 9};
    core = CoreImpl::sharedCoreImpl();
    core->init(&delegate, &config);
    core->createHallClient();
    core->createHallClient();  // once only
    ASSERT_EQ(maker.clients.size(), 2u);
    EXPECT_EQ(maker.clients[1]->host, "10.2.3.4");
    EXPECT_EQ(maker.clients[1]->port, "31100");
    EXPECT_EQ(core->getAgentGroup(), 9);

    CoreImpl::purgeCoreImpl();
    storage.hall = {};
    Settings::shared().set(CoreImpl::kHallHostSetting, "127.0.0.9");
    core = CoreImpl::sharedCoreImpl();
    core->createHallClient();
    EXPECT_EQ(maker.clients[2]->host, "127.0.0.9");
    // Settings are shared by the whole process, so the host is emptied again for the tests that
    // follow.
    Settings::shared().set(CoreImpl::kHallHostSetting, "");
}

// The recorded calls are cleared before each event, so every comparison covers one event alone.
// Connecting the hall sends 30002 and waits for its answer, and closing ends that wait; connecting
// a room only reports it.
TEST_F(ConnectionsTest, EventsOfEachConnectionReachTheirCallbacks) {
    event(hall, mc::kEventConnected);
    EXPECT_EQ(delegate.calls, (Lines{"onHideWaitingProcess", "resetRemindUpdate",
                                     "onShowWaitingProcess(13,1,15)"}));
    EXPECT_EQ(hall->ids(), (Ids{30002}));
    EXPECT_TRUE(core->isHallWaiting());
    delegate.calls.clear();
    event(hall, mc::kEventClosed);
    EXPECT_EQ(delegate.calls, (Lines{"onHideWaitingProcess", "onHallSocketError"}));
    EXPECT_FALSE(core->isHallWaiting());

    core->connectRoom("127.0.0.1", "32001");
    auto* room = maker.clients.back().get();
    EXPECT_EQ(room->port, "32001");
    delegate.calls.clear();
    event(room, mc::kEventConnected);
    EXPECT_EQ(delegate.calls, (Lines{"onHideWaitingProcess", "onRoomSocketConnected"}));
    delegate.calls.clear();
    event(room, mc::kEventError);
    EXPECT_EQ(delegate.calls, (Lines{"onHideWaitingProcess", "onRoomSocketError"}));
}

TEST_F(ConnectionsTest, ConnectingAnotherRoomLeavesTheCurrentOneFirst) {
    connectHall();
    auto* first = openRoom();
    core->enterRoom(5, 9, 44);
    answer(first, 70000, Bytes(168).word(52, 1).word(56, 1));
    // From here only the change of room is recorded: the single waiting call expected below means
    // that leaving the first room reports no socket error.
    delegate.calls.clear();
    core->connectRoom("127.0.0.1", "32002");
    EXPECT_EQ(first->ids(), (Ids{30500, 30501}));
    EXPECT_EQ(wordAt(first->last().bytes, 12), 9);
    // The maker still holds its fake clients, so the first can be read after the core has let it
    // go.
    EXPECT_EQ(first->destroys, 1);
    EXPECT_EQ(delegate.calls, (Lines{"onShowWaitingProcess(0,1,15)"}));
    EXPECT_EQ(core->roomClient(), maker.clients.back().get());
}

// The steps stop just before and just after each minute: nothing at 59.5, one pulse at 60.5, a
// second at 120.5. The hall's pulse has no body and the room's has 8 bytes; the hall's is not
// waited for, so it does not hold back other requests.
TEST_F(ConnectionsTest, ThePulseGoesEverySixtySecondsOnBothConnections) {
    connectHall();
    auto* room = openRoom();
    hall->sent.clear();
    engine::FrameDriver::advance(59.5);
    EXPECT_TRUE(hall->sent.empty());
    engine::FrameDriver::advance(1);
    EXPECT_EQ(hall->ids(), (Ids{30001}));
    EXPECT_EQ(hall->last().bytes.size(), 0u);
    EXPECT_FALSE(hall->last().waited);
    ASSERT_EQ(room->ids(), (Ids{30001}));
    EXPECT_EQ(room->last().bytes.size(), 8u);
    EXPECT_EQ(wordAt(room->last().bytes, 4), 9);
    engine::FrameDriver::advance(60);
    EXPECT_EQ(hall->sent.size(), 2u);
    core->disconnectClients();
    // Two further minutes would bring two more pulses if the timer were still running.
    engine::FrameDriver::advance(120);
    EXPECT_EQ(hall->sent.size(), 2u) << "the pulse stops with the connections";
    EXPECT_EQ(hall->disconnects, 1);
}

// Regression: a late response cleared the waiting flag and ran the handler of the request
// then waiting.
TEST_F(ConnectionsTest, ALateResponseChangesNothingButItsText) {
    connectHall();
    const int answers[] = {1000, 1001, 1011, 60017, 60027, 60029, 10};
    for (int id : answers) {
        SCOPED_TRACE(id);
        // Ends the wait left by the previous round; otherwise the next request would be held
        // behind it instead of being sent.
        core->clearStatus();
        core->moveSaveDeposit(10, 20);  // op 8, which 1000, 1011 and 60029 would name
        // One below the session of the request now waiting, so the response belongs to an earlier
        // one.
        int stale = hall->lastSession() - 1;
        delegate.calls.clear();
        deliver(hall, 2, id, stale);
        EXPECT_TRUE(core->isHallWaiting());
        Lines text;
        // Ids with a return string may still show that text; for the others the delegate must hear
        // nothing at all.
        if (StringUtils::getReturnString(id)) text.push_back(resultText(id));
        EXPECT_EQ(delegate.calls, text);
    }
}

// Regression: a second waited request overwrote the first, whose answer was lost.
TEST_F(ConnectionsTest, ASecondWaitedRequestIsHeldUntilTheFirstIsAnswered) {
    connectHall();
    hall->sent.clear();
    EXPECT_GT(core->getAreas(), 0);
    // A request that is sent returns a positive number, a held one 0, and one that finds the queue
    // full -1.
    EXPECT_EQ(core->getAssistSvr(), 0) << "held";
    EXPECT_EQ(core->queryMember(1), 0);
    EXPECT_EQ(hall->ids(), (Ids{30011}));
    // Each answer releases one held request, in the order they were made: 30016 now and 30165
    // after the next answer.
    answer(hall, 10, Bytes(16));
    EXPECT_EQ(hall->ids(), (Ids{30011, 30016}));
    EXPECT_EQ(core->hallPendingOperation(), 38);
    answer(hall, 10, Bytes(20));
    EXPECT_EQ(hall->ids(), (Ids{30011, 30016, 30165}));

    // At most eight are held; an error drops them.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(core->queryMember(i), 0);
    // The earlier member query, 30165, is still unanswered, so all eight of the loop are held and
    // this ninth finds no place. Had nothing been waiting, the first of them would have gone
    // straight out.
    EXPECT_EQ(core->queryMember(9), -1);
    event(hall, mc::kEventError);
    event(hall, mc::kEventConnected);
    answer(hall, 10, Bytes(kVersionRecordSize));
    // A held request would go out right after 30010, as the login does in the next test, so 30010
    // being last shows that the queue was empty.
    EXPECT_EQ(hall->last().requestId, 30010) << "nothing held survives the error";

    // Nor the waiting layer's time-out, which disconnects both connections.
    core->getAreas();
    core->queryMember(1);
    core->clearStatus();
    core->disconnectClients();
    event(hall, mc::kEventConnected);
    answer(hall, 10, Bytes(kVersionRecordSize));
    EXPECT_EQ(hall->last().requestId, 30010);
}

// Regression: a waited hall request the connection refused was lost.
TEST_F(ConnectionsTest, ARefusedHallRequestGoesOutAfterTheReconnectionsVersionCheck) {
    connectHall();
    hall->refusing = true;
    hall->sent.clear();
    EXPECT_EQ(core->login("player", "pw"), 0);
    EXPECT_EQ(delegate.calls, (Lines{"onMsgSendFailed(1)", "onShowWaitingProcess(0,1,15)"}));
    EXPECT_EQ(hall->reconnections, 1);
    // The connection must accept again before the connected event, since that event sends 30002 at
    // once.
    hall->refusing = false;
    event(hall, mc::kEventConnected);
    EXPECT_EQ(hall->ids(), (Ids{30002}));
    answer(hall, 10, Bytes(kVersionRecordSize));
    EXPECT_EQ(hall->ids(), (Ids{30002, 30010, 30100}));
    EXPECT_EQ(core->hallPendingOperation(), 1);
}

// Regression: 30530 kept the table request's operation, so its reply ran onGetNewTableSucceed.
TEST_F(ConnectionsTest, TheFinishedNoticeNamesNoOperation) {
    connectHall();
    auto* room = openRoom();
    core->enterRoom(5, 9, 44);
    answer(room, 70000, Bytes(168).word(48, kStatusPlaying).word(52, -1).word(56, -1));
    EXPECT_EQ(room->last().requestId, 30520);
    answer(room, 10, Bytes(44).word(4, 3).word(8, 0));
    core->getFinished(5, 9);
    EXPECT_EQ(room->last().requestId, 30530);
    EXPECT_EQ(core->roomPendingOperation(), 0);
    delegate.calls.clear();
    deliver(room, 2, 10, room->lastSession(), Bytes(44).word(4, 3).word(8, 0));
    EXPECT_EQ(delegate.outcomes(), Lines{});
}

// A notice that comes unasked, here 80103 with session 0, reaches the delegate but leaves the wait
// for the areas in place. The hiding call is therefore second in the list, after the kick-off.
TEST_F(ConnectionsTest, OnlyTheAnswerHidesTheWaitingLayer) {
    connectHall();
    core->getAreas();
    delegate.calls.clear();
    deliver(hall, 1, 80103, 0);
    EXPECT_EQ(delegate.calls, (Lines{"onKickedOffLogonAgain"}));
    EXPECT_TRUE(core->isHallWaiting());
    answer(hall, 10, Bytes(16));
    EXPECT_EQ(delegate.calls.at(1), "onHideWaitingProcess");
    EXPECT_FALSE(core->isHallWaiting());
}

TEST_F(ConnectionsTest, TheNetworkDelayIsTheVersionChecksRoundTrip) {
    platform::Clock::setFixed(1700000000, 0);
    event(hall, mc::kEventConnected);
    // 42.5 milliseconds pass between the request and its answer, and the login is expected to
    // carry 42 at byte 264, without the fraction.
    platform::Clock::advance(0.0425);
    answer(hall, 10, Bytes(kVersionRecordSize));
    // The real clock is back before the login is sent, so the delay must have been kept when the
    // answer came.
    platform::Clock::useSystem();
    core->login("a", "b");
    EXPECT_EQ(wordAt(hall->last().bytes, 264), 42);
}

}  // namespace
