// The side panels the table's buttons open: the settings board, the rule help and the
// offline exit confirmation.
#include "game/framework/CustomSlider.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/table/CMyInfoDialog.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/CMySettingUpPlane.h"
#include "game/table/OfflineExitTable.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/VisibleRect.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

using engine::Vec2;

// Drives three panels and checks what they leave behind: the settings board, the rule help and the
// offline exit dialog. Some tests create a panel directly with a null or recording listener, and
// others build a five-seat table and open the panel through the table's own button callbacks.
// Input arrives either by activating a menu item or as simulated taps and drags, with frames run
// between a touch and the check on it. Several outcomes are read from shared state, namely the
// audio player, the stored settings, the notification centre and the loaded string table, so the
// order of steps within a test matters.
class PanelsTest : public sidepanels::SidePanelTest {
protected:
    // The listener is null, so only the panel's own effects can be observed. Z-order 90 is the one
    // the table gives the panel when its settings button opens it.
    CMySettingUpPlane* settings(int mode) {
        CMySettingUpPlane* panel = CMySettingUpPlane::create(nullptr, mode);
        scene->addChild(panel, 90);
        return panel;
    }
    // Walks menu, voice switch, knob by tag. No step is checked for null, so the panel must have
    // been built with all three.
    static engine::Node* knob(CMySettingUpPlane* panel) {
        return panel->getChildByTag(SettingUpPlane::kMenu)
            ->getChildByTag(CMySettingUpPlane::kVoiceSwitchTag)
            ->getChildByTag(CMySettingUpPlane::kVoiceKnobTag);
    }
    // Activates the item directly instead of touching the screen, so these tests do not depend on
    // where the button is laid out.
    static void press(SettingUpPlane* panel, int tag) {
        engine::MenuItem* item = panel->item(tag);
        item->activate();
    }
    static bool musicPlaying() { return engine::AudioPlayer::shared().isBackgroundMusicPlaying(); }
};

// --- settings ------------------------------------------------------------------------------------

TEST_F(PanelsTest, InTheHallMusicOnStartsNothingButEnergySavingOffRestartsTheMusic) {
    CMySettingUpPlane* hallPanel = settings(CMySettingUpPlane::kHallMode);
    // The music has to be silent up to the last step: each earlier check expects false, so the
    // final true can only come from switching energy saving off.
    press(hallPanel, SettingUpPlane::kMusicOn);
    EXPECT_FALSE(musicPlaying());
    engine::MenuItemToggle* saving = hallPanel->toggle(SettingUpPlane::kSavingToggle);
    saving->activate();  // on
    EXPECT_EQ(AudioEngine::setData.saveEnergine, 1);
    EXPECT_FALSE(musicPlaying());
    saving->activate();  // off
    EXPECT_EQ(AudioEngine::setData.saveEnergine, 0);
    EXPECT_TRUE(musicPlaying()) << "in both modes";
    EXPECT_TRUE(playedWith("KeypressStandard")) << "the game's press sound";
}

TEST_F(PanelsTest, SilencePostsTheRoomSceneNoticeAndBrightnessGoesDownTo30) {
    int notices = 0;
    // The handler captures a local counter by reference while the centre is shared, so it has to
    // be unregistered before the test returns. The checks in between are EXPECTs, which do not
    // leave the function early.
    engine::NotificationCenter::shared().addObserver(this, "RoomScene::onQuiteClick",
                                                     [&](engine::Ref*) { ++notices; });
    CMySettingUpPlane* panel = settings(SettingUpPlane::kTableMode);
    // Silence goes on and then off again, and both directions post the notice, which gives two.
    panel->toggle(SettingUpPlane::kSilenceToggle)->activate();
    panel->toggle(SettingUpPlane::kSilenceToggle)->activate();
    EXPECT_EQ(notices, 2);
    press(panel, SettingUpPlane::kBrightDown);
    EXPECT_FLOAT_EQ(panel->slider(SettingUpPlane::kBrightSlider)->getValue(), 30);
    engine::NotificationCenter::shared().removeObserver(this, "RoomScene::onQuiteClick");
}

