// Relief money from the lobby against the stand-in activity service and hall: the chain of
// checks, the dialog by state, the notice of a background check, receiving, and each failing
// step letting the lobby go.
#include "Classes/hall/scenes/HallWebUrls.h"
#include "Classes/hall/scenes/HallWelfare.h"
#include "Classes/hall/scenes/WelfareLayer.h"
#include "common/config/Settings.h"
#include "common/session/GameData.h"
#include "common/text/TextFormat.h"
#include "platform/engine/ControlButton.h"
#include "platform/http/HttpClient.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"
#include "tests/peers/web/WebPeer.h"

#include <algorithm>

namespace moneytest {
namespace {

class WelfareFlowTest : public MoneyLobbyTest {
protected:
    void SetUp() override {
        MoneyLobbyTest::SetUp();
        // The service has to be running before its base address is read.
        ASSERT_TRUE(web.start());
        std::string base = web.base();
        // The last character of the base is dropped before it is stored, as the request paths
        // start with a slash of their own.
        Settings::shared().set(hallweb::kWelfareBaseSetting, base.substr(0, base.size() - 1));
        // Passes a grant made by the web service on to the hall peer, so that a later deposit
        // query shows the payout.
        web.onGrant([this](int user, int deposit, int score) { peer->grant(user, deposit, score); });
        GameData::sharedGameData()->getConfig().loadConfigure();
        ASSERT_TRUE(GameData::sharedGameData()->getConfig().isWelfareSupport());
    }
    void TearDown() override {
        // The client is reset before the service stops and before the lobby is torn down, so a
        // request still under way does not outlive either.
        engine::HttpClient::reset();
        web.stop();
        MoneyLobbyTest::TearDown();
    }
    WelfareLayer* dialog() {
        return dynamic_cast<WelfareLayer*>(lobby->getChildByTag(HallWelfare::kLayerTag));
    }
    // Counts the requests for exactly this path since the fixture was set up; gtest builds a new
    // fixture for each test, so the count starts at zero.
    int asked(const std::string& path) {
        auto paths = web.paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // The button press, until the dialog opens.
    WelfareLayer* press() {
        lobby->relief.onWelfareClicked();
        EXPECT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
        return dialog();
    }

    // Declared as a member so that it lives as long as the requests and the grant callback that
    // depend on it.
    peers::WebPeer web{peers::WebPeerOptions{}};
};

TEST_F(WelfareFlowTest, APoorPlayerReceivesAndTheDepositIsRefreshed) {
    logOn("carol", "secret3");  // 10 in hand, nothing in the box; the floor is 1,000
    WelfareLayer* layer = press();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->shownState(), welfare::kEligible);
    EXPECT_EQ(lobby->reliefAmounts, std::vector<int>{0}) << "the safe box asked over the hall";
    // The back key is off while the dialog is open and must come back when it closes, as checked
    // after the tap.
    EXPECT_FALSE(lobby->isBackKeyEnabled());
    shoot(scene, "hall_welfare_0.png");

    // Logging on may already have brought game information, so the test waits for the count to
    // rise above this value.
    int infos = lobby->gameInfos;
    tap(layer->getChildByTag(WelfareLayer::kButtonTag));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(lobby->isBackKeyEnabled());
    ASSERT_TRUE(pumpUntil([&] { return !lobby->dialogs.empty(); }));
    EXPECT_EQ(lobby->dialogs.back(), fillString("HLS_WELFARE_GET_SUCCEEDED", {2000}));
    ASSERT_TRUE(pumpUntil([&] { return lobby->gameInfos > infos; }));
    EXPECT_EQ(gameDeposit(), 2010) << "what the hall answers after the service granted it";
    // 10 in hand plus the 2000 granted is 2010, above the floor of 1000, so the refreshed state no
    // longer allows relief.
    EXPECT_EQ(lobby->relief.state().state, welfare::kTooRich);
}

TEST_F(WelfareFlowTest, TheDialogByOutcome) {
    struct Case {
        const char* account;
        const char* password;
        int count;
        bool status;
        int state;
        const char* screen;
    };
    const Case cases[] = {
        {"alice", "secret1", 2, true, welfare::kTooRich, "hall_welfare_1.png"},
        {"carol", "secret3", 0, true, welfare::kUsedUp, "hall_welfare_2.png"},
        {"carol", "secret3", 2, false, welfare::kRefusedToday, "hall_welfare_3.png"},
    };
    // The service is configured before the press, since its answers pick the state. The first row
    // is refused for the player's wealth although the service would pay; the other two use a poor
    // player and change one answer each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        web.configure([&](peers::WebPeerOptions& o) {
            o.welfareCount = c.count;
            o.welfareStatus = c.status;
        });
        logOn(c.account, c.password);
        WelfareLayer* layer = press();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->shownState(), c.state);
        shoot(scene, c.screen);
        tap(layer->getChildByTag(WelfareLayer::kButtonTag));  // OK only closes
        EXPECT_EQ(dialog(), nullptr);
    }
    // Checked once for all three rows: the button on these dialogs must not ask for a payout.
    EXPECT_EQ(asked("/FloorReward/SendSilver"), 0);
}

