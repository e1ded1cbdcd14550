/*
 * Runs callbacks on a virtual clock of 60 frames a second and compares the exact frame numbers at
 * which they fire. Node timers are keyed by a name or a member function and advance only while the
 * node is on stage; other objects use the Scheduler directly with their address as the key. Within
 * a frame, updates go first in priority order, then timers. Several tests change the schedule from
 * inside a callback, where the effect must show in that same frame or from the next one.
 */
#include "platform/engine/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/MainThread.h"
#include "platform/engine/Node.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using engine::Node;
using engine::Scheduler;
using enginetest::EngineTest;
using ::testing::ElementsAre;

class SchedulerTest : public EngineTest {
protected:
    Node* addNode() {
        Node* node = Node::create();
        // The scene does two jobs: it puts the node on stage, so that its timers run, and it holds
        // the reference that keeps the node alive past the first frame.
        scene->addChild(node);
        return node;
    }
    std::vector<uint64_t> firings;
};

// `repeat` counts the runs after the first, so 2 means three runs. A delay other than zero takes
// the place of the first interval: with 1 s and 0.5 s the first run is at frame 60, not 90.
struct Timeline {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<uint64_t> frames;  // frames (1/60 s) at which the callback runs, within 130
};

TEST_F(SchedulerTest, TimersRunAtTheFramesTheirTimesFall) {
    const std::vector<Timeline> table = {
        {"every 0.5 s", 0.5f, Scheduler::kRepeatForever, 0, {30, 60, 90, 120}},
        {"after 1 s, then every 0.5 s, 1 + 2 runs", 0.5f, 2, 1.0f, {60, 90, 120}},
        {"once after 0.25 s", 0, 0, 0.25f, {15}},
        {"every frame, 1 + 3 runs", 0, 3, 0, {1, 2, 3, 4}},
        {"every 1/3 s, 1 + 1 runs", 1.0f / 3, 1, 0, {20, 40}},
    };
    for (const Timeline& row : table) {
        // Starts the frame count afresh, as each row's frames are counted from its own start. The
        // endless timer of the first row captures `got`, which dies with its iteration, so no
        // frame may run between that point and this call.
        SetUp();
        Node* node = addNode();
        std::vector<uint64_t> got;
        node->schedule(
            "t", [&](float) { got.push_back(frame()); }, row.interval, row.repeat, row.delay);
        frames(130);
        EXPECT_EQ(got, row.frames) << row.name;
        // A timer with a limited number of runs must have removed itself by now; the endless row
        // is exempt.
        EXPECT_FALSE(node->isScheduled("t") && row.repeat != Scheduler::kRepeatForever) << row.name;
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItLastRan) {
    Node* node = addNode();
    std::vector<float> dts;
    node->schedule(
        "t", [&](float dt) { dts.push_back(dt); }, 0.5f, 1, 1.0f);
    frames(100);
    ASSERT_EQ(dts.size(), 2u);
    // The first value covers the whole delay, the second only the interval between frames 60 and
    // 90.
    EXPECT_NEAR(dts[0], 1.0f, 1e-4);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4);
}

