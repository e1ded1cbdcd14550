// The core over real loopback connections against the stand-in hall and room server.
#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/network/MCClientImpl.h"
#include "platform/engine/Director.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using peers::pumpUntil;

using Listener = hallfakes::IdListener;

// Runs the core against two peers: a hall, and a game server that runs the echo script. The core's
// callbacks arrive as lines in delegate.calls, so a step clears the lines, sends a request and
// then waits for the expected line.
class HallEndToEndTest : public ::testing::Test {
protected:
    // The game peer starts first because the hall peer is given its port. Waiting for the version
    // check at the end means that each test body begins with a hall connection that already
    // answers.
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::Director::shared().reset();
        ASSERT_TRUE(game.start());
        hall = hallfakes::startHallPeer(game.port(), storage);
        ASSERT_TRUE(hall);
        CoreImpl::purgeCoreImpl();
        core = CoreImpl::sharedCoreImpl();
        core->init(&delegate, &config);
        core->createHallClient();
        ASSERT_TRUE(waitFor("onCheckVersionSucceed"));
    }
    // The clients are read from the core and retained before the purge, since the core can't be
    // asked for them afterwards and dropping its references could otherwise free them. The room
    // client is null in tests that never enter a room.
    void TearDown() override {
        std::vector<MCClientImpl*> held;
        for (mc::MCClient* client : {core->hallClient(), core->roomClient()}) {
            if (client) held.push_back(static_cast<MCClientImpl*>(client));
        }
        for (MCClientImpl* client : held) client->retain();
        CoreImpl::purgeCoreImpl();
        for (MCClientImpl* client : held) release(client);
    }
    // For the clients the core made, on which TearDown holds a reference; destroy() is for those a
    // test makes itself through MCClientFactory.
    static void release(MCClientImpl* client) { hallfakes::releaseWhenFreed(client); }
    static void destroy(mc::MCClient* client) { hallfakes::destroyAndWait(client); }

    // Compares whole lines, arguments included, against everything recorded since the last clear,
    // so an old identical line satisfies it at once. On a timeout it adds a non-fatal failure and
    // returns false; callers wrap it in ASSERT_TRUE where going on makes no sense.
    bool waitFor(const std::string& call) {
        bool seen = pumpUntil([&] {
            return std::find(delegate.calls.begin(), delegate.calls.end(), call) !=
                   delegate.calls.end();
        });
        if (!seen) ADD_FAILURE() << "no " << call;
        return seen;
    }
    // Clearing first ties the next wait to this attempt, which matters when two attempts in a row
    // expect the same callback.
    void login(const char* name, const char* password) {
        delegate.calls.clear();
        core->login(name, password);
    }
    // The areas and the rooms of each, as the lobby fetches them.
    std::vector<IRoom*> loadRooms() {
        // Three areas with two rooms each come back as one flat list of six, in area order: index
        // 4 is the first room of the third area.
        core->getAreas();
        if (!waitFor("onGetAreasSucceed(3)")) return {};
        RefArray<IArea>* areas = delegate.areas;
        // The waits in the loop run further frames, so the list is kept alive by a reference of
        // its own until the loop is done.
        areas->retain();
        std::vector<IRoom*> rooms;
        for (IArea* area : areas->objects()) {
            // Each area answers with the same line, "onGetRoomsSucceed(2)". Without the clear, the
            // second wait would be met by the first area's answer and read its rooms again.
            delegate.calls.clear();
            core->getRooms(area->getAreaId());
            // Leaving early returns the rooms gathered so far, which the callers notice by
            // checking for six.
            if (!waitFor("onGetRoomsSucceed(2)")) break;
            for (IRoom* room : delegate.rooms->objects()) {
                // The reference passes to the caller, so each test that loads rooms ends by
                // releasing them.
                room->retain();
                rooms.push_back(room);
            }
        }
        areas->release();
        return rooms;
    }
    // Connects to the room server and then asks to enter; the caller waits for the outcome it
    // expects. The delegate is given the area and room ids before the connection is opened.
    void enter(IRoom* room) {
        delegate.areaId = room->getAreaId();
        delegate.roomId = room->getRoomId();
        delegate.calls.clear();
        // The port dialled is the room's own plus 1000, so a room with port 6000 is reached at
        // 7000.
        core->connectRoom(room->getGameIp().c_str(),
                          std::to_string(room->getPort() + 1000).c_str());
        // In a helper this assertion leaves only enter(), not the test: the entry request is not
        // sent, and the caller's next wait fails too.
        ASSERT_TRUE(waitFor("onRoomSocketConnected"));
        core->enterRoom(room->getAreaId(), room->getRoomId(), room->getGameVid());
    }

    peers::Peer game{peers::echoScript()};
    std::unique_ptr<peers::HallPeer> hall;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    hallfakes::FakeDelegate delegate;
    CoreImpl* core = nullptr;
};

