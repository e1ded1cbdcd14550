// The sharing panel: the streak lines, the two shares to the WeChat timeline through the
// sharing SDK's stand-in, the logo file made once, and the result events.
#include <filesystem>

#include "common/ui/NumberLabel.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/WinResult.h"
#include "game/table/CShareLayer.h"
#include "game/table/ResultPlane.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

class ShareTest : public sidepanels::SidePanelTest {
protected:
    // The base goes first because it sets up the scene and the private folder; the hall's string
    // table is then loaded, as the expected texts are looked up there by key.
    void SetUp() override {
        SidePanelTest::SetUp();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    }
    // The streak is stored under the own user's key before the panel is created, because the panel
    // takes its lines from it. The scene holds the panel under tag 46, which tests look up to see
    // whether it has closed; the returned pointer must not be used after that.
    CShareLayer* open(int streak) {
        engine::UserDefault::shared().setIntegerForKey("501_lianshengcount", streak);
        CShareLayer* panel = CShareLayer::create(false, false);
        scene->addChild(panel, 100, 46);
        return panel;
    }
    // An absent child and one that is not a label both give "", so a missing line shows up as a
    // failed text comparison. The background itself must exist.
    static std::string textOf(CShareLayer* panel, int tag) {
        engine::Node* background = panel->getChildByTag(CShareLayer::kBackgroundTag);
        auto* label = dynamic_cast<engine::Label*>(background->getChildByTag(tag));
        return label ? label->getString() : "";
    }
    // The buttons sit two levels down, in the menu on the background. The result is null when the
    // tag is absent or is not a menu item.
    static engine::MenuItem* button(CShareLayer* panel, int tag) {
        return dynamic_cast<engine::MenuItem*>(panel->getChildByTag(CShareLayer::kBackgroundTag)
                                                   ->getChildByTag(CShareLayer::kMenuTag)
                                                   ->getChildByTag(tag));
    }
    static const std::vector<share::ShareSDK::Share>& shares() { return share::ShareSDK::shared().shares(); }
};

