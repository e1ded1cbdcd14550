// The daily check-in from the lobby against the stand-in activity service and hall: the
// period from the network and again from the day's cache, a claim and the score the hall
// answers next, a refused claim, a failed request, and the dialog's views.
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/CheckInCell.h"
#include "Classes/hall/scenes/CheckInLayer.h"
#include "Classes/hall/scenes/HallCheckIn.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"
#include "common/session/GameData.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpResponse.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"
#include "tests/peers/web/WebPeer.h"

#include <algorithm>

namespace moneytest {
namespace {

class CheckInFlowTest : public MoneyLobbyTest {
protected:
    void SetUp() override {
        MoneyLobbyTest::SetUp();
        ASSERT_TRUE(web.start());
        Settings::shared().set(hallweb::kActivityBaseSetting, web.base());
        web.onGrant([this](int user, int deposit, int score) { peer->grant(user, deposit, score); });
        GameData::sharedGameData()->getConfig().loadConfigure();
        ASSERT_TRUE(GameData::sharedGameData()->getConfig().isCheckinSupport());
        CheckIn::shared().CleanCheckInInfo();
    }
    void TearDown() override {
        engine::HttpClient::reset();
        web.stop();
        CheckIn::shared().CleanCheckInInfo();
        MoneyLobbyTest::TearDown();
    }
    int asked(const std::string& path) {
        auto paths = web.paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    CheckInLayer* dialog() {
        return dynamic_cast<CheckInLayer*>(lobby->getChildByTag(hallcheckin::kLayerTag));
    }
    int cells() {
        int count = 0;
        for (int tag = CheckInLayer::kFirstCellTag; tag < CheckInLayer::kFirstCellTag + 5; ++tag) {
            count += dialog()->getChildByTag(tag) != nullptr;
        }
        return count;
    }
    engine::Node* claimButton() {
        engine::Node* menu = dialog()->getChildByTag(CheckInLayer::kMenuTag);
        return menu ? menu->getChildByTag(CheckInLayer::kClaimTag) : nullptr;
    }
    bool openFromNetwork() {
        int before = asked("/checkin/GetCheckInByPeriod");
        hallcheckin::onCheckIn(lobby);
        return pumpUntil([&] { return dialog() != nullptr; }) &&
               asked("/checkin/GetCheckInByPeriod") == before + 1;
    }

    peers::WebPeer web{peers::WebPeerOptions{}};
};

TEST_F(CheckInFlowTest, FromTheNetworkAClaimAndThenFromTheCache) {
    logOn("alice", "secret1");
    ASSERT_TRUE(openFromNetwork());
    EXPECT_EQ(CheckIn::shared().status, 1);
    EXPECT_EQ(cells(), 5) << "seven rewards, today the first: the first page";
    ASSERT_NE(claimButton(), nullptr);
    EXPECT_TRUE(claimButton()->isVisible());
    EXPECT_FALSE(CheckIn::shared().GetCurrentCheckInInfo().empty()) << "cached";

    tap(dialog()->getChildByTag(CheckInLayer::kMenuTag)->getChildren().front());  // close
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(openFromNetwork()) << "not claimed today: the cache goes, the period comes again";

    int infos = lobby->gameInfos;
    tap(claimButton());
    ASSERT_TRUE(pumpUntil([&] { return lobby->getChildByTag(hallcheckin::kSuccessTag); }));
    EXPECT_EQ(dialog(), nullptr);
    for (int i = 0; i < 9; ++i) engine::Director::shared().step(0.1f);
    shoot(scene, "hall_checkin_success.png");
    ASSERT_TRUE(pumpUntil([&] { return lobby->gameInfos > infos; }))
        << "the hall's game information after the claim";
    EXPECT_EQ(gameDeposit(), 50100) << "what the hall answers; the lobby adds nothing";

    engine::Director::shared().step(1);
    EXPECT_EQ(lobby->getChildByTag(hallcheckin::kSuccessTag), nullptr) << "the celebration ends";
    int periods = asked("/checkin/GetCheckInByPeriod");
    hallcheckin::onCheckIn(lobby);
    ASSERT_NE(dialog(), nullptr) << "from the cache at once";
    EXPECT_EQ(asked("/checkin/GetCheckInByPeriod"), periods);
    EXPECT_EQ(CheckIn::shared().status, 3);
    EXPECT_FALSE(claimButton()->isVisible());
}

TEST_F(CheckInFlowTest, ARefusedClaimShowsTheSorryView) {
    logOn("alice", "secret1");
    ASSERT_TRUE(openFromNetwork());
    bool answered = false;
    hallcheckin::sendClaim([&](const engine::HttpResponse&) { answered = true; });
    ASSERT_TRUE(pumpUntil([&] { return answered; })) << "claimed elsewhere meanwhile";
    std::string cache = CheckIn::shared().GetCurrentCheckInInfo();

    tap(claimButton());
    ASSERT_TRUE(pumpUntil([&] { return dialog()->isSorryShown(); }));
    EXPECT_EQ(cells(), 0);
    EXPECT_EQ(claimButton(), nullptr);
    EXPECT_EQ(CheckIn::shared().claimStatus, 10);
    EXPECT_EQ(CheckIn::shared().GetCurrentCheckInInfo(), cache) << "the cache is unchanged";
    EXPECT_TRUE(CheckIn::shared().IsNewDay()) << "and so is the day key";
    shoot(scene, "hall_checkin_sorry.png");
    tap(dialog()->getChildByTag(CheckInLayer::kMenuTag)->getChildren().back());  // OK
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(CheckInFlowTest, AFailedPeriodOpensNothingAndReleasesTheLobby) {
    logOn("alice", "secret1");
    unsigned references = lobby->referenceCount();
    web.failNext("/checkin/GetCheckInByPeriod", 500, "busy");
    hallcheckin::onCheckIn(lobby);
    EXPECT_GT(static_cast<int>(lobby->referenceCount()), static_cast<int>(references)) << "kept until the answer";
    ASSERT_TRUE(pumpUntil([&] { return lobby->referenceCount() == references; }));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(lobby->isUnexpectionLayerVisible());
}

TEST_F(CheckInFlowTest, TheSecondPageOfSeven) {
    // Five days claimed: a cached period of the day of a claim, today the seventh.
    std::string period = R"({"Status":1,"Message":"","TotalJoinNum":6,"Reward":[)";
    for (int i = 0; i < 7; ++i) {
        period += (i ? "," : "") + std::string("{\"ContinueJoinNum\":") + std::to_string(i + 1) +
                  ",\"IsCheck\":" + (i == 6 ? "true" : "false") +
                  ",\"IsRewarded\":" + (i < 6 ? "true" : "false") +
                  ",\"ItemCode\":\"D\",\"SilverNum\":" + std::to_string(100 * (i + 1)) +
                  ",\"Type\":" + (i == 6 ? "6" : "1") + "}";
    }
    period += "]}";
    CheckIn::shared().AddRecordFileForCurrent(period);
    CheckIn::shared().SetLastCheckInDay();
    hallcheckin::onCheckIn(lobby);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(cells(), 2) << "days 6 and 7";
    auto* first = dialog()->getChildByTag(CheckInLayer::kFirstCellTag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getChildByTag(CCheckInCell::kCoverTag)->isVisible()) << "day 6 claimed";
    shoot(scene, "hall_checkin.png");
    EXPECT_EQ(web.paths().size(), 0u);
}

TEST(CheckInCell, TheCellsByState) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("checkin.plist");
    EXPECT_EQ(CCheckInCell::create(1, 100, 1, 3), nullptr);
    EXPECT_EQ(CCheckInCell::create(1, 100, 1, -1), nullptr);
    for (int state : {0, 1, 2}) {
        CCheckInCell* cell = CCheckInCell::create(2, 100, 6, state);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getChildByTag(CCheckInCell::kCoverTag)->isVisible(), state == 1);
    }
    SuccessLabel* none = SuccessLabel::create(50, 2);
    SuccessLabel* silver = SuccessLabel::create(50, 5);
    ASSERT_TRUE(none && silver);
    EXPECT_GT(silver->getContentSize().width, none->getContentSize().width) << "the unit";
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace moneytest