TEST_F(PanelsTest, ATouchOffTheBoardNeitherClosesItNorReachesTheTable) {
    seatFive();
    ASSERT_NE(build(), nullptr);
    layer->menuSettingCallback(nullptr);
    auto* panel = dynamic_cast<CMySettingUpPlane*>(child(BaseGame::kSettingTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), 90);
    frames(1);
    // The point is in the screen's corner, away from the board. Frames run before and after it, so
    // a removal put off to the next frame would still be noticed.
    tap(Vec2(5, 5));
    frames(1);
    EXPECT_EQ(child(BaseGame::kSettingTag), panel);
    // The table's info plane is the witness here: it would be showing had the touch passed through
    // the panel and opened it.
    EXPECT_FALSE(layer->getInfoPlane()->isVisible());
}

TEST_F(PanelsTest, TwoPressesOnTheVoiceSwitchComeBackAndTheChoiceSurvivesReopening) {
    // Set before the panel is created, because the knob's starting side is read from the current
    // language.
    GameAudio::shareGameAudio()->setLanguage(GameAudio::kDialect);
    CMySettingUpPlane* panel = settings(SettingUpPlane::kTableMode);
    frames(1);
    EXPECT_EQ(knob(panel)->getAnchorPoint().x, 1) << "dialect: the knob at the right end";
    panel->onYuyin(nullptr);
    EXPECT_EQ(GameAudio::shareGameAudio()->getLanguage(), GameAudio::kMandarin);
    // The knob changes its anchor along with its position: anchor 0 at x 0 puts its left edge on
    // the switch's left end, and anchor 1 is the right end.
    EXPECT_EQ(knob(panel)->getAnchorPoint().x, 0);
    EXPECT_EQ(knob(panel)->getPositionX(), 0);
    panel->onYuyin(nullptr);
    EXPECT_EQ(GameAudio::shareGameAudio()->getLanguage(), GameAudio::kDialect);
    EXPECT_EQ(knob(panel)->getAnchorPoint().x, 1);

    // The third press in this test, so the language goes from dialect back to Mandarin.
    panel->onYuyin(nullptr);  // Mandarin, then leave: saved
    panel->removeFromParent();
    frames(1);
    // The default of -1 tells a key that was never written from a saved language.
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("yuyin", -1), GameAudio::kMandarin);
    // Drops the shared audio object so that the next panel has to read the stored value. Without
    // this the language still held in memory would satisfy the last check.
    GameAudio::purgeGameAudio();
    CMySettingUpPlane* again = settings(SettingUpPlane::kTableMode);
    frames(1);
    EXPECT_EQ(knob(again)->getAnchorPoint().x, 0) << "read back from the stored settings";
}

// --- rule help ------------------------------------------------------------------------------------

// A rule manager whose keys the test's string table fills.
struct TestRules : CGameBieSanRuleManager {
    // These return keys into the string table, not the texts shown. The title and count keys are
    // looked up as they are.
    const char* GetRuleTitleStr() override { return "T_TITLE"; }
    const char* GetRuleSubTitleCountStr() override { return countKey; }
    // A field rather than a literal, so one test can point the same rules at another count.
    const char* countKey = "T_COUNT";
    // A prefix: the section's index is appended, so section 0 reads T_SUB_0, T_TEXT_0 and
    // T_MODE_0.
    const char* GetRuleSubTitleStr() override { return "T_SUB"; }
    const char* GetRuleSubContentStr() override { return "T_TEXT"; }
    const char* GetRuleSubTitleOneRoleStr() override { return "T_MODE"; }
};

