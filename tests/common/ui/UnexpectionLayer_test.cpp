/*
 * Drives the waiting layer through start, delayed board, time-out and stop on simulated time. The
 * fixture is the layer's own listener, so a time-out and a button tap land in the same events
 * list, while reports to the hall go to a separate log. Further tests use real taps to show who
 * gets a touch while the layer waits, idles or lies under a dialog. The layer must be in the scene
 * before it is started.
 */
#include "common/ui/UnexpectionLayer.h"

#include <gtest/gtest.h>

#include "common/ui/InfoDialog.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/UnexpectionListener.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

class WaitingTest : public UiKitTest, public UnexpectionListener {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the scene the layer is added to.
        UiKitTest::SetUp();
        waiting = UnexpectionLayer::create(this);
        scene->addChild(waiting);
    }
    void onUnexpectionListener() override { record("time-out"); }
    // The board is looked up even while hidden, so it has to stay a child of the layer; only its
    // visible flag changes.
    bool boardShown() const {
        return waiting->getChildByTag(UnexpectionLayer::kBoardTag)->isVisible();
    }
    static void seconds(double s) { engine::FrameDriver::advance(s); }

    UnexpectionLayer* waiting = nullptr;
};

TEST_F(WaitingTest, TheBoardShowsAfterTheDelayAndTheTimeOutStopsAndTells) {
    waiting->startUnexpectionAni(1, 15);
    EXPECT_TRUE(waiting->isWaiting());
    EXPECT_FALSE(boardShown());
    // 0.9 s is just short of the 1 s delay, and the next step of 0.2 s brings the total to 1.1 s.
    seconds(0.9);
    EXPECT_FALSE(boardShown());
    seconds(0.2);
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(hall.events, (std::vector<std::string>{"Network_Unexpected_Error"}));
    Node* spinner = waiting->getChildByTag(UnexpectionLayer::kSpinnerTag);
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
    // 1.1 + 13.8 = 14.9 s, and 0.2 s more makes 15.1 s. The 15 s therefore count from the start,
    // not from the moment the board appears.
    seconds(13.8);
    EXPECT_TRUE(events.empty());
    seconds(0.2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(waiting->isWaiting());
    EXPECT_FALSE(boardShown());
    EXPECT_EQ(spinner->numberOfRunningActions(), 0u);
    // Reported once; a stop after it does nothing.
    waiting->stopUnexpectionAni();
    seconds(20);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WaitingTest, AStopBeforeTheDelayShowsNothingAndReportsNothing) {
    waiting->startUnexpectionAni(1, 15);
    seconds(0.5);
    waiting->stopUnexpectionAni();
    // Long enough to pass both the delay and the time-out, so a timer that survived the stop would
    // show up.
    seconds(20);
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(hall.events.empty());
    EXPECT_TRUE(events.empty());
    waiting->stopUnexpectionAni();  // idle: nothing
    EXPECT_FALSE(waiting->isWaiting());
}

TEST_F(WaitingTest, AStartWhileWaitingKeepsTheFirstTimeOut) {
    waiting->startUnexpectionAni(1, 15);
    seconds(10);
    waiting->startUnexpectionAni(1, 15);
    // 15.1 s after the first start but only 5.1 s after the second; a restarted time-out would not
    // have reported yet.
    seconds(5.1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WaitingTest, WaitingSwallowsTheSceneAndIdleLetsTouchesThrough) {
    plainButton("button", Vec2(200, 200));
    EXPECT_EQ(TouchDispatcher::shared().getPriority(waiting), UnexpectionLayer::kIdlePriority);
    tap(Vec2(200, 200));
    EXPECT_EQ(events.size(), 1u);
    waiting->startUnexpectionAni(0, 15);
    EXPECT_EQ(TouchDispatcher::shared().getPriority(waiting), UnexpectionLayer::kWaitingPriority);
    EXPECT_EQ(waiting->getTouchPriority(), UnexpectionLayer::kWaitingPriority);
    // No time has passed since the start, so the layer must take touches at once, not from the
    // next frame.
    tap(Vec2(200, 200));
    EXPECT_EQ(events.size(), 1u);
    waiting->stopUnexpectionAni();
    tap(Vec2(200, 200));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WaitingTest, AHiddenIdleLayerLetsLaterHandlersHaveTheTouch) {
    // A handler asked after the idle layer (priority 100 < 150) still gets its touch.
    plainButton("late", Vec2(200, 200), 150);
    tap(Vec2(200, 200));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WaitingTest, TouchPriorityOrderDialogThenWaitingLayerThenButtons) {
    plainButton("scene button", Vec2(100, 100));
    waiting->startUnexpectionAni(0, 15);
    InfoDialog* dialog = InfoDialog::create("?", OnPositiveClickListener::create(), nullptr);
    scene->addChild(dialog);
    // The dialog's button answers first, above the waiting layer.
    Vec2 ok = dialog->getOkButton()->getPosition();
    tap(ok);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // With the dialog gone, the waiting layer keeps the scene's button from the touch.
    tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty());
    waiting->stopUnexpectionAni();
    tap(Vec2(100, 100));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WaitingTest, WithoutAListenerTheTimeOutOnlyHides) {
    UnexpectionLayer* quiet = UnexpectionLayer::create();
    scene->addChild(quiet);
    quiet->setLabelString("G_CREATE_TRADE");
    EXPECT_EQ(static_cast<Label*>(quiet->getChildByTag(UnexpectionLayer::kLabelTag))->getString(),
              "G_CREATE_TRADE");
    quiet->startUnexpectionAni(0, 15);
    seconds(15.1);
    EXPECT_FALSE(quiet->isWaiting());
    EXPECT_TRUE(events.empty());
}

}  // namespace
