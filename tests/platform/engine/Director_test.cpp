/*
 * Exercises the shared Director: its scene stack, the visible part of the design, the conversion
 * of screen points and the stepping of frames. Scene tests hand it Logged scenes that write their
 * stage events into one log, run a frame and compare the exact order of the lines. Geometry tests
 * set a frame size and read the result back through the Director and VisibleRect. The Director is
 * one shared object, so the fixture resets it before and after each test.
 */
#include "platform/engine/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VisibleRect.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

using Stage = enginetest::Logged<Scene>;

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director.reset(); }
    // Logged scenes write into log even from their destructor, so whatever the director still
    // holds must go here, while the fixture's members are alive.
    void TearDown() override {
        director.reset();
        // The clock is shared as well; a time fixed by one test would otherwise stand still for
        // the tests after it.
        platform::Clock::useSystem();
    }
    Director& director = Director::shared();
    std::vector<std::string> log;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    director.runWithScene(Stage::make(&log, "hall"));
    // The first scene enters inside runWithScene, without waiting for a frame.
    EXPECT_THAT(log, ElementsAre("enter hall"));
    Scene* hall = director.getRunningScene();

    director.pushScene(Stage::make(&log, "signup"));
    // The push is only noted: hall stays the running scene until the next frame makes the change.
    EXPECT_EQ(director.getRunningScene(), hall);
    FrameDriver::frames(1);
    EXPECT_THAT(log, ElementsAre("enter hall", "exit hall", "enter signup"));  // hall waits
    EXPECT_EQ(director.getSceneCount(), 2u);

    log.clear();
    director.popScene();
    FrameDriver::frames(1);
    // Hall was only exited when signup covered it, so it can enter again; the popped signup is
    // also cleaned up. Signup has outlived the frame it was made in, so nothing else holds it and
    // it is freed before hall enters.
    EXPECT_THAT(log, ElementsAre("exit signup", "cleanup signup", "free signup", "enter hall"));

    log.clear();
    director.replaceScene(Stage::make(&log, "table"));
    FrameDriver::frames(1);
    EXPECT_THAT(log, ElementsAre("exit hall", "cleanup hall", "free hall", "enter table"));
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(DirectorTest, ReplacingTwiceInOneFrameNeverShowsTheFirst) {
    director.runWithScene(Stage::make(&log, "a"));
    director.replaceScene(Stage::make(&log, "b"));
    // c takes b's place while b is still waiting, so b gets no enter, exit or cleanup line, only
    // its free.
    director.replaceScene(Stage::make(&log, "c"));
    FrameDriver::frames(1);
    // b never enters; the two let go scenes are freed as the frame ends.
    EXPECT_THAT(log, ElementsAre("enter a", "exit a", "cleanup a", "enter c", "free a", "free b"));
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds) {
    director.runWithScene(Stage::make(&log, "only"));
    director.popScene();
    FrameDriver::frames(1);
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_THAT(log, ElementsAre("enter only", "exit only", "cleanup only", "free only"));
}

TEST_F(DirectorTest, PoppingTheLastSceneAndPushingAnotherGoesOn) {
    director.runWithScene(Stage::make(&log, "a"));
    director.popScene();
    // Between the pop and this push the stack is empty, yet the director goes on: an empty stack
    // ends it at the frame, not inside popScene.
    director.pushScene(Stage::make(&log, "b"));
    FrameDriver::frames(1);
    EXPECT_FALSE(director.isEnded());
    EXPECT_THAT(log, ElementsAre("enter a", "exit a", "cleanup a", "enter b", "free a"));
}

TEST_F(DirectorTest, StartUpGeometry) {
    EXPECT_EQ(director.getWinSize(), Size(1280, 720));
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 480.0f / 720.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director.getVisibleSize(), Size(1280, 720));
}

