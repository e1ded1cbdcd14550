/*
 * Runs the countdown clock and the time panel on simulated frames and compares what they report.
 * TableLayer is the clock's target and writes every callback into one list, so a test checks the
 * order of ticks, time-outs and stops along with their number. The fixture loads the frames, makes
 * the clock and puts it into the scene; seconds() then moves time on. PlaneLog does the same
 * recording for the touches of the time panel.
 */
#include "game/framework/Clock.h"
#include "common/ui/NumberLabel.h"
#include "game/framework/TimePlane.h"
#include "platform/base/Clock.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

// A table layer as the clock sees it: what it was called with, in order.
class TableLayer : public ClockTarget {
public:
    void timeout(Clock* clock) { calls.push_back("timeout " + std::to_string(clock->getDigit())); }
    void tick(Clock* clock) { calls.push_back("tick " + std::to_string(clock->getDigit())); }
    void restartOnTimeout(Clock* clock) {
        timeout(clock);
        // Starts the clock from inside its own time-out, as many times as restarts allows, so that
        // the test can end.
        if (restarts-- > 0) clock->start(2, this, &TableLayer::restartOnTimeout);
    }
    void handleClockStop() override { calls.push_back("stop"); }
    void REQ_SendMsgToServer(int id, int length, const void*, int flag) override {
        calls.push_back("send " + std::to_string(id) + " " + std::to_string(length) + " " +
                        std::to_string(flag));
    }
    std::vector<std::string> calls;
    int restarts = 0;
};

class ClockTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FrameDriver::reset();
        // Loaded first, because the clock's picture is found in the cache by name.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_numandshareicon.plist");
        clock =
            Clock::create(engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
                          "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
        // A fatal failure in SetUp() keeps the test body from running on a null clock.
        ASSERT_NE(clock, nullptr);
        scene->addChild(clock);
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    static void seconds(double s) { engine::FrameDriver::advance(s); }
    // The digits as characters, so a test sees what is drawn and not just the clock's number.
    std::vector<char> shown() const { return clock->getNumberLabel()->getDigits(); }

    TableLayer table;
    Clock* clock = nullptr;
};

TEST_F(ClockTest, TheDigitSitsNearTheClocksCentre) {
    engine::Size size = clock->getContentSize();
    EXPECT_EQ(clock->getNumberLabel()->getParent(), clock);
    EXPECT_EQ(clock->getNumberLabel()->getPosition(),
              engine::Vec2(size.width / 2 - 2, size.height / 2 + 6));
    EXPECT_EQ(Clock::create(static_cast<engine::SpriteFrame*>(nullptr), "a.plist", "a.png", "c_"),
              nullptr);
}

TEST_F(ClockTest, OneSecondRunsOutWithoutATick) {
    // The step from 1 to 0 is a time-out and not a tick, and the target hears of the stop after
    // it. The checks at 0.99 and 1.01 seconds bracket the moment.
    clock->start(1, &table, &TableLayer::timeout, &TableLayer::tick);
    EXPECT_EQ(shown(), (std::vector<char>{'1'}));
    seconds(0.99);
    EXPECT_TRUE(table.calls.empty());
    seconds(0.02);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"timeout 0", "stop"}));
    EXPECT_EQ(shown(), (std::vector<char>{'0'}));
    EXPECT_FALSE(clock->isCounting());
    seconds(3);
    EXPECT_EQ(table.calls.size(), 2u);
}

TEST_F(ClockTest, FifteenSecondsTickFourteenTimesThenRunOut) {
    clock->start(15, &table, &TableLayer::timeout, &TableLayer::tick);
    seconds(15.01);
    std::vector<std::string> expected;
    // Ticks report 14 down to 1, which makes fourteen; the fifteenth second is the time-out at 0.
    for (int digit = 14; digit >= 1; --digit) expected.push_back("tick " + std::to_string(digit));
    expected.push_back("timeout 0");
    expected.push_back("stop");
    EXPECT_EQ(table.calls, expected);
}

TEST_F(ClockTest, ARestartBeginsAFullSecondWithoutADoubleTick) {
    clock->start(10, &table, &TableLayer::timeout, &TableLayer::tick);
    seconds(2.5);  // ticks 9 and 8
    // Half a second of the old count has passed. If it were kept, a tick would come after 0.5
    // seconds; none may come before a full one.
    clock->start(5, &table, &TableLayer::timeout, &TableLayer::tick);
    EXPECT_EQ(shown(), (std::vector<char>{'5'}));
    seconds(0.99);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"tick 9", "tick 8"}));
    seconds(0.02);
    EXPECT_EQ(table.calls.back(), "tick 4");
    EXPECT_EQ(table.calls.size(), 3u);
    // A time-out callback may start the clock again: the clock stopped before it ran.
    table.calls.clear();
    // The first run ends after 1 second and its callback starts another of 2, so the second
    // time-out falls at 3. The "stop" reported after the first time-out must not halt the new run.
    table.restarts = 1;
    clock->start(1, &table, &TableLayer::restartOnTimeout);
    seconds(3.01);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"timeout 0", "stop", "timeout 0", "stop"}));
}