TEST_F(SchedulerTest, SchedulingAgainChangesOnlyTheInterval) {
    Node* node = addNode();
    node->schedule(
        "pulse", [&](float) { firings.push_back(frame()); }, 1.0f);
    frames(30);
    // Half a second has passed; the new period counts it.
    node->schedule(
        "pulse", [&](float) { firings.push_back(frame()); }, 0.5f);
    frames(70);
    EXPECT_THAT(firings, ElementsAre(31, 60, 90));  // the period keeps its phase
    EXPECT_EQ(Scheduler::shared().timerCount(), 1u);
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback) {
    Node* node = addNode();
    node->schedule(
        "t",
        [&](float) {
            firings.push_back(frame());
            // Removes the timer while its own callback is still on the stack. It fires every 6
            // frames, so the second and last run is at 12.
            if (firings.size() == 2) node->unschedule("t");
        },
        0.1f);
    frames(60);
    EXPECT_THAT(firings, ElementsAre(6, 12));
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, OneShotThatSchedulesItselfAgainRunsAgain) {
    Node* node = addNode();
    // Held in a named std::function so that the lambda can pass itself on by reference; it has to
    // outlive the frames below.
    std::function<void(float)> retry = [&](float) {
        firings.push_back(frame());
        // Uses the key of the timer that is just finishing, and the end of that run must not wipe
        // out the new entry. From frame 30 it adds 15 frames twice.
        if (firings.size() < 3) node->scheduleOnce("retry", retry, 0.25f);
    };
    node->scheduleOnce("retry", retry, 0.5f);
    frames(120);
    EXPECT_THAT(firings, ElementsAre(30, 45, 60));
}

TEST_F(SchedulerTest, UnscheduleAllFromACallbackStopsTheOthersInTheSameFrame) {
    Node* a = addNode();
    Node* b = addNode();
    // Both timers are due at frame 30. `a` was scheduled first and runs first, so `b` must be
    // skipped though it was due too.
    a->schedule(
        "first", [&](float) { b->unscheduleAllSelectors(); }, 0.5f);
    b->schedule(
        "second", [&](float) { firings.push_back(frame()); }, 0.5f);
    frames(60);
    EXPECT_TRUE(firings.empty());
}

TEST_F(SchedulerTest, TimerScheduledDuringAFrameCountsFromTheNext) {
    Node* node = addNode();
    node->scheduleOnce(
        "outer",
        [&](float) {
            node->scheduleOnce(
                "inner", [&](float) { firings.push_back(frame()); }, 0.1f);
        },
        0.1f);
    frames(30);
    // The outer timer fires at 6 and the inner one 6 frames later. Had frame 6 itself counted for
    // the inner one, it would fire at 11.
    EXPECT_THAT(firings, ElementsAre(12));
}

TEST_F(SchedulerTest, MemberFunctionSelectorsAreKeyedByTheFunction) {
    struct Ticker : Node {
        int ticks = 0;
        int tocks = 0;
        void tick(float) { ++ticks; }
        void tock(float) { ++tocks; }
    };
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 0.5f);
    ticker->schedule(&Ticker::tock, 0.25f);
    ticker->schedule(&Ticker::tick, 0.5f);  // the same selector: still one timer
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    frames(60);
    EXPECT_EQ(ticker->ticks, 2);
    // A quarter second is 15 frames, so 4 runs in 60. The two functions keep separate timers on
    // one target.
    EXPECT_EQ(ticker->tocks, 4);
    ticker->unschedule(&Ticker::tock);
    frames(60);
    EXPECT_EQ(ticker->tocks, 4);
}

TEST_F(SchedulerTest, NodeSchedulesWaitUntilItIsOnStageAndStopWithCleanup) {
    Node* node = Node::create();
    // The node has no parent for the first 30 frames, so without this reference the pool would
    // free it at the end of the first.
    node->retain();
    node->schedule(
        "t", [&](float) { firings.push_back(frame()); }, 0.25f);
    frames(30);
    EXPECT_TRUE(firings.empty());  // not on stage
    scene->addChild(node);
    frames(15);
    // Time off stage does not count: 30 frames waiting plus 15 on stage.
    EXPECT_THAT(firings, ElementsAre(45));
    node->removeFromParent(false);  // kept, paused
    frames(30);
    EXPECT_THAT(firings, ElementsAre(45));
    scene->addChild(node);
    // Unlike the removal with false, this drops the timers altogether. The test's own reference
    // keeps the node valid for the check that follows.
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("t"));
    node->release();
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameByPriorityBeforeTimers) {
    int pump = 0;  // a target that is no node
    std::vector<std::string> order;
    Scheduler& scheduler = Scheduler::shared();
    Node* node = addNode();
    node->schedule(
        "timer", [&](float) { order.push_back("timer"); }, 0);
    // Lower priorities run first, so -100 comes before 10 although it was added later. The timer
    // comes last although it was scheduled before both.
    scheduler.scheduleUpdate(
        &order, [&](float) { order.push_back("late"); }, 10);
    scheduler.scheduleUpdate(
        &pump, [&](float) { order.push_back("pump"); }, -100);
    frames(1);
    EXPECT_THAT(order, ElementsAre("pump", "late", "timer"));
    scheduler.unscheduleUpdate(&pump);
    order.clear();
    frames(1);
    EXPECT_THAT(order, ElementsAre("late", "timer"));
    // Covers updates as well as timers. The callback captures the local `order`, so it has to go
    // before the test returns.
    scheduler.unscheduleAll(&order);
}