TEST_F(ShareTest, TheStreakChoosesTheFirstLineAndTheSecondLinesKey) {
    struct Case {
        int streak;
        const char* first;  // the single first line, or null for the three-part line
        int second;
    };
    // The digits of the second key list the streaks it covers: 1 and 2 use 12, 4 uses 345, 7 uses
    // 67 and 9 uses 89. A streak of 11 falls to key 10, and 0 has a key of its own.
    const Case cases[] = {{0, "G_SHARE_TIP1_0", 0}, {1, "G_SHARE_TIP1_1", 12}, {2, nullptr, 12},
                          {4, nullptr, 345},        {7, nullptr, 67},         {9, nullptr, 89},
                          {11, nullptr, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        CShareLayer* panel = open(c.streak);
        const std::string second = "G_SHARE_TIP2_" + std::to_string(c.second);
        EXPECT_EQ(textOf(panel, CShareLayer::kSecondLineTag), StringUtils::getStringById(second));
        if (c.first) {
            EXPECT_EQ(textOf(panel, CShareLayer::kFirstLineTag), StringUtils::getStringById(c.first));
            EXPECT_EQ(panel->getShareTitle(), StringUtils::getStringById(c.first));
            EXPECT_EQ(panel->getLianShengCount(), nullptr);
        } else {
            const std::string pre = StringUtils::getStringById("G_SHARE_TIP1_PRE");
            const std::string after = StringUtils::getStringById("G_SHARE_TIP1_AFTER");
            EXPECT_EQ(textOf(panel, CShareLayer::kFirstLineTag), pre);
            EXPECT_EQ(textOf(panel, CShareLayer::kAfterTextTag), after);
            // The title is one string although the panel shows three parts: the text before, the
            // number and the text after. The number is drawn with one digit node per decimal
            // digit, so 11 needs two.
            EXPECT_EQ(panel->getShareTitle(), pre + std::to_string(c.streak) + after);
            ASSERT_NE(panel->getLianShengCount(), nullptr);
            EXPECT_EQ(panel->getLianShengCount()->getDigits().size(), std::to_string(c.streak).size());
        }
        // Removes the panel before the next row opens another under the same tag.
        panel->removeFromParent();
    }
    engine::UserDefault::shared().setIntegerForKey("501_lianshengcount", 5);
    // With the second argument true the stored streak of 5 is ignored and the line for no streak
    // appears.
    CShareLayer* noStreak = CShareLayer::create(false, true);
    EXPECT_EQ(textOf(noStreak, CShareLayer::kFirstLineTag), StringUtils::getStringById("G_SHARE_TIP1_0"));
}

TEST_F(ShareTest, TheLogoShareSendsTheLinkDictionaryOnceAndMakesTheLogoOnlyOnce) {
    CShareLayer* panel = open(3);
    const std::string title = panel->getShareTitle();
    engine::MenuItem* friends = button(panel, CShareLayer::kFriendButtonTag);
    panel->menuShareFriendareaCallback(friends);
    // Calling the handler directly bypasses the menu, which would not pass a tap to a disabled
    // item. The click is logged both times, but only one share may go out.
    panel->menuShareFriendareaCallback(friends);
    EXPECT_FALSE(friends->isEnabled()) << "each button works once";
    EXPECT_EQ(hall.count("ShareLayer_WeixinTimeline"), 2);
    EXPECT_TRUE(shares().empty()) << "the share waits 0.1 s";
    // Steps past the 0.1 s delay, after which the share is sent and the panel closes.
    engine::FrameDriver::advance(0.2);
    ASSERT_EQ(shares().size(), 1u);
    const share::Content& sent = shares()[0].content;
    EXPECT_EQ(shares()[0].platform, 23);
    EXPECT_EQ(sent.at("type"), "2");
    EXPECT_EQ(sent.at("title"), title);
    EXPECT_EQ(sent.at("url"), StringUtils::getStringById("HLS_SHARE_DOWNLOAD_WEBSITE"));
    EXPECT_EQ(sent.at("image"), CShareLayer::logoPath());
    EXPECT_EQ(sent.at("imagePath"), CShareLayer::logoPath());
    // A link share carries a url and no content; the screenshot share further down is the reverse.
    // The type field, "2" here and "1" there, goes with that difference.
    EXPECT_EQ(sent.count("content"), 0u);
    EXPECT_EQ(scene->getChildByTag(46), nullptr) << "the panel closed";
    ASSERT_TRUE(std::filesystem::exists(CShareLayer::logoPath()));
    const auto made = std::filesystem::last_write_time(CShareLayer::logoPath());
    // The result comes back after the share was sent, so a few frames must run before its event is
    // logged.
    frames(2);
    EXPECT_EQ(hall.count("ShareLayer_Timeline_S"), 1);

    // Moving the file's time back an hour makes a rewrite visible: a new write would stamp it with
    // the present, even if both shares ran within the same clock tick.
    std::filesystem::last_write_time(CShareLayer::logoPath(), made - std::chrono::hours(1));
    // Makes the next share fail, so the second panel must log the _F event. The first panel has
    // closed by now, hence the new one.
    share::ShareSDK::shared().setNextResult(share::kFail, "denied");
    CShareLayer* again = open(3);
    again->menuShareFriendareaCallback(button(again, CShareLayer::kFriendButtonTag));
    engine::FrameDriver::advance(0.2);
    frames(2);
    EXPECT_EQ(std::filesystem::last_write_time(CShareLayer::logoPath()), made - std::chrono::hours(1))
        << "the logo file is made only once";
    EXPECT_EQ(hall.count("ShareLayer_Timeline_F"), 1);
}

TEST_F(ShareTest, TheScreenShotShareSendsThePictureWithTheTitleAndContent) {
    seatFive();
    ASSERT_NE(build(), nullptr);
    // Opens the panel through the table's own callback, so its tag and its z order of 100 are
    // covered as well.
    layer->menuShareCallback(nullptr);
    auto* panel = dynamic_cast<CShareLayer*>(child(CGameScene::kShareTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), 100);
    panel->menuShareWxScreenShot(button(panel, CShareLayer::kScreenShotButtonTag));
    // The click is logged at once, before the delayed share goes out.
    EXPECT_EQ(hall.count("ShareLayer_WeixinSession"), 1);
    engine::FrameDriver::advance(0.2);
    ASSERT_EQ(shares().size(), 1u);
    const share::Content& sent = shares()[0].content;
    EXPECT_EQ(sent.at("type"), "1");
    EXPECT_EQ(sent.at("title"), StringUtils::getStringById("HLS_SHARE_TITLE"));
    EXPECT_EQ(sent.at("content"), StringUtils::getStringById("HLS_SHARE_WEIXINSESSION_CONTENT"));
    // The picture is written to the writable folder, which is this test's temporary one, and the
    // share names that same file.
    EXPECT_EQ(sent.at("image"), folder.path() + "screenshot.png");
    EXPECT_EQ(sent.count("url"), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "screenshot.png"));
    EXPECT_EQ(child(CGameScene::kShareTag), nullptr);
    EXPECT_EQ(scene->getPosition().y, 0) << "the scene is back where it was";
}

