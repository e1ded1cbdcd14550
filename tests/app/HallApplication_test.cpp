/*
 * Launches the hall application in headless runs and checks how it takes a trip to the background
 * and back. A recording table stands in as the delegate's current table, so the pause and resume
 * calls reach the test along with the director's state at that moment. The fixture gives each test
 * a fresh director and writable folder, and takes the table out of the shared delegate afterwards.
 */
#include "app/HallApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "common/session/HallEvents.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using engine::Director;

// A table scene's part the application pauses: records its calls with the director's state.
class RecordingTable : public RunningTable {
public:
    std::vector<std::string> calls;
    void pause() override {
        // The director's state is read during the call, so the recorded text also proves the
        // order: the director stops before the table pauses, and runs again before the table
        // resumes.
        calls.push_back(Director::shared().isPaused() ? "pause (director paused)" : "pause");
    }
    void resume() override {
        calls.push_back(Director::shared().isPaused() ? "resume" : "resume (director running)");
    }
};

class HallApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::shared().reset();
        engine::FileUtils::shared().setWritablePath(writable.path());
        CMyGameDelegate::sharedGameDelegate()->currentTable = &table;
    }
    void TearDown() override {
        // The delegate outlives the fixture while the table is its member, so the pointer is
        // cleared before the table is destroyed.
        CMyGameDelegate::sharedGameDelegate()->currentTable = nullptr;
        HallEvents::install(nullptr);
        Director::shared().reset();
        HallCore::purgeHallCore();
        engine::FileUtils::reset();
    }
    enginetest::TempFolder writable;
    RecordingTable table;
};

TEST_F(HallApplicationTest, TheLaunchBindsTheHallAndTheHeadlessRunGoesToTheBackgroundAndBack) {
    engine::Scene* fallback = nullptr;
    app::HallApplication application([&] { return fallback = engine::Scene::create(); });
    // Both times fall inside the one-second run: the pause comes halfway, the return a quarter of
    // a second later, and frames are left to run after it.
    const char* argv[] = {"quib", "--headless", "--seconds", "1", "--background-at", "0.5",
                          "--foreground-at", "0.75"};
    std::string error;
    auto options = app::HostOptions::parse(8, argv, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->backgroundAt, 0.5);
    EXPECT_EQ(options->foregroundAt, 0.75);

    EXPECT_EQ(app::Host::run(application, *options), 0);
    EXPECT_NE(fallback, nullptr);  // no hall scenes yet: the fallback ran
    EXPECT_EQ(HallCore::sharedHallCore()->gameDelegate(), CMyGameDelegate::sharedGameDelegate());
    EXPECT_NE(HallEvents::shared(), nullptr);
    EXPECT_EQ(table.calls,
              (std::vector<std::string>{"pause (director paused)", "resume (director running)"}));
    EXPECT_FALSE(Director::shared().isPaused());
}

TEST_F(HallApplicationTest, TheBackgroundTimesNeedAHeadlessRun) {
    const char* argv[] = {"quib", "--background-at", "1"};
    std::string error;
    EXPECT_FALSE(app::HostOptions::parse(3, argv, &error));
    EXPECT_NE(error.find("--headless"), std::string::npos);
}

}  // namespace