TEST_F(SchedulerTest, TimersOfATargetThatIsNoNode) {
    struct Connection {
        int attempts = 0;
    } connection;
    Scheduler& scheduler = Scheduler::shared();
    auto retry = [&](float) { ++connection.attempts; };
    // Two seconds end exactly at frame 120, the last one run below.
    scheduler.scheduleOnce(&connection, "reconnect", retry, 2.0f);
    scheduler.schedule(
        &connection, "pulse", [](float) {}, 60);
    EXPECT_TRUE(scheduler.isScheduled(&connection, "reconnect"));
    frames(120);
    EXPECT_EQ(connection.attempts, 1);
    EXPECT_FALSE(scheduler.isScheduled(&connection, "reconnect"));
    scheduler.unscheduleAll(&connection);
    EXPECT_FALSE(scheduler.isScheduled(&connection, "pulse"));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(SchedulerTest, UpdateRemovedByAnEarlierOneDoesNotRun) {
    int a = 0, b = 0;
    Scheduler& scheduler = Scheduler::shared();
    // `a` runs before `b` in the very first frame, so the removal must count even for an update
    // already due in that frame.
    scheduler.scheduleUpdate(
        &a, [&](float) { scheduler.unscheduleUpdate(&b); }, 0);
    scheduler.scheduleUpdate(
        &b, [&](float) { ++b; }, 1);
    frames(3);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, PausedDirectorRunsNoSchedules) {
    Node* node = addNode();
    node->schedule(
        "t", [&](float) { firings.push_back(frame()); }, 0);
    engine::Director::shared().pause();
    frames(5);
    engine::Director::shared().resume();
    frames(1);
    // The five paused frames still advance the frame counter, so the first run is at 6.
    EXPECT_THAT(firings, ElementsAre(6));
}

TEST_F(SchedulerTest, NodeThatRemovesItselfFromItsCallbackStaysAliveUntilTheCallbackEnds) {
    Node* node = addNode();
    bool ran = false;
    node->scheduleOnce(
        "bye",
        [&](float) {
            // The callback goes on to use `node` after this line, so the scheduler must hold a
            // reference of its own until the callback returns.
            node->removeFromParent();  // the last reference goes
            ran = node->getParent() == nullptr;
        },
        0.1f);
    frames(10);
    EXPECT_TRUE(ran);
}

}  // namespace

namespace {

TEST(MainThreadDeathTest, SchedulingFromAWorkerAborts) {
    // The statement runs in a child process, so the abort does not end the test run. The last
    // argument is a regular expression matched against the error output, hence the escaped
    // parentheses.
    EXPECT_DEATH(
        {
            engine::Director::shared();  // the main thread is the one that used the engine first
            engine::assertMainThread("test");
            std::thread worker([] {
                // The thread check must come before any use of the target, which is null here.
                engine::Scheduler::shared().schedule(
                    nullptr, "x", [](float) {}, 1);
            });
            worker.join();
        },
        "Scheduler::schedule\\(\\): called off the main thread");
}

}  // namespace
