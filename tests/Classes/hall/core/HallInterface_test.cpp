/*
 * Checks how HallInterface passes the application's launch, pause, resume and scene changes on to
 * the game delegate, the analytics plug-in and the lobby scenes. Each fake appends a line to its
 * own list, and the tests compare whole lists, so order and surplus calls count too. The lobby is
 * installed for every test, but the plug-in manager only by the launch test, which leaves the
 * others to run without analytics. All these slots are global, so TearDown empties them before the
 * base fixture purges the hall.
 */
#include "Classes/hall/core/HallInterface.h"

#include "Classes/hall/core/LaunchServices.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/core/HallCoreTestKit.h"

namespace hallfakes {
namespace {

using Calls = std::vector<std::string>;

class FakeAnalytics : public AnalyticsPlugin {
public:
    Calls calls;
    void setDebugMode(bool on) override { calls.push_back(on ? "debug on" : "debug off"); }
    void startSession(const std::string& key) override { calls.push_back("start '" + key + "'"); }
    void stopSession() override { calls.push_back("stop"); }
    void setCaptureUncaughtException(bool on) override {
        calls.push_back(on ? "capture on" : "capture off");
    }
    void logEvent(const char* name, const std::map<std::string, std::string>* params) override {
        // The parameters themselves are not recorded, just that a map was passed: "event x +" with
        // one, "event x" for null.
        calls.push_back(std::string("event ") + name + (params ? " +" : ""));
    }
};

class FakePlugins : public PluginManager {
public:
    FakeAnalytics analytics;
    Calls loaded;
    // Whatever the name, the caller gets the same object, which belongs to this fake and lives as
    // long as it does.
    AnalyticsPlugin* loadAnalyticsPlugin(const char* name) override {
        loaded.push_back(name);
        return &analytics;
    }
};

class FakeLobby : public HallScenes {
public:
    Calls calls;
    // The comma operator records the call and then yields null, so no scene object has to be
    // built.
    engine::Scene* loadingScene() override { return calls.push_back("loading"), nullptr; }
    engine::Scene* roomScene(bool login) override {
        return calls.push_back(login ? "room(true)" : "room(false)"), nullptr;
    }
};

// Also records the application's pause and resume.
class PausingDelegate : public RecordingGameDelegate {
public:
    void onPause() override { calls.push_back("onPause"); }
    void onResume() override { calls.push_back("onResume"); }
};

class HallInterfaceTest : public HallCoreTest {
protected:
    void SetUp() override {
        HallCoreTest::SetUp();
        HallScenes::install(&lobby);
        HallInterface::resetAnalytics();
    }
    void TearDown() override {
        // Analytics is reset while the fake plug-ins still exist; they are members and die only
        // after TearDown.
        HallInterface::resetAnalytics();
        HallScenes::install(nullptr);
        PluginManager::install(nullptr);
        HallEvents::install(nullptr);
        AudioEngine::purgeAudioEngine();
        HallCoreTest::TearDown();
    }
    FakeLobby lobby;
    FakePlugins plugins;
};

// The rows sit on the boundary: 320 still takes the small folder and 321 the large one. With
// optimisation on, the height has no effect, as 320 and 1080 give the same folder. The base folder
// comes first in the result.
TEST_F(HallInterfaceTest, TheResourceFolderFollowsOptimisationAndTheFrameHeight) {
    struct Case {
        bool optimised;
        float height;
        const char* size;
    } cases[] = {
        {false, 320, "532x320"}, {false, 240, "532x320"}, {false, 321, "1196x720"},
        {false, 720, "1196x720"}, {true, 320, "800x480"}, {true, 1080, "800x480"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HallInterface::resourceFolders("pay", c.optimised, c.height),
                  (Calls{"pay", std::string("pay/") + c.size}))
            << c.height;
    }
}

TEST_F(HallInterfaceTest, TheLaunchBindsTheHallAndStartsTheAnalyticsSession) {
    PluginManager::install(&plugins);
    PausingDelegate pausing;
    HallInterface::applicationDidFinishLaunching(&pausing, false);
    // The launch replaces the delegate that the base fixture had set.
    EXPECT_EQ(hall->gameDelegate(), &pausing);
    ASSERT_NE(HallEvents::shared(), nullptr);
    EXPECT_EQ(plugins.loaded, Calls{"AnalyticsUmeng"});
    EXPECT_EQ(plugins.analytics.calls, (Calls{"debug on", "start ''", "capture on"}));

    HallEvents::log("played");
    HallInterface::onPause();
    HallInterface::onResume();
    // Pausing ends the session and resuming starts one with the same key; the debug and capture
    // settings are not sent again.
    EXPECT_EQ(plugins.analytics.calls,
              (Calls{"debug on", "start ''", "capture on", "event played", "stop", "start ''"}));
    EXPECT_EQ(pausing.calls, (Calls{"onPause", "onResume"}));
}

TEST_F(HallInterfaceTest, WithoutDelegateOrAnalyticsEveryForwardIsSkipped) {
    // Replaces the fixture's delegate with none, so the empty game.calls below shows that nothing
    // reached the former one.
    hall->init(nullptr);
    HallInterface::loadAnalyticsPlugin();  // no plug-in manager: no plug-in
    HallInterface::onPause();
    HallInterface::onResume();
    HallInterface::recordHallEvent(79);
    HallInterface::logEvent("played", nullptr);
    HallInterface::onGetAssistSvrOK(0, nullptr);
    EXPECT_EQ(HallInterface::getActivityBGColor(), "");
    EXPECT_TRUE(plugins.analytics.calls.empty());
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(HallInterfaceTest, TheWayBackFromATableOpensTheLobbyOrAfterALostHallTheLogin) {
    HallInterface::startRoomScene();
    hall->setFlag(HallCore::kHallLost);
    HallInterface::startRoomScene();
    HallInterface::startChargeScene();  // declined quick pay: nothing
    // startChargeScene() adds no line here, so the two lines come from the two startRoomScene()
    // calls.
    EXPECT_EQ(lobby.calls, (Calls{"room(true)", "room(true)"}));
    EXPECT_TRUE(hall->hasFlag(HallCore::kHallLost));  // cleared only by the next logon
}

TEST_F(HallInterfaceTest, ComingBackStoresTheDeviceBrightnessOnlyWhenItDiffers) {
    engine::UserDefault& store = engine::UserDefault::shared();
    AudioEngine::shareAudioEngine();
    int device = AudioEngine::setData.screenBright = JniUtils_getScreenBrightness();
    // One off the true value, so that a write would show. If the device reads 100, the mark is 101
    // and must survive the first resume.
    store.setIntegerForKey("screen_bright", device + 1);  // a mark
    HallInterface::onResume();
    EXPECT_EQ(store.getIntegerForKey("screen_bright", -1), device + 1);  // equal: not written

    // Now setting and device differ (105 against 100 in that example), so the resume sets both the
    // setting and the stored value to 100.
    AudioEngine::setData.screenBright = device + 5;
    HallInterface::onResume();
    EXPECT_EQ(AudioEngine::setData.screenBright, device);
    EXPECT_EQ(store.getIntegerForKey("screen_bright", -1), device);
}

}  // namespace
}  // namespace hallfakes
