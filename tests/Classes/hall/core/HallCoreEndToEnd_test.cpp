// The hall core over real loopback connections against the stand-in hall and room server,
// with a recording hall scene and game delegate: from the version check to a table.
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/ServerLists.h"
#include "Classes/hall/core/UserData.h"
#include "Classes/network/MCClientImpl.h"
#include "common/session/GameData.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/Classes/hall/core/HallSceneFakes.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using peers::pumpUntil;

// The lobby's part: a new table starts the game.
struct LobbyScene : hallfakes::RecordingScene {
    // The override below dereferences this pointer, so SetUp fills it before handing the scene to
    // the hall.
    GameDelegate* game = nullptr;
    void onGetNewTableSucceed() override {
        RecordingScene::onGetNewTableSucceed();
        game->onStart();
    }
};

using hallfakes::IdListener;

// Each test begins with newly made core and hall singletons wired to two local peers. The scene,
// delegate, config and storage that the singletons use are members of the fixture, so they are
// still alive when TearDown purges the singletons.
class HallCoreEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::Director::shared().reset();
        // The echo peer must be running first, because its port is passed to the hall peer on the
        // next line.
        ASSERT_TRUE(game.start());
        peer = hallfakes::startHallPeer(game.port(), storage);
        ASSERT_TRUE(peer);
        // Purging before the shared instances are fetched keeps flags and lists of an earlier test
        // out of this one.
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        hall = HallCore::sharedHallCore();
        hall->init(&delegate);
        SessionCore::install(ICore::sharedCore());
        SessionHall::install(hall);
        scene.game = &delegate;
        hall->setCurrentScene(&scene);
        ICore::sharedCore()->init(hall, &config);
        // This comes last because it sets off the version check that the tests wait for first, and
        // its callbacks need the delegate and scene in place.
        ICore::sharedCore()->createHallClient();
    }
    void TearDown() override {
        // The session hooks are cleared first so that they do not point at the core and hall once
        // these are purged.
        SessionCore::install(nullptr);
        SessionHall::install(nullptr);
        EXPECT_TRUE(hallfakes::purgeCoreAndHall());
    }
    // Pumps until the exact text stands in the scene's or the delegate's list. Nothing here clears
    // the lists, so a call recorded earlier satisfies the wait at once. A miss is reported as a
    // non-fatal failure, which is why callers wrap it in ASSERT_TRUE when later steps depend on
    // it.
    bool waitFor(const std::string& call) {
        bool seen = pumpUntil([&] {
            return std::find(scene.calls.begin(), scene.calls.end(), call) != scene.calls.end() ||
                   std::find(delegate.calls.begin(), delegate.calls.end(), call) !=
                       delegate.calls.end();
        });
        if (!seen) ADD_FAILURE() << "no " << call;
        return seen;
    }

    peers::Peer game{peers::echoScript()};
    std::unique_ptr<peers::HallPeer> peer;
    // The constructor installs this object as the hall's storage, so it is in place before SetUp
    // runs.
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    LobbyScene scene;
    hallfakes::RecordingGameDelegate delegate;
    HallCore* hall = nullptr;
};

