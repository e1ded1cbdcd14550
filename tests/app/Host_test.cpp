/*
 * Runs the host headless with small applications and checks what a run leaves behind: the exit
 * status, the frames counted, the virtual time and the screenshot. The applications hand the
 * address of their own frame counter to the scene they start, so the count can be read after the
 * scene has gone. The director and the file utilities are shared by the process, so the fixture
 * resets them around the tests. The last test bypasses the host and feeds pointer input straight
 * to the touch dispatcher, to check how frame pixels become design points.
 */
#include "app/Host.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FrameInput.h"
#include "app/HostOptions.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using app::HostOptions;
using engine::Director;

// A scene that counts its frames and can leave the stage after some.
class CountingScene : public engine::Scene {
public:
    // The counter belongs to the caller and must outlive the scene. With popAfter left at 0 the
    // scene stays, because the count is raised before it is compared and so starts at 1.
    static CountingScene* make(int* frames, int popAfter = 0) {
        auto* scene = new CountingScene;
        scene->frames_ = frames;
        scene->popAfter_ = popAfter;
        return finishCreate(scene, scene->init());
    }
    void onEnter() override {
        Scene::onEnter();
        // Without this the scene gets no update calls and the counter would stay at 0.
        scheduleUpdate();
    }
    void update(float) override {
        // With popAfter 3 the third update raises the count to 3 and pops the scene. The count
        // therefore includes the frame that left.
        if (++*frames_ == popAfter_) Director::shared().popScene();
    }

private:
    int* frames_ = nullptr;
    int popAfter_ = 0;
};

class RecordingApplication : public app::Application {
public:
    // The maker is a plain function pointer, so it cannot capture anything; that is why it is
    // given the counter's address. With launches false the application refuses to start.
    explicit RecordingApplication(engine::Scene* (*make)(int*), bool launches = true)
        : make_(make), launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        // Taken before a scene exists, which shows that the host sets the frame size ahead of the
        // launch. The launch is counted even when it is then refused.
        launchedWithFrame = Director::shared().getFrameSize();
        ++launches;
        if (!launches_) return false;
        Director::shared().runWithScene(make_(&frames));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launches = 0;
    int frames = 0;
    engine::Size launchedWithFrame;

private:
    engine::Scene* (*make_)(int*);
    bool launches_;
};

engine::Scene* counting(int* frames) {
    return CountingScene::make(frames);
}

// A wrapper is needed because a default argument is not part of a function pointer's type: make
// itself takes two parameters and would not fit.
engine::Scene* leavingAfterThree(int* frames) {
    return CountingScene::make(frames, 3);
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { Director::shared().reset(); }
    // The running scene goes before the test's application does, since the scene still points at
    // the application's counter.
    void TearDown() override {
        Director::shared().reset();
        engine::FileUtils::reset();
    }

    // A frame count of 0 leaves the length of the run to options.seconds.
    static HostOptions headless(int frames) {
        HostOptions options;
        options.headless = true;
        options.frames = frames;
        return options;
    }
    enginetest::TempFolder folder;
};

TEST_F(HostTest, HeadlessRunsTheFramesAndWritesTheScreenshotOfTheFrameAsked) {
    RecordingApplication application(counting);
    HostOptions options = headless(10);
    options.frameSize = engine::Size(854, 480);
    options.screenshotPath = folder.path() + "frame4.png";
    // Frame 4 lies inside the run of 10, so the count of 10 below also shows that taking the
    // picture does not end the run.
    options.screenshotFrame = 4;

    EXPECT_EQ(app::Host::run(application, options), 0);

    EXPECT_EQ(application.launches, 1);
    EXPECT_EQ(application.launchedWithFrame, engine::Size(854, 480));
    EXPECT_EQ(application.frames, 10);
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);  // the scene exited at the end
    // Reading the file back proves that it is a whole PNG, and its size must be the frame's 854 x
    // 480, not the design's.
    cairo_surface_t* png = cairo_image_surface_create_from_png(options.screenshotPath.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 854);
    EXPECT_EQ(cairo_image_surface_get_height(png), 480);
    cairo_surface_destroy(png);
}

TEST_F(HostTest, HeadlessSecondsAreVirtualTime) {
    RecordingApplication application(counting);
    HostOptions options = headless(0);
    // Half a second at 60 frames a second is 30 frames, however long the machine takes to run
    // them.
    options.seconds = 0.5;
    options.screenshotPath = folder.path() + "last.png";

    EXPECT_EQ(app::Host::run(application, options), 0);

    EXPECT_EQ(application.frames, 30);
    // The tolerance leaves room for rounding in the time added up over the frames.
    EXPECT_NEAR(Director::shared().getTotalTime(), 0.5, 1e-4);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));  // the last frame's
}

