/*
 * Checks how a hall scene registers itself as current, shows one dialog at a time, handles the
 * back key and turns a waiting time-out or connection error into the disconnection dialog. Each
 * test enters a scene through the director and steps it by hand, so no real time passes. Fakes for
 * the scene maker and the event log record what the scene asks for.
 */
#include "Classes/hall/core/BaseScene.h"

#include "Classes/hall/core/LaunchServices.h"
#include "common/session/HallEvents.h"
#include "common/ui/InfoDialog.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/core/HallCoreTestKit.h"

namespace hallfakes {
namespace {

class TestScene : public BaseScene {
public:
    static TestScene* create() { return engine::createDefault<TestScene>(); }
    int backActions = 0;
    void onKeyBackClicked() override { ++backActions; }
};

// The lobby stand-in: counts the login screens asked for.
class CountingScenes : public HallScenes {
public:
    int logins = 0;
    engine::Scene* loadingScene() override { return nullptr; }
    engine::Scene* roomScene(bool login) override {
        // Adds 1 only when the login screen is wanted; a plain room scene leaves the count alone.
        logins += login;
        return nullptr;
    }
};

class BaseSceneTest : public HallCoreTest {
protected:
    void SetUp() override {
        HallCoreTest::SetUp();
        HallScenes::install(&lobby);
    }
    void TearDown() override {
        // The lobby is a member of the fixture, so it must be uninstalled before it is destroyed.
        HallScenes::install(nullptr);
        engine::Director::shared().reset();  // the scenes leave while the hall core lives
        HallCoreTest::TearDown();
    }
    // A new scene holding a fresh hall scene, run or replacing the running one.
    TestScene* enter() {
        TestScene* layer = TestScene::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director& director = engine::Director::shared();
        if (director.getRunningScene()) director.replaceScene(scene);
        else director.runWithScene(scene);
        // A step of no time lets the new scene enter without moving the waiting timers on.
        director.step(0);
        return layer;
    }
    // Gives an empty string both when no child has the dialog's tag and when that child is not an
    // InfoDialog.
    static std::string dialogText(TestScene* scene) {
        auto* dialog = dynamic_cast<InfoDialog*>(scene->getChildByTag(BaseScene::kDialogTag));
        return dialog ? dialog->getTextLabel()->getString() : "";
    }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) engine::Director::shared().step(0.25f);
    }

    CountingScenes lobby;
};

// The check on the second scene also pins the order: if the first left after the second had
// entered, its leaving could clear the newer registration. A scene without a hall layer leaves
// none current.
TEST_F(BaseSceneTest, AHallSceneIsCurrentFromEnteringUntilAHallSceneLeaves) {
    TestScene* first = enter();
    EXPECT_EQ(hall->getCurrentScene(), first);
    TestScene* second = enter();  // the first leaves before the second enters
    EXPECT_EQ(hall->getCurrentScene(), second);
    engine::Director::shared().replaceScene(engine::Scene::create());  // a table scene
    engine::Director::shared().step(0);
    EXPECT_EQ(hall->getCurrentScene(), nullptr);
}

// The back key meets three stages: the waiting layer swallows it, then an open dialog is closed by
// it, and only with neither shown does it reach the scene's own action. The count must therefore
// stay 0 until the last press.
TEST_F(BaseSceneTest, OneDialogAtATimeAndTheBackKeyInItsOrder) {
    TestScene* scene = enter();
    scene->showDialog("first", nullptr, nullptr);
    scene->showDialog("second", nullptr, nullptr);
    EXPECT_EQ(dialogText(scene), "second");
    EXPECT_EQ(scene->getChildByTag(BaseScene::kDialogTag)->getZOrder(), BaseScene::kDialogZ);

    scene->showWaitingProcess(0, 15, 0);
    EXPECT_TRUE(scene->isUnexpectionLayerVisible());
    scene->keyBackClicked();  // waiting: ignored
    EXPECT_EQ(dialogText(scene), "second");
    scene->hideWaitingProcess();
    scene->keyBackClicked();  // closes the dialog only
    EXPECT_EQ(scene->getChildByTag(BaseScene::kDialogTag), nullptr);
    EXPECT_EQ(scene->backActions, 0);
    scene->keyBackClicked();
    EXPECT_EQ(scene->backActions, 1);
}

TEST_F(BaseSceneTest, TheWaitingLayerTimesOutIntoTheDisconnectionDialog) {
    TestScene* scene = enter();
    scene->showWaitingProcess(1, 15, 0);
    EXPECT_TRUE(scene->isUnexpectionLayerVisible());  // touches held from the start
    // 58 quarter-second steps stop half a second short of the limit of 15; the next second reaches
    // 15.5 and must disconnect exactly once.
    run(14.5f);
    EXPECT_EQ(hallClient->disconnects, 0);
    EXPECT_EQ(scene->getChildByTag(BaseScene::kDialogTag), nullptr);
    run(1);
    EXPECT_EQ(dialogText(scene), StringUtils::getStringById("HLS_DISCONNECTION"));
    EXPECT_EQ(hallClient->disconnects, 1);

    auto* dialog = static_cast<InfoDialog*>(scene->getChildByTag(BaseScene::kDialogTag));
    // Calls the listener directly, which stands for a tap on OK without needing touch input.
    dialog->getPositiveListener()->onPositiveClick();
    EXPECT_EQ(lobby.logins, 1);  // OK opens the login screen
}

class EventNames : public HallEvents {
public:
    std::vector<std::string> names;
    void logEvent(const char* name, const std::map<std::string, std::string>*) override {
        names.push_back(name);
    }
    void recordHallEvent(int) override {}
};

TEST_F(BaseSceneTest, AConnectionErrorLogsOutAndARepeatedSignUpIsExplained) {
    EventNames events;
    HallEvents::install(&events);
    TestScene* scene = enter();
    hall->setFlag(HallCore::kLoggedOn);
    scene->processConnectError();
    EXPECT_FALSE(hall->hasFlag(HallCore::kLoggedOn));
    EXPECT_EQ(dialogText(scene), StringUtils::getStringById("HLS_DISCONNECTION"));

    scene->onContinueReg();
    EXPECT_EQ(dialogText(scene), StringUtils::getStringById("HLS_REG_SAME_MACHINE"));
    // Comparing the whole list shows that the connection error logged nothing and the repeated
    // sign-up logged one event.
    EXPECT_EQ(events.names,
              std::vector<std::string>{StringUtils::getStringById("HALL_RECORD_EVENT_79")});
    // The event log is a local of this test, so it has to be uninstalled before the test returns.
    // The checks above are EXPECTs, which let the test run on to here even when they fail.
    HallEvents::install(nullptr);
}

}  // namespace
}  // namespace hallfakes