// The result dialog's share path, which no control triggers, shares the table's screenshot and
// logs its result under the dialog's events; its share callback logs the own outcome.
TEST_F(ShareTest, TheResultDialogSharesTheTableScreenShotAndLogsItsOwnEvents) {
    seatFive();
    ASSERT_NE(build(), nullptr);
    app()->NotifyGameStart();
    _tagGAME_WIN_RESULT record{};
    // Chair 0 wins and takes place 1; chair 1 takes place 2 and so on, all of them as losers.
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        record.places[chair] = chair + 1;
        record.results[chair] = chair == 0 ? SK_RESULT_WON : SK_RESULT_LOST;
    }
    CGameBieSanRuleManager rules;
    ResultPlane* plane = ResultPlane::create(&record, &rules, nullptr, false, false);
    ASSERT_NE(plane, nullptr);
    scene->addChild(plane, 100, CGameScene::kResultTag);
    plane->gotoScreenShot();
    EXPECT_TRUE(shares().empty()) << "the screenshot waits 0.1 s";
    engine::FrameDriver::advance(0.2);
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_EQ(shares()[0].platform, 23);
    EXPECT_EQ(shares()[0].content.at("image"), folder.path() + "screenshot.png");
    EXPECT_EQ(shares()[0].content.at("type"), "1");
    frames(2);
    EXPECT_EQ(hall.count("ResultLayer_Timeline_S"), 1);
    plane->menuShareCallback(nullptr);
    // Exactly one of the two outcome events must be logged; the sum would be 2 if both were and 0
    // if neither.
    EXPECT_EQ(hall.count("GAME_CLICK_RESULT_WIN") + hall.count("GAME_CLICK_RESULT_LOSE"), 1);
}

TEST_F(ShareTest, WithoutQrCodeOrGameCentreOnlyTheScreenShotButtonShowsAtTheCentre) {
    CShareLayer* panel = open(0);
    engine::MenuItem* friends = button(panel, CShareLayer::kFriendButtonTag);
    engine::MenuItem* screenshot = button(panel, CShareLayer::kScreenShotButtonTag);
    EXPECT_FALSE(friends->isVisible());
    // With the anchor in the middle this puts the button's left edge at 830: a button 260 wide
    // stands at x = 960.
    EXPECT_FLOAT_EQ(screenshot->getPositionX(), screenshot->getContentSize().width / 2 + 830);
    // Gives the new panel a frame before the touch; the frame after the tap lets the removal
    // happen.
    frames(1);
    tap(engine::Vec2(5, 700));
    frames(1);
    EXPECT_EQ(scene->getChildByTag(46), nullptr) << "a touch anywhere closes the panel";
}

}  // namespace