TEST_F(HostTest, HeadlessEndsWhenTheLastSceneIsPopped) {
    RecordingApplication application(leavingAfterThree);
    // The limit of 100 is far beyond the three frames the scene stays, so a count of 3 can only
    // come from the pop.
    HostOptions options = headless(100);
    options.screenshotPath = folder.path() + "last.png";
    EXPECT_EQ(app::Host::run(application, options), 0);
    EXPECT_EQ(application.frames, 3);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));  // the last frame run
}

TEST_F(HostTest, FailuresGiveAnErrorStatus) {
    enginetest::LogCapture log;
    RecordingApplication refusing(counting, false);
    // A refused launch gives status 1 before a frame has run.
    EXPECT_EQ(app::Host::run(refusing, headless(5)), 1);
    EXPECT_EQ(refusing.frames, 0);

    RecordingApplication application(counting);
    HostOptions options = headless(2);
    // The folder does not exist, so the picture cannot be written. The launch itself succeeds
    // here, which makes the screenshot the cause of the status.
    options.screenshotPath = folder.path() + "no/such/folder/shot.png";
    EXPECT_EQ(app::Host::run(application, options), 1);
}

TEST_F(HostTest, SceneApplicationLaunchesWithTheStartUpSettings) {
    int made = 0;
    app::SceneApplication application([&] {
        ++made;
        return engine::Scene::create();
    });
    EXPECT_EQ(app::Host::run(application, headless(1)), 0);
    EXPECT_EQ(made, 1);
    Director& director = Director::shared();
    EXPECT_EQ(director.getWinSize(), engine::Size(1280, 720));
    // The ratios are 854 / 1280 = 0.6672 for the width and 480 / 720 = 0.6667 for the height.
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 480.0f / 720);  // the smaller of the two
    // The vector is compared in order, so a change in the order of the search paths fails here
    // too.
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (std::vector<std::string>{"pavil/", "game/", "pavil/854x480/", "game/854x480/"}));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director.isDisplayStats());

    enginetest::LogCapture log;
    // The cast gives the lambda the return type of a scene pointer; a bare nullptr would return
    // another type. An application without a scene must end with status 1.
    app::SceneApplication nothing([] { return static_cast<engine::Scene*>(nullptr); });
    EXPECT_EQ(app::Host::run(nothing, headless(1)), 1);
}

// A layer that records where its touches went, in design points.
class TouchRecorder : public engine::Layer {
public:
    bool touchBegan(const engine::Touch& touch) override {
        events.push_back("began " + where(touch));
        // Returning true claims the touch, without which the moves and the end would not be sent
        // here.
        return true;
    }
    void touchMoved(const engine::Touch& touch) override {
        events.push_back("moved " + where(touch));
    }
    void touchEnded(const engine::Touch& touch) override {
        events.push_back("ended " + where(touch));
    }
    void touchCancelled(const engine::Touch&) override { events.push_back("cancelled"); }
    std::vector<std::string> events;

private:
    // The coordinates are cut to whole points so that the events compare as short texts.
    static std::string where(const engine::Touch& touch) {
        return std::to_string(static_cast<int>(touch.getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch.getLocation().y));
    }
};

TEST_F(HostTest, ThePointerIsOneFingerInDesignPoints) {
    Director& director = Director::shared();
    // 1280 x 800 shows the 1280 x 720 design scaled by 10/9, its sides cropped by 64 points.
    director.setFrameSize(engine::Size(1280, 800));
    // The larger of 1280 / 1280 and 800 / 720 is the scale, so 1280 pixels show 1152 points and 64
    // are lost on either side. Pixel x 1280 is thus 64 + 1152 = 1216, and pixel y 400, counted
    // from the top, is 720 - 360 = 360.
    director.setDesignResolution(engine::Size(1280, 720), engine::ResolutionPolicy::FillAndCrop);
    TouchRecorder recorder;
    engine::TouchDispatcher::shared().addTargetedHandler(&recorder, 0, true);

    app::FrameInput input;
    input.pointerMoved(10, 10);  // no button held: no touch
    input.pointerDown(0, 800);   // the frame's bottom-left corner
    input.pointerMoved(640, 400);
    input.pointerUp(1280, 0);
    input.pointerUp(1280, 0);  // a second release is no touch
    input.pointerDown(640, 400);
    // Cancelling while the button is down ends the second touch as cancelled, not as ended.
    input.cancel();

    // The exact list also proves that the move before the press and the second release left no
    // event.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"began 64,0", "moved 640,360", "ended 1216,720",
                                        "began 640,360", "cancelled"}));
    // The recorder lives on the stack, so the shared dispatcher must let go of it before the test
    // returns.
    engine::TouchDispatcher::shared().removeHandler(&recorder);
}

}  // namespace