TEST_F(WelfareFlowTest, ABackgroundCheckShowsOnlyTheNotice) {
    logOn("carol", "secret3");
    // Starts the same check without a press. The state is worked out in full, but the player sees
    // a notice and no dialog.
    lobby->relief.OnGetWelfareConfig();
    ASSERT_TRUE(pumpUntil([&] { return lobby->relief.noticeShown(); }));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(lobby->relief.state().state, welfare::kEligible);
    ASSERT_NE(press(), nullptr) << "the button runs the three steps again";
    EXPECT_FALSE(lobby->relief.noticeShown());
    // One request from the background check and one from the press, so the press did not reuse the
    // earlier answer.
    EXPECT_EQ(asked("/FloorReward/GetPresent"), 2);
}

TEST_F(WelfareFlowTest, TheActivityClosedIsSaidOnlyForAPress) {
    web.configure([](peers::WebPeerOptions& o) { o.welfareConfigStatus = 0; });
    logOn("carol", "secret3");
    lobby->relief.OnGetWelfareConfig();
    // The answer is delivered, not only asked for, before the press.
    ASSERT_TRUE(pumpUntil([&] {
        return asked("/FloorReward/GetFAConfig") == 1 &&
               engine::HttpClient::shared().pendingCount() == 0;
    }));
    EXPECT_TRUE(lobby->dialogs.empty());
    // The same closed answer is now met through the button, and this time the player is told.
    lobby->relief.onWelfareClicked();
    ASSERT_TRUE(pumpUntil([&] { return !lobby->dialogs.empty(); }));
    EXPECT_EQ(lobby->dialogs[0], StringUtils::getStringById("HLS_WELFARE_NOT_OPENED"));
}

// Regression: a failed step kept the lobby alive for ever.
TEST_F(WelfareFlowTest, EachFailingStepLetsTheLobbyGo) {
    logOn("carol", "secret3");
    // Taken after logging on, as the baseline each failed chain must return to. A step that kept
    // its hold on the lobby would leave the count higher.
    const unsigned references = lobby->referenceCount();
    for (const char* path : {"/FloorReward/GetPresent", "/FloorReward/GetFAConfig"}) {
        SCOPED_TRACE(path);
        web.failNext(path, 500, "busy");
        lobby->relief.onWelfareClicked();
        ASSERT_TRUE(pumpUntil([&] { return asked(path) > 0 && lobby->referenceCount() == references; }));
        // A few more frames give late callbacks the chance to open a dialog or change the count
        // before both are checked.
        for (int i = 0; i < 5; ++i) engine::Director::shared().step(0);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(lobby->referenceCount(), references);
    }
    // The failures above must not block the feature: a normal press still reaches the dialog.
    WelfareLayer* layer = press();
    ASSERT_NE(layer, nullptr);
    // Status 200 with a body that is not JSON takes the failure past the HTTP check and into the
    // reading of the answer, which has to release the lobby as well.
    web.failNext("/FloorReward/SendSilver", 200, "not json");
    tap(layer->getChildByTag(WelfareLayer::kButtonTag));
    // Both conditions are needed: the request has to have arrived, and the lobby's count has to be
    // back at the baseline.
    ASSERT_TRUE(pumpUntil([&] { return asked("/FloorReward/SendSilver") == 1 &&
                                       lobby->referenceCount() == references; }));
    EXPECT_TRUE(lobby->dialogs.empty()) << "an unreadable answer shows nothing";
}

}  // namespace
}  // namespace moneytest
