/*
 * Moves a 100 x 100 window over a 300 x 300 container, by direct calls and by simulated fingers,
 * and checks the resulting offset. Offsets are the container's position, so they run from -200 to
 * 0 on each axis. Going past that range is possible for a while, and lifting the finger brings the
 * offset back over some frames.
 */
#include "platform/engine/ScrollView.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;
using enginetest::Fingers;

class Scrolls : public ScrollViewDelegate {
public:
    int count = 0;
    void scrollViewDidScroll(ScrollView*) override { ++count; }
};

// A 100 x 100 view at (100, 100) onto a 300 x 300 container.
class ScrollViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // Must come first, as it prepares the scene that the view is added to.
        EngineTest::SetUp();
        view = ScrollView::create(Size(100, 100));
        view->setContentSize(Size(300, 300));
        view->setPosition(100, 100);
        view->setDelegate(&scrolls);
        scene->addChild(view);
    }
    ScrollView* view = nullptr;
    Scrolls scrolls;
};

TEST_F(ScrollViewTest, TheOffsetRangeAndTheViewBox) {
    EXPECT_EQ(view->getContentSize(), Size(300, 300));
    EXPECT_EQ(view->getViewSize(), Size(100, 100));
    // View size minus content size: 100 - 300 = -200.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -200));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->getClipRect(), Rect(100, 100, 100, 100));
    view->setContentOffset(Vec2(-50, -60));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-50, -60));
    EXPECT_EQ(scrolls.count, 1);
}

TEST_F(ScrollViewTest, DraggingFollowsTheDirectionAndStopsAtTheEndsWhenNotBounceable) {
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setBounceable(false);
    // The finger moves by (-40, 40), but only x counts in this direction.
    Fingers::drag(Vec2(150, 150), Vec2(110, 190));
    EXPECT_EQ(view->getContentOffset(), Vec2(-40, 0));
    EXPECT_GT(scrolls.count, 0);
    // From -40 a move of 49 would give 9, which is cut to 0.
    Fingers::drag(Vec2(150, 150), Vec2(199, 150));  // past the left end
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // A touch outside the view is not the view's.
    Fingers::drag(Vec2(50, 50), Vec2(10, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ABouncedOffsetComesBackAfterTheLift) {
    Fingers::drag(Vec2(150, 150), Vec2(190, 150));
    EXPECT_EQ(view->getContentOffset(), Vec2(40, 0));  // past the end until the lift
    frames(12);                                        // then it springs back
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(30, -250), true);
    frames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(30, -250));  // an asked offset is kept as it is
    // A touch without movement is enough: the lift sends both axes to the nearest end, x from 30
    // to 0 and y from -250 to -200.
    TouchDispatcher::shared().touchBegan(1, Vec2(150, 150));
    TouchDispatcher::shared().touchEnded(1, Vec2(150, 150));
    frames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
}

}  // namespace
