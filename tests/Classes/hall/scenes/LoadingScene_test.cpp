/*
 * Drives the loading screen from the start of the hall to the scene that follows it. The fixture
 * points the version check at a loopback server, and each test sets the configuration and the
 * network state before startHall, then moves the clock past six seconds or pumps until an answer
 * arrives. The tests cover the choice between lobby and offline offer, the offer's two buttons,
 * the version request with its stored answer, and the mapping of network types to hall events.
 */
#include "Classes/hall/scenes/LoadingScene.h"

#include "Classes/hall/scenes/LoginDialogs.h"
#include "common/config/Settings.h"
#include "common/session/GameData.h"
#include "platform/engine/Director.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"
#include "tests/platform/http/LoopbackHttpServer.h"

namespace lobbytest {
namespace {

// The loading screen while its scene runs. Null when there is no scene or the scene is empty.
engine::Node* firstChild() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

class LoadingSceneTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Settings::shared().set(LoadingScene::kVersionUrlSetting, server.url("/api/version/check?"));
    }
    void TearDown() override {
        // Settings is shared by the whole process, so the address of this test's server must not
        // stay behind for later tests.
        Settings::shared().set(LoadingScene::kVersionUrlSetting, "");
        LobbyTest::TearDown();
    }
    void answer(const std::string& body) {
        server.route("/api/version/check", {200, body});
    }
    httptest::LoopbackHttpServer server;
};

TEST_F(LoadingSceneTest, AfterSixSecondsTheLobbyOrTheOfflineOffer) {
    struct Case {
        int offline;
        bool network;
        bool offer;
    } cases[] = {{0, false, false}, {0, true, false}, {1, true, false}, {1, false, true}};
    // Only offline support together with a missing network brings the offer. The other three
    // combinations go to the lobby.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offline " << c.offline << " network " << c.network);
        // Each case needs a fresh hall. Tearing down first keeps the calls paired with the
        // framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        configure([&](Json::Value& m) { m["offline"]["support"] = c.offline; });
        device.network = c.network;
        startHall();
        auto* loading = dynamic_cast<LoadingScene*>(firstChild());
        ASSERT_NE(loading, nullptr);
        advance(5.9f);
        EXPECT_EQ(lobby(), nullptr) << "still loading before 6 s";
        advance(0.2f);
        // The scene change takes effect on the next frame. After it, loading may be used only in
        // the offer case, where its scene is still running.
        engine::Director::shared().step(0);
        if (c.offer) {
            EXPECT_NE(dynamic_cast<NetworkErrorDialog*>(loading->getChildByTag(LoadingScene::kOfferTag)),
                      nullptr);
            EXPECT_EQ(loading->getChildByTag(LoadingScene::kOfferTag)->getZOrder(), LoadingScene::kOfferZ);
        } else {
            EXPECT_NE(lobby(), nullptr);
        }
    }
}

TEST_F(LoadingSceneTest, TheOffersButtonsOpenTheOfflineTableOrTheLobby) {
    configure([](Json::Value& m) { m["offline"]["support"] = 1; });
    device.network = false;
    startHall();
    advance(6.1f);
    auto* offer = dynamic_cast<NetworkErrorDialog*>(firstChild()->getChildByTag(LoadingScene::kOfferTag));
    ASSERT_NE(offer, nullptr);
    shoot("hall_offline_offer.png");
    // The flag is set within the click itself, while the offline table's scene appears only after
    // the next frame.
    offer->onPositiveClick(nullptr, 0);
    EXPECT_TRUE(hall()->getOfflineFlag()) << "until the hall answers";
    engine::Director::shared().step(0);
    EXPECT_EQ(tables.offline, 1);
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getTag(), MarkerTables::kOfflineTag);

    TearDown();
    SetUp();
    configure([](Json::Value& m) { m["offline"]["support"] = 1; });
    device.network = false;
    startHall();
    advance(6.1f);
    offer = dynamic_cast<NetworkErrorDialog*>(firstChild()->getChildByTag(LoadingScene::kOfferTag));
    ASSERT_NE(offer, nullptr);
    offer->onNegativeClick(nullptr, 0);
    engine::Director::shared().step(0);
    EXPECT_NE(lobby(), nullptr);
    EXPECT_FALSE(hall()->getOfflineFlag());
}

TEST_F(LoadingSceneTest, TheVersionCheckAsksWithItsFourKeysAndStoresTheAnswer) {
    answer(R"({"State":2,"UpdateWay":1,"Overlook":true,"Version":"1.3.0","Description":"new"})");
    startHall();
    shoot("hall_loading.png");
    GameData* data = GameData::sharedGameData();
    ASSERT_TRUE(pumpUntil([&] { return data->getVersionState() == 2; }));
    // Exactly one request, so the check is not repeated while the test waits for the answer.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path,
              "/api/version/check?gamecode=quib&version=1.2.3&os=1&channelId=7");
    EXPECT_EQ(data->getVersionNumber(), "1.3.0");
    EXPECT_TRUE(data->getUpdateOverlook());
}

TEST_F(LoadingSceneTest, NoRequestWhenUpdatesArePreventedAndNothingStoredFromAFailure) {
    configure([](Json::Value& m) { m["preventupdate"]["support"] = 1; });
    answer(R"({"State":2})");
    startHall();
    // A second of frames gives an unwanted request time to show up.
    advance(1);
    EXPECT_TRUE(server.requests().empty());

    TearDown();
    SetUp();
    // The body is the same as a good answer's, so only the status 500 can keep the state at 0. The
    // server outlives the TearDown and SetUp above, but its request list was still empty then.
    server.route("/api/version/check", {500, R"({"State":2})"});
    startHall();
    ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
    // The server sees the request before the client has handled the reply, so this wait lets a
    // wrongly stored state appear.
    advance(0.5f);
    EXPECT_EQ(GameData::sharedGameData()->getVersionState(), 0);
}

TEST(LoadingSceneNetType, TheNetworkTypeBecomesAHallEvent) {
    // Types 1 to 3 keep their number and the others tried, 0, 7 and -1, become 4. The first entry
    // names std::pair so that the list's element type can be deduced.
    for (auto [type, event] : {std::pair{1, 1}, {2, 2}, {3, 3}, {0, 4}, {7, 4}, {-1, 4}}) {
        EXPECT_EQ(LoadingScene::netTypeEvent(type), event) << type;
    }
}

}  // namespace
}  // namespace lobbytest