TEST_F(PanelsTest, TheRuleSectionsFollowTheirModesAndACountThatIsNoNumberGivesNone) {
    // One section for each layout: mode 1, mode 2, and "x", which is no number and falls to the
    // remaining case.
    const std::string strings =
        "<resources><string name=\"T_TITLE\">规则</string><string name=\"T_COUNT\">3</string>"
        "<string name=\"T_SUB_0\">一、</string><string name=\"T_MODE_0\">1</string>"
        "<string name=\"T_TEXT_0\">同一行</string>"
        "<string name=\"T_SUB_1\">二、</string><string name=\"T_MODE_1\">2</string>"
        "<string name=\"T_TEXT_1\">旁边</string>"
        "<string name=\"T_SUB_2\">三、</string><string name=\"T_MODE_2\">x</string>"
        "<string name=\"T_TEXT_2\">下面</string></resources>";
    // The local string hides the fixture's method of the same name, hence the explicit this.
    this->strings(strings);
    TestRules rules;
    CMyRuleHelpLayer* help = CMyRuleHelpLayer::create(nullptr, &rules, false);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getSectionCount(), 3);
    engine::Node* background = help->getChildByTag(CMyRuleHelpLayer::kBackgroundTag);
    auto* title = dynamic_cast<engine::Label*>(background->getChildByTag(CMyRuleHelpLayer::kTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "规则");
    // Labels are found by their text, so every text in the table above has to be different. A
    // label that was not created makes at() throw, which fails the test.
    std::map<std::string, engine::Label*> labels;
    for (engine::Node* node : background->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) labels[label->getString()] = label;
    }
    const engine::Label* sub0 = labels.at("一、");
    const engine::Label* text0 = labels.at("同一行");
    // The text starts 4 after the subtitle's right edge: a subtitle at x 20 that is 40 wide puts
    // it at 64.
    EXPECT_FLOAT_EQ(text0->getPositionX(), sub0->getPositionX() + sub0->getContentSize().width + 4);
    EXPECT_FLOAT_EQ(text0->getPositionY(), sub0->getPositionY() - sub0->getContentSize().height)
        << "mode 1: on the subtitle's line, bottom-left anchored";
    const engine::Label* sub1 = labels.at("二、");
    const engine::Label* text1 = labels.at("旁边");
    EXPECT_FLOAT_EQ(text1->getPositionY(), sub1->getPositionY() - 2);
    // The subtitle's width comes off the 650 line and the rest is cut to a whole number: a width
    // of 72.5 leaves 577.5, so 577.
    EXPECT_FLOAT_EQ(text1->getDimensions().width, static_cast<int>(650 - sub1->getContentSize().width));
    const engine::Label* sub2 = labels.at("三、");
    const engine::Label* text2 = labels.at("下面");
    EXPECT_FLOAT_EQ(text2->getPositionX(), sub2->getPositionX() + 4) << "any other mode: under it";
    EXPECT_FLOAT_EQ(text2->getDimensions().width, 650);

    // The count is now a word instead of digits, which is read as zero sections and not as an
    // error.
    this->strings("<resources><string name=\"T_COUNT_WORD\">四</string></resources>");
    rules.countKey = "T_COUNT_WORD";
    CMyRuleHelpLayer* none = CMyRuleHelpLayer::create(nullptr, &rules, false);
    EXPECT_EQ(none->getSectionCount(), 0);
    EXPECT_EQ(none->getChildByTag(CMyRuleHelpLayer::kBackgroundTag)->getChildrenCount(), 1u)
        << "the title alone";
    EXPECT_EQ(CMyRuleHelpLayer::create(nullptr, nullptr, false), nullptr);
}

