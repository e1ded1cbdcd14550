// The help screen from the lobby against the stand-in hall: the feedback page first, the tabs
// by touches, the web pages, and the way back to the lobby.
#include "Classes/hall/scenes/HelpFeedback.h"
#include "Classes/hall/scenes/ResetPwdScene.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"
#include "platform/engine/WebView.h"
#include "tests/Classes/hall/scenes/HelpSceneKit.h"

namespace {

using helptest::help;
using helptest::HelpSceneTest;

constexpr engine::Color3B kSelected{255, 187, 0};
constexpr engine::Color3B kNormal{235, 210, 135};

// Looked up by key at run time, so the checks below compare with the string table and hold
// whatever links it carries.
std::string url(const char* key) {
    return StringUtils::getStringById(key);
}

// The tab's highlight shows and its label is gold only on the selected tab.
void expectSelectedTab(int selected) {
    for (int i = 0; i < HelpScene::kTabCount; ++i) {
        SCOPED_TRACE(i);
        engine::TableViewCell* cell = helptest::tab(i);
        // A failed ASSERT leaves only this helper and the calling test goes on. It stops here
        // because the next lines use the cell.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getChildByTag(HelpScene::kCellPictureTag)->isVisible(), i == selected);
        auto* label = static_cast<engine::Label*>(cell->getChildByTag(HelpScene::kCellLabelTag));
        EXPECT_EQ(label->getColor(), i == selected ? kSelected : kNormal);
    }
}

// Returned by value, so a size taken before the feedback page shortens the panel stays as it was
// for later comparison.
engine::Size contentSize() {
    return help()->getChildByTag(HelpScene::kContentTag)->getContentSize();
}

TEST_F(HelpSceneTest, TheLobbysHelpShowsFeedbackFirstThenTheRulesWithTheFullPanel) {
    openFromLobby();
    // Must be read before any frame runs: the feedback screen later cuts the height to 0.85 of
    // this, and the rules page is checked against the full size.
    const engine::Size full = contentSize();
    advance(0.1f);
    HelpScene* screen = help();
    ASSERT_NE(screen->getWebView(), nullptr) << "made on the next frame";
    EXPECT_FALSE(screen->getWebView()->isVisible());
    EXPECT_EQ(screen->getCurrentPage(), 0);
    expectSelectedTab(0);
    ASSERT_NE(screen->getFeedbackScreen(), nullptr);
    EXPECT_EQ(screen->getFeedbackClient()->paras()["curLayer"], "helpScene");
    EXPECT_FLOAT_EQ(contentSize().height, 0.85f * full.height) << "shortened for the feedback";
    shoot("hall_help_feedback.png");

    touchTab(0);  // the current tab
    EXPECT_NE(screen->getFeedbackScreen(), nullptr);
    // A touch on the tab already selected neither closes the feedback screen nor makes the web
    // view load anything.
    EXPECT_TRUE(screen->getWebView()->getRequests().empty());

    touchTab(1);
    EXPECT_EQ(screen->getCurrentPage(), 1);
    expectSelectedTab(1);
    EXPECT_EQ(screen->getFeedbackScreen(), nullptr);
    EXPECT_EQ(contentSize().width, full.width);
    EXPECT_EQ(contentSize().height, full.height) << "the panel restored";
    EXPECT_TRUE(screen->getWebView()->isVisible());
    EXPECT_EQ(screen->getWebView()->getURL(), url("HLS_HELP_GAMERULES_LINK"));
    shoot("hall_help_rules.png");

    touchTab(2);
    EXPECT_EQ(screen->getWebView()->getURL(), url("HLS_HELP_FAQ_LINK"));
    // The feedback activity ends: the page runs again.
    engine::NotificationCenter::shared().postNotification("HelpScene::resume");
    // Three loads: the rules, the questions page, then that page again through the resume
    // notification. The touch on tab 0 added none.
    EXPECT_EQ(screen->getWebView()->getRequests().size(), 3u);
    expectSelectedTab(2);

    // The help scene gives way to the lobby from here on, so screen must not be used after this.
    engine::NotificationCenter::shared().postNotification("HelpScene::goBack");
    ASSERT_TRUE(pumpUntil([] { return lobby() != nullptr; }));
}

TEST_F(HelpSceneTest, PagesOpenAsAskedAndTabsWaitForTheWebView) {
    struct Case {
        int asked;
        int page;
        const char* link;  // loaded at once, or null
    };
    // An index with no page, here -1 and 9, falls back to page 0, which loads no link. Indexes 1
    // and 3 open their own page and load its link within create.
    const Case cases[] = {{-1, 0, nullptr}, {1, 1, "HLS_HELP_GAMERULES_LINK"},
                          {3, 3, "HLS_HELP_ABOUT_LINK"}, {9, 0, nullptr}};
    startHall();
    ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Created but never put on the stage, and no frame runs in this loop, so whatever the
        // screen leaves for a later frame has not happened yet.
        HelpScene* screen = HelpScene::create(c.asked);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getCurrentPage(), c.page);
        if (c.link) {
            EXPECT_EQ(screen->getWebView()->getURL(), url(c.link));
            EXPECT_TRUE(screen->getWebView()->isVisible());
        }
        if (c.asked != -1) continue;
        // The handler is called directly because a screen off the stage gets no finger. With the
        // web view not made yet, the touch must leave page 0 selected.
        screen->tableCellTouched(screen->getTabTable(), screen->getTabTable()->cellAtIndex(1));
        EXPECT_EQ(screen->getCurrentPage(), 0) << "no web view yet";
    }
}

// The feedback screen comes a moment after its page: a tab touched in between wins.
TEST_F(HelpSceneTest, AFeedbackScreenDueAfterTheRulesTabWasTouchedNeverShows) {
    openFromLobby();
    // A frame of no length is enough to make the web view, but no time passes, so the delayed
    // feedback screen is still to come.
    engine::Director::shared().step(0);
    ASSERT_NE(help()->getWebView(), nullptr);
    ASSERT_EQ(help()->getFeedbackScreen(), nullptr) << "not due yet";
    touchTab(1);
    // The same 0.1 s that brings up the feedback screen in the first test. Its absence here shows
    // that the tab change cancelled it, not that the wait was too short.
    advance(0.1f);
    EXPECT_EQ(help()->getCurrentPage(), 1);
    EXPECT_EQ(help()->getFeedbackScreen(), nullptr);
}

TEST_F(HelpSceneTest, TheResetScreensSupportLeadsToTheFeedbackPage) {
    // Compares only the function pointer, after the fixture's SetUp has run HelpScene::install().
    // No screen is opened.
    EXPECT_EQ(ResetPwdScene::helpScene, &HelpScene::scene);
}

}  // namespace