TEST_F(ClockTest, StopHoldsTheCountAndAClockWithoutTargetCallsNothing) {
    clock->start(3, &table, &TableLayer::timeout);
    // Stopping the clock reports nothing to the target and leaves the digit at 3, however many
    // frames follow.
    clock->stop(true);
    seconds(5);
    EXPECT_TRUE(table.calls.empty());
    EXPECT_EQ(shown(), (std::vector<char>{'3'}));

    clock->start(1, static_cast<ClockTarget*>(nullptr), nullptr, nullptr);
    seconds(1.01);  // runs out with no target: no handleClockStop on nothing
    EXPECT_EQ(clock->getDigit(), 0);
}

TEST_F(ClockTest, TheServerTickSendsOnTheThirdOfEveryTen) {
    clock->start(30, &table, &TableLayer::timeout);
    // From here the test drives the clock by direct calls and advances no frames.
    clock->stop(false);
    // Calls 3, 13 and 23 each send, so 23 is the smallest number of calls that gives three
    // messages.
    for (int i = 0; i < 23; ++i) clock->sendMsgToServer(1);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"send 19840327 0 0", "send 19840327 0 0",
                                                     "send 19840327 0 0"}));
    // Ticked by the server, a running-out clock skips its time-out but still reports the stop.
    table.calls.clear();
    clock->setDigit(1);
    clock->step(1);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"stop"}));
}

TEST_F(ClockTest, SettingTheSameLabelKeepsItsReferences) {
    NumberLabel* label = clock->getNumberLabel();
    unsigned held = label->referenceCount();
    // Setting the label it already holds must neither add a reference nor drop one. With another
    // label, the clock takes one reference on the new and gives up one on the old.
    clock->setNumberLabel(label);
    EXPECT_EQ(label->referenceCount(), held);
    NumberLabel* other =
        NumberLabel::create("game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    unsigned otherHeld = other->referenceCount();
    clock->setNumberLabel(other);
    EXPECT_EQ(other->referenceCount(), otherHeld + 1);
    EXPECT_EQ(label->referenceCount(), held - 1);
}

// A delegate that records the tags it is told.
struct PlaneLog : PlaneDelegate {
    void planeDidTouched(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

TEST_F(ClockTest, TheTimePlaneShowsTheLocalTimeEveryMinuteAndTellsItsTouches) {
    std::tm start{};
    // Years count from 1900 and months from 0, so this is 27 December 2026. mktime() reads it as
    // local time, which makes the expected 09:59 hold in any time zone.
    start.tm_year = 126, start.tm_mon = 11, start.tm_mday = 27, start.tm_hour = 9,
    start.tm_min = 59;
    start.tm_sec = 30, start.tm_isdst = -1;
    platform::Clock::setFixed(static_cast<int64_t>(std::mktime(&start)));
    TimePlane* plane = TimePlane::create("Beijing");
    ASSERT_NE(plane, nullptr);
    plane->setPosition(300, 300);
    plane->setTag(77);
    PlaneLog log;
    plane->setDelegate(&log);
    scene->addChild(plane);
    EXPECT_EQ(plane->getTimeLabel()->getString(), "09:59");
    EXPECT_EQ(plane->getCaptionLabel()->getString(), "Beijing");
    engine::Size caption = plane->getCaptionLabel()->getContentSize();
    EXPECT_EQ(caption.width, TimePlane::kCaptionWidth);
    EXPECT_EQ(plane->getCaptionLabel()->getPosition(), engine::Vec2(130, caption.height / 2));
    // From 09:59:30 a minute leads to 10:00:30, so one refresh is enough to turn the hour.
    seconds(60.01);
    EXPECT_EQ(plane->getTimeLabel()->getString(), "10:00");

    enginetest::Fingers::tap(engine::Vec2(300, 300));
    enginetest::Fingers::tap(engine::Vec2(700, 300));  // off the panel
    EXPECT_EQ(log.tags, (std::vector<int>{77}));
    plane->removeFromParent();
    // The fixture's TearDown() leaves the clock alone, so the test that fixed the time also
    // releases it.
    platform::Clock::useSystem();
}

}  // namespace