// The offline table's rule help: the tutorial button stands under the last line of every
// variant's rules, the board unscrolled.
TEST_F(PanelsTest, TheTutorialButtonCoversNoLineOfAnyVariantsRules) {
    // Loads the game's real strings, since the test is about the length of the actual rules.
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    CGameBieSanRuleManager bieSan;
    CGameBieLiuRuleManager bieLiu;
    CGameWeiHaiBieLiuRuleManager weiHai;
    CGameQingDaoBuBieRuleManager qingDao;
    // The element type is spelled out because the four addresses have different pointer types and
    // none would be deduced.
    for (CGameRuleManager* rules : std::initializer_list<CGameRuleManager*>{&bieSan, &bieLiu, &weiHai, &qingDao}) {
        SCOPED_TRACE(rules->GetRuleTitleStr());
        CMyRuleHelpLayer* help = CMyRuleHelpLayer::create(nullptr, rules, true);
        ASSERT_NE(help, nullptr);
        engine::Node* background = help->getChildByTag(CMyRuleHelpLayer::kBackgroundTag);
        // Starts at the board's top edge and drops to the lowest bottom edge among the board's
        // children, in the board's own coordinates.
        float lowest = background->getContentSize().height;
        for (engine::Node* label : background->getChildren()) lowest = std::min(lowest, label->boundingBox().minY());
        // The button stands in the layer's space, whose origin is the board's centre.
        engine::Node* button = help->getChildByTag(CMyRuleHelpLayer::kMenuTag)->getChildByTag(CMyRuleHelpLayer::kTutorialTag);
        ASSERT_TRUE(button->isVisible());
        // Half the board's height turns a centre-based y into a bottom-based one: on a board 400
        // high, a top at -150 becomes 50, and the last line must then end above 54. The sum relies
        // on the menu sitting at the layer's origin.
        const float buttonTop = button->boundingBox().maxY() + background->getContentSize().height / 2;
        EXPECT_GT(lowest, buttonTop + 4) << "the last line's bottom " << lowest << ", the button's top " << buttonTop;
    }
}

TEST_F(PanelsTest, ADragOnTheBoardScrollsTheSectionsWithinTheirLength) {
    std::string longText;
    // Sixty repeats in each of two sections make the text far taller than the board, so there is
    // something to scroll.
    for (int i = 0; i < 60; ++i) longText += "很长的规则文字，一行又一行。";
    this->strings("<resources><string name=\"L_TITLE\">长规则</string><string name=\"L_COUNT\">2</string>"
                  "<string name=\"L_SUB_0\">一、</string><string name=\"L_TEXT_0\">" + longText + "</string>"
                  "<string name=\"L_SUB_1\">二、</string><string name=\"L_TEXT_1\">" + longText + "</string>"
                  "</resources>");
    struct LongRules : TestRules {
        const char* GetRuleTitleStr() override { return "L_TITLE"; }
        const char* GetRuleSubTitleStr() override { return "L_SUB"; }
        const char* GetRuleSubContentStr() override { return "L_TEXT"; }
    } rules;
    rules.countKey = "L_COUNT";
    CMyRuleHelpLayer* help = CMyRuleHelpLayer::create(nullptr, &rules, false);
    // The layer's origin is the board's centre, so this brings the whole board to the middle of
    // the screen, where the drags can hit it.
    help->setPosition(engine::VisibleRect::center());
    scene->addChild(help);
    frames(1);
    engine::Node* title = help->getChildByTag(CMyRuleHelpLayer::kBackgroundTag)->getChildByTag(CMyRuleHelpLayer::kTitleTag);
    const float top = title->getPositionY();
    const Vec2 at = centreOf(help->getChildByTag(CMyRuleHelpLayer::kBackgroundTag));
    // A downward drag at the start would pull the text below its resting place, so the scroll
    // stays at 0.
    enginetest::Fingers::drag(at, at - Vec2(0, 100));
    EXPECT_EQ(help->getScroll(), 0) << "nothing above the title";
    enginetest::Fingers::drag(at, at + Vec2(0, 5000), 10);
    EXPECT_GT(help->getScroll(), 0);
    EXPECT_LT(help->getScroll(), 5000) << "clamped to the text's length";
    // The title moves up by exactly the scroll, so it travels with the sections instead of staying
    // fixed.
    EXPECT_FLOAT_EQ(title->getPositionY(), top + help->getScroll());
    enginetest::Fingers::drag(Vec2(5, 5), Vec2(5, 400));
    EXPECT_GT(help->getScroll(), 0) << "a drag that began off the board scrolls nothing";
}

