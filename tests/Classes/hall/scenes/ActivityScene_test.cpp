// The activity page: its URL in the web view, the walk back through its history, and the
// store opened only from the activity service's own pages.
#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"
#include "platform/engine/WebView.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"

namespace moneytest {
namespace {

class ActivitySceneTest : public MoneyLobbyTest {
protected:
    void SetUp() override {
        MoneyLobbyTest::SetUp();
        ActivityScene::installStoreOpener([this](MobilePayListener*, int mask) -> engine::Node* {
            masks.push_back(mask);
            return engine::Layer::create();
        });
        ActivityScene::installLobby([this] {
            ++lobbies;
            return engine::Scene::create();
        });
    }
    void TearDown() override {
        ActivityScene::installStoreOpener(nullptr);
        ActivityScene::installLobby(nullptr);
        MoneyLobbyTest::TearDown();
    }
    ActivityScene* open() {
        ActivityScene* page = ActivityScene::create();
        EXPECT_NE(page, nullptr);
        scene->addChild(page, 1);
        engine::Director::shared().step(0);
        return page;
    }
    std::vector<int> masks;
    int lobbies = 0;
};

TEST_F(ActivitySceneTest, ThePageOfTheUserAndItsHistory) {
    logOn("alice", "secret1");
    ActivityScene* page = open();
    engine::WebView* view = page->webView();
    const std::string base = Settings::shared().get(hallweb::kActivityBaseSetting);
    const std::string first = view->getURL();
    EXPECT_EQ(first.rfind(base + "MobileGameActivity/Activities?UID=1001&UserName=alice&", 0), 0u)
        << first;
    EXPECT_NE(first.find("&t=opttrans&bc=533C2A&lc=3A281A"), std::string::npos);
    EXPECT_GT(view->getRect().origin.y, 0) << "under the top bar";
    shoot(scene, "hall_activity.png");

    view->loadURL(base + "MobileGameActivity/Detail?id=3");  // the player follows a link
    engine::Director::shared().step(0);
    size_t requests = view->getRequests().size();
    page->goBack(nullptr);
    EXPECT_EQ(view->getURL(), first);
    engine::Director::shared().step(0);
    engine::Director::shared().step(0);
    EXPECT_EQ(view->getRequests().size(), requests + 2) << "back, then the first page reloaded";
    engine::Director::shared().step(0);
    EXPECT_EQ(view->getRequests().size(), requests + 2) << "once";
    EXPECT_EQ(lobbies, 0);
    page->goBack(nullptr);
    EXPECT_EQ(lobbies, 1) << "back on the first page returns to the lobby";
}

// Regression: any page the view reached could open the store through the export.
TEST_F(ActivitySceneTest, TheStoreOpensOnlyFromTheServicesPages) {
    logOn("alice", "secret1");
    ActivityScene* page = open();
    Java_com_qelmo_mobile_common_CommonActivity_nativeGoPayLayer(nullptr, nullptr);
    ASSERT_EQ(masks.size(), 1u) << "the activity page itself";
    page->webView()->loadURL("http://evil.example/pay.html");
    engine::Director::shared().step(0);
    Java_com_qelmo_mobile_common_CommonActivity_nativeGoPayLayer(nullptr, nullptr);
    EXPECT_EQ(masks.size(), 1u) << "another origin";
    page->removeFromParent();
    Java_com_qelmo_mobile_common_CommonActivity_nativeGoPayLayer(nullptr, nullptr);
    EXPECT_EQ(masks.size(), 1u) << "off the stage";
}

TEST_F(ActivitySceneTest, AConnectionErrorHidesThePage) {
    ActivityScene* page = open();
    page->webView()->setVisible(true);
    page->processConnectError();
    EXPECT_FALSE(page->webView()->isVisible());
    EXPECT_NE(page->getChildByTag(BaseScene::kDialogTag), nullptr);
}

}  // namespace
}  // namespace moneytest