// Walks the whole path on one core: version check, areas and rooms, levels, logon, game info, room
// entry, then a separate connection to the room's game server. Areas and rooms are fetched before
// the logon, which they don't need.
TEST_F(HallEndToEndTest, FromTheVersionCheckToATableAndTheGameServer) {
    // The save may come after the version callback that SetUp waited for, so it is waited for
    // separately.
    ASSERT_TRUE(pumpUntil([&] { return !storage.saved.empty(); }));
    EXPECT_EQ(storage.saved[0], "hall 1 127.0.0.1") << "80691 follows the version reply";

    std::vector<IRoom*> rooms = loadRooms();
    ASSERT_EQ(rooms.size(), 6u);
    EXPECT_EQ(rooms[0]->getLayOrder(), 1) << "ordered by lay order";
    EXPECT_EQ(rooms[0]->getRoomName(), "BieSan master");
    core->getLevel();
    ASSERT_TRUE(waitFor("onGetGameLevelOk(Novice|Player|Expert|Master|)"));

    login("alice", "secret1");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    EXPECT_EQ(core->getUserId(), 1001);
    EXPECT_EQ(core->getLastGbName(), "alice");
    core->queryUserGameInfo(core->getUserId());
    ASSERT_TRUE(waitFor("onQueryUserGameInfoSucceed"));
    EXPECT_EQ(core->getUserGameInfo()->getDeposit(), 50000);

    enter(rooms[1]);
    ASSERT_TRUE(waitFor("onGetNewTableSucceed(1,0)")) << "entered without a chair: 30520";
    EXPECT_TRUE(core->isInRoom());
    // The expected token is derived from the room id: room 12 would give 900012.
    EXPECT_EQ(core->getRoomTokenID(), 900000 + rooms[1]->getRoomId());

    // The room's game address is the game server's.
    Listener listener;
    // The game server is dialled at the room's game port plus 20000, so 3000 would become 23000.
    std::string gamePort = std::to_string(rooms[1]->getGamePort() + 20000);
    mc::MCClient* table = mc::MCClientFactory::createClient(rooms[1]->getGameIp().c_str(),
                                                            gamePort.c_str(), &listener);
    ASSERT_TRUE(pumpUntil([&] { return listener.has(mc::kEventConnected); }));
    table->sendRequest(300001, nullptr, 0, true);
    // The echo script sends the request id back, so seeing 300001 again proves the round trip.
    EXPECT_TRUE(pumpUntil([&] { return listener.has(300001); }));
    // The client holds a pointer to the local listener, so it has to be gone before the listener
    // leaves scope.
    destroy(table);
    for (IRoom* room : rooms) room->release();
}

TEST_F(HallEndToEndTest, RefusedLogonsAndEntriesReachTheirCallbacks) {
    struct Logon {
        const char* name;
        const char* password;
        const char* expected;
    };
    // The order of the rows matters. Alice's wrong passwords in rows one, four and five add up,
    // and the refusals of other names in between don't restart her count, so the fifth row gets a
    // different callback from the fourth.
    const Logon logons[] = {
        {"alice", "wrong", "onLoginPasswordWrong"},
        {"nobody", "x", "onLoginObjectNotExsit"},
        {"bob", "secret2", "onLoginHardIdMisMatch"},  // bound to another device
        {"alice", "wrong", "onLoginPasswordWrong"},
        {"alice", "wrong", "onLogonContinuePwdWrong"},  // the third wrong password
    };
    for (const Logon& logon : logons) {
        SCOPED_TRACE(logon.name);
        login(logon.name, logon.password);
        // A failed row is reported, and the remaining rows still run.
        EXPECT_TRUE(waitFor(logon.expected));
    }

    std::vector<IRoom*> rooms = loadRooms();
    ASSERT_EQ(rooms.size(), 6u);
    // A good logon still works on the connection that has just refused five.
    login("carol", "secret3");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    enter(rooms[0]);  // a minimum of 1,000; carol has 10
    EXPECT_TRUE(waitFor("onEnterRoomDepositNotEnough(10,1000)"));
    for (IRoom* room : rooms) room->release();
}