TEST_F(HallCoreEndToEndTest, FromTheVersionCheckToTheTableAndTheGameServer) {
    ASSERT_TRUE(waitFor("onCheckVersionSucceed"));
    EXPECT_TRUE(hall->hasFlag(HallCore::kVersionChecked));

    ICore::sharedCore()->getAreas();
    ASSERT_TRUE(waitFor("onGetRoomsFinished")) << "the rooms of every area, then the levels";
    EXPECT_EQ(hall->getAreas()->size(), 3u);
    ASSERT_TRUE(pumpUntil([] { return !GameData::sharedGameData()->getLevelNames().empty(); }));
    EXPECT_EQ(GameData::sharedGameData()->getLevelNames()[0], "Novice");
    RefArray<IRoom>* rooms = hall->getRooms();
    ASSERT_EQ(rooms->size(), 6u);
    int roomId = rooms->at(1)->getRoomId();  // the list lives until the frame ends

    hall->login("alice", "secret1");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    // The mask keeps two flags and the result must equal one of them, so this checks both that the
    // logon flag is set and that the version flag has been cleared again.
    EXPECT_EQ(hall->getFlags() & (HallCore::kLoggedOn | HallCore::kVersionChecked),
              HallCore::kLoggedOn);
    hall->queryUserGameInfo();
    ASSERT_TRUE(waitFor("onQueryUserGameInfoSucceed"));
    EXPECT_TRUE(hall->hasFlag(HallCore::kGameInfoFresh));

    // The saved number is used because the waits since then have run further frames, and the room
    // list may be gone.
    hall->setCurrentRoomById(roomId);
    ICore::sharedCore()->connectRoom(hall->getRoomIp().c_str(), hall->getRoomPort().c_str());
    ASSERT_TRUE(waitFor("onStart")) << "entered with chair -1, then the new table";
    EXPECT_EQ(GameData::sharedGameData()->getTableNo(), 1);
    EXPECT_EQ(GameData::sharedGameData()->getChairNo(), 0);

    IdListener table;
    mc::MCClient* client = mc::MCClientFactory::createClient(
        GameData::sharedGameData()->getGameIp().c_str(),
        GameData::sharedGameData()->getGamePort().c_str(), &table);
    ASSERT_TRUE(pumpUntil([&] { return table.has(mc::kEventConnected); }));
    // The echo peer answers with the same request id, so seeing 300001 at the listener proves the
    // round trip to the game address taken from GameData.
    client->sendRequest(300001, nullptr, 0, true);
    EXPECT_TRUE(pumpUntil([&] { return table.has(300001); }));
    // The client must be gone before its listener, a local of this test, goes out of scope.
    hallfakes::destroyAndWait(client);
}

TEST_F(HallCoreEndToEndTest, ASecondLogonWhileATableRunsReachesTheGameDelegate) {
    ASSERT_TRUE(waitFor("onCheckVersionSucceed"));
    hall->login("alice", "secret1");
    ASSERT_TRUE(waitFor("onLogonSucceed"));
    hall->setCurrentScene(nullptr);  // a table scene runs
    IdListener other;
    mc::MCClient* second = mc::MCClientFactory::createClient(
        "127.0.0.1", std::to_string(peer->hallPort()).c_str(), &other);
    ASSERT_TRUE(pumpUntil([&] { return other.has(mc::kEventConnected); }));
    // The buffer is all zeros, so copying the bare letters leaves both texts terminated: the name
    // fills bytes 40 to 44 and the password bytes 72 to 78.
    std::string logon(288, '\0');
    std::memcpy(&logon[40], "alice", 5);
    std::memcpy(&logon[72], "secret1", 7);
    second->sendRequest(30100, &logon[0], 288, true);
    EXPECT_TRUE(waitFor("onNotifyKickedOffAgainLogin"));
    EXPECT_FALSE(hall->hasFlag(HallCore::kLoggedOn));
    hallfakes::destroyAndWait(second);
}

TEST_F(HallCoreEndToEndTest, ASignedUpAccountIsStoredEnciphered) {
    ASSERT_TRUE(waitFor("onCheckVersionSucceed"));
    enginetest::TempFolder folder;
    engine::FileUtils::shared().setWritablePath(folder.path());
    UserData::setDeviceReader([&] {
        return UserData::Device{"356938035643809", "android-e2e", "hall-e2e", ""};
    });
    // Replaces the fixture's recording storage, which would only note the account as a line, so
    // that the sign-up can be read back below.
    StoredFiles files;
    HallStorage::install(&files);
    hall->signUp("erin", "pass1234", 0, 0, 1);
    EXPECT_TRUE(waitFor("onRegUserOk"));
    EXPECT_TRUE(hall->hasFlag(HallCore::kSignedUp));
    std::vector<_tagUSERLIST_USER20> accounts = UserData::getUserList20();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_STREQ(accounts[0].szUserName, "erin");
    EXPECT_STREQ(accounts[0].szPassword, "pass1234");
    // The fixture's storage goes back in before the local one is destroyed at the end of the test.
    HallStorage::install(&storage);
    UserData::setDeviceReader({});
    engine::FileUtils::reset();
}

}  // namespace