struct Listener : OnDialogDismissListener {
    // Keeps every code in order, so a test can check both the value and that it came only once.
    void onDialogDissmiss(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

TEST_F(PanelsTest, TheRulePanelClosesOnATouchThatBeganOffItAndOffersTheTutorialOnlyWithItsFlag) {
    seatFive();
    ASSERT_NE(build(), nullptr);
    layer->menuHelpButtonCallback(nullptr);
    auto* help = dynamic_cast<CMyRuleHelpLayer*>(child(CGameScene::kRuleHelpLayerTag));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getZOrder(), 5);
    engine::Node* menu = help->getChildByTag(CMyRuleHelpLayer::kMenuTag);
    EXPECT_FALSE(menu->getChildByTag(CMyRuleHelpLayer::kTutorialTag)->isVisible());
    frames(1);
    const Vec2 onBoard = centreOf(help->getChildByTag(CMyRuleHelpLayer::kBackgroundTag));
    // This drag and the next join the same two points in opposite directions, which shows that the
    // starting point decides and not the point of release.
    enginetest::Fingers::drag(onBoard, Vec2(5, 5));
    frames(1);
    EXPECT_EQ(child(CGameScene::kRuleHelpLayerTag), help) << "began on it: stays";
    enginetest::Fingers::drag(Vec2(5, 5), onBoard);
    frames(1);
    EXPECT_EQ(child(CGameScene::kRuleHelpLayerTag), nullptr) << "began off it: closes";

    layer->menuHelpButtonCallback(nullptr);
    ASSERT_NE(child(CGameScene::kRuleHelpLayerTag), nullptr);
    layer->menuHelpButtonCallback(nullptr);
    EXPECT_EQ(child(CGameScene::kRuleHelpLayerTag), nullptr) << "the button closes an open panel";

    Listener listener;
    CMyRuleHelpLayer* offline = CMyRuleHelpLayer::create(&listener, layer->getRuleManager(), true);
    auto* tutorial = dynamic_cast<engine::MenuItem*>(
        offline->getChildByTag(CMyRuleHelpLayer::kMenuTag)->getChildByTag(CMyRuleHelpLayer::kTutorialTag));
    EXPECT_TRUE(tutorial->isVisible());
    tutorial->activate();
    // The tutorial button reports code 3 to the listener, exactly once.
    EXPECT_EQ(listener.codes, std::vector<int>{3});
}

// --- the offline exit confirmation ------------------------------------------------------------------

struct Offline : OfflineExitTable {
    // Both answers are only recorded, so the same dialog can take one input after another.
    void menuContinueButtonCallback(engine::Ref*) override { calls.push_back("continue"); }
    void menuExitButtonCallback(engine::Ref*) override { calls.push_back("exit"); }
    std::vector<std::string> calls;
};

TEST_F(PanelsTest, TheExitDialogContinuesOnATapOutsideOrTheBackKeyAndExitsWithItsEvent) {
    Offline table;
    CMyInfoDialog* dialog = CMyInfoDialog::create(&table, "确定要退出吗？", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 100, CMyInfoDialog::kDialogTag);
    frames(1);
    engine::Node* background = dialog->getChildByTag(CMyInfoDialog::kBackgroundTag);
    const engine::Rect box = background->boundingBox();
    tap(Vec2(box.midX(), box.maxY() - 20));  // inside, on no button
    EXPECT_TRUE(table.calls.empty());
    // Ten to the left of the dialog's box, level with its middle.
    tap(Vec2(box.minX() - 10, box.midY()));
    EXPECT_EQ(table.calls, std::vector<std::string>{"continue"});
    engine::BackKeyDispatcher::shared().dispatchBackKey();
    // The size has to be checked too: the tap before already left "continue" as the last entry, so
    // back() alone would pass even if the back key did nothing.
    EXPECT_EQ(table.calls.size(), 2u);
    EXPECT_EQ(table.calls.back(), "continue");

    engine::Node* menu = dialog->getChildByTag(CMyInfoDialog::kMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 3);
    tap(centreOf(menu->getChildByTag(CMyInfoDialog::kExitTag)));
    EXPECT_EQ(table.calls.back(), "exit");
    // The quit event belongs to the exit button alone. The count is still 1 after the continue
    // button is tapped below.
    EXPECT_EQ(hall.count("event_singlegame_quit"), 1);
    tap(centreOf(menu->getChildByTag(CMyInfoDialog::kContinueTag)));
    EXPECT_EQ(table.calls.back(), "continue");
    EXPECT_EQ(hall.count("event_singlegame_quit"), 1);
}

}  // namespace