// The scale is the larger of frame width / 1280 and frame height / 720, so the frame is filled and
// the other direction is cropped evenly on both sides. For 1440 x 720 the scales are 1.125 and 1;
// 720 / 1.125 leaves 640 of the height visible, starting at (720 - 640) / 2 = 40.
TEST_F(DirectorTest, FillAndCropShowsTheMiddleOfTheDesign) {
    struct Row {
        Size frame;
        Vec2 origin;
        Size visible;
    };
    const std::vector<Row> table = {
        {{1280, 720}, {0, 0}, {1280, 720}},   {{2560, 1440}, {0, 0}, {1280, 720}},
        {{960, 720}, {160, 0}, {960, 720}},    // 4:3, wider design: sides cropped
        {{1280, 1024}, {190, 0}, {900, 720}},  // 5:4: scale 1024 / 720, sides cropped
        {{1440, 720}, {0, 40}, {1280, 640}},   // 2:1, taller design: top and bottom cropped
    };
    // Set once, before the loop: each setFrameSize alone has to work out the visible part again.
    director.setDesignResolution(Size(1280, 720), ResolutionPolicy::FillAndCrop);
    for (const Row& row : table) {
        director.setFrameSize(row.frame);
        EXPECT_NEAR(director.getVisibleOrigin().x, row.origin.x, 0.01) << row.frame.width;
        EXPECT_NEAR(director.getVisibleOrigin().y, row.origin.y, 0.01) << row.frame.width;
        EXPECT_NEAR(director.getVisibleSize().width, row.visible.width, 0.01);
        EXPECT_NEAR(director.getVisibleSize().height, row.visible.height, 0.01);
    }
}

// The points are taken from the visible part, not from the whole design: the top is 40 + 640 = 680
// and the centre 40 + 640 / 2 = 360. Only the frame size is set, so the design and policy left by
// reset are in use.
TEST_F(DirectorTest, VisibleRectPointsFollowTheCrop) {
    director.setFrameSize(Size(1440, 720));  // visible (0, 40) 1280 x 640
    EXPECT_EQ(VisibleRect::center(), Vec2(640, 360));
    EXPECT_EQ(VisibleRect::left(), Vec2(0, 360));
    EXPECT_EQ(VisibleRect::right(), Vec2(1280, 360));
    EXPECT_EQ(VisibleRect::top(), Vec2(640, 680));
    EXPECT_EQ(VisibleRect::bottom(), Vec2(640, 40));
    EXPECT_EQ(VisibleRect::leftTop(), Vec2(0, 680));
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(1280, 680));
    EXPECT_EQ(VisibleRect::leftBottom(), Vec2(0, 40));
    EXPECT_EQ(VisibleRect::rightBottom(), Vec2(1280, 40));
}

TEST_F(DirectorTest, ScreenPixelsBecomeDesignPoints) {
    director.setFrameSize(Size(854, 480));  // scale 854 / 1280, a little of the height cropped
    // Screen y runs down and design y runs up, so the screen's (0, 0) must come out as the left
    // top corner.
    Vec2 topLeft = director.frameToDesign(Vec2(0, 0));
    Vec2 bottomRight = director.frameToDesign(Vec2(854, 480));
    EXPECT_NEAR(topLeft.x, VisibleRect::leftTop().x, 1e-3);
    EXPECT_NEAR(topLeft.y, VisibleRect::leftTop().y, 1e-3);
    EXPECT_NEAR(bottomRight.x, VisibleRect::rightBottom().x, 1e-3);
    EXPECT_NEAR(bottomRight.y, VisibleRect::rightBottom().y, 1e-3);
    // The crop is equal above and below, so the middle of the screen stays at the middle of the
    // design, 720 / 2.
    EXPECT_NEAR(director.frameToDesign(Vec2(427, 240)).y, 360, 1e-3);
}

TEST_F(DirectorTest, FrameDriverStepsWholeFramesAndMovesTheFixedClock) {
    // The fixed time is given in seconds: 1000 here is the 1000000000 microseconds subtracted at
    // the end.
    platform::Clock::setFixed(1000);
    // At 60 frames a second, 0.5 s is 30 frames. Each 0.01 s is 0.6 of a frame: the first runs
    // none, the second brings the sum to 1.2 and runs one.
    EXPECT_EQ(FrameDriver::advance(0.5), 30);
    EXPECT_EQ(FrameDriver::advance(0.01), 0);  // carried
    EXPECT_EQ(FrameDriver::advance(0.01), 1);
    EXPECT_EQ(director.getTotalFrames(), 31u);
    EXPECT_NEAR(director.getTotalTime(), 31.0 / 60, 1e-5);
    // The wall clock keeps whole microseconds, rounding each frame.
    EXPECT_NEAR(platform::Clock::microseconds() - 1000000000LL, 31e6 / 60, 31);
}

}  // namespace