TEST_F(HallEndToEndTest, AHiddenRoomAsksToEnterTheGame) {
    std::vector<IRoom*> rooms = loadRooms();
    ASSERT_EQ(rooms.size(), 6u);
    login("alice", "secret1");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    IRoom* hidden = rooms[4];
    // Makes sure index 4 is still the intended room, so a change in the peer's data fails here and
    // not in the wait below.
    ASSERT_EQ(hidden->getRoomName(), "QingDao master");
    enter(hidden);
    EXPECT_TRUE(waitFor("onAskEnterGameSucceed(2,0)")) << "69996 without a table: 30521";
    for (IRoom* room : rooms) room->release();
}

TEST_F(HallEndToEndTest, TheTestsWordPushesNoticesAndScriptsAnswers) {
    std::string text = "maintenance at noon";
    // A push needs no request before it. The callback carries the text and its length, here
    // "onSystemMessage(maintenance at noon,19)".
    hall->pushToHall(80800, text);
    EXPECT_TRUE(waitFor("onSystemMessage(" + text + "," + std::to_string(text.size()) + ")"));
    // The next 30100 request gets 60019 with an empty payload. The same credentials then succeed,
    // which shows that the refusal came from the script.
    hall->scriptNext(30100, 60019, "");
    login("alice", "secret1");
    EXPECT_TRUE(waitFor("onSystemLocked"));
    login("alice", "secret1");
    EXPECT_TRUE(waitFor("onLogonSucceed")) << "a script answers once";
}

// Uses a bare client beside the core's, because these requests go out with an id and a size chosen
// by the test.
TEST_F(HallEndToEndTest, UnknownAndShortRequestsAreRefused) {
    Listener other;
    mc::MCClient* client = mc::MCClientFactory::createClient(
        "127.0.0.1", std::to_string(hall->hallPort()).c_str(), &other);
    ASSERT_TRUE(pumpUntil([&] { return other.has(mc::kEventConnected); }));
    char shortLogon[100] = {};
    client->sendRequest(31999, nullptr, 0, true);
    // The logon record used in the next test has 288 bytes; this one has 100.
    client->sendRequest(30100, shortLogon, sizeof shortLogon, true);
    EXPECT_TRUE(
        pumpUntil([&] { return std::count(other.ids.begin(), other.ids.end(), 10000) == 2; }));
    destroy(client);
}

TEST_F(HallEndToEndTest, ASecondLogonOfTheAccountKicksTheFirst) {
    login("alice", "secret1");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    Listener other;
    mc::MCClient* second = mc::MCClientFactory::createClient(
        "127.0.0.1", std::to_string(hall->hallPort()).c_str(), &other);
    ASSERT_TRUE(pumpUntil([&] { return other.has(mc::kEventConnected); }));
    // The record starts out as zeros, so the name at offset 40 and the password at 72 need no
    // terminator of their own. "alice" fills bytes 40 to 44 and byte 45 ends it.
    std::string logon(288, '\0');
    std::memcpy(&logon[40], "alice", 5);
    std::memcpy(&logon[72], "secret1", 7);
    second->sendRequest(30100, &logon[0], 288, true);
    // The new connection is logged on, and the kick reaches the first one through the core's
    // delegate.
    EXPECT_TRUE(pumpUntil([&] { return other.has(60090); }));
    EXPECT_TRUE(waitFor("onKickedOffLogonAgain"));
    destroy(second);
}

}  // namespace
