/*
 * Drives buttons and sliders with simulated touches and checks the events, states and sizes that
 * result. The touches go through the shared dispatcher to the controls in the scene, and the
 * handler that button() installs turns the events it hears into lines of the fixture's list. No
 * frame is stepped here, so those lines end in @0.
 */
#include "platform/engine/ControlButton.h"

#include <gtest/gtest.h>

#include "platform/engine/ControlSlider.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Fingers;

class ControlTest : public EngineTest {
protected:
    // A 100 x 50 button centred at (200, 200) that records its events.
    ControlButton* button(const std::string& name, int priority = 0) {
        Scale9Sprite* normal = Scale9Sprite::create("button.png", Rect(0, 0, 100, 50), Rect());
        ControlButton* made = ControlButton::create(normal);
        // With adjusting on, the title and its margins would set the size; off, the button keeps
        // the 100 x 50 of its background, on which the touch points below rely.
        made->setAdjustBackgroundImage(false);
        made->setTouchPriority(priority);
        made->setPosition(200, 200);
        // Events combine as bits when registering, but the handler gets one at a time and compares
        // with ==. The target given here is also what a later removal has to name.
        made->addActionForControlEvents(
            this,
            [this, name](Ref*, unsigned event) {
                if (event == ControlEvent::TouchUpInside) record(name + " up-inside");
                if (event == ControlEvent::TouchUpOutside) record(name + " up-outside");
                if (event == ControlEvent::DragExit) record(name + " exit");
            },
            ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside | ControlEvent::DragExit);
        scene->addChild(made);
        return made;
    }
};

TEST_F(ControlTest, ATapInsideReportsTouchUpInside) {
    ControlButton* ok = button("ok");
    EXPECT_EQ(ok->getContentSize(), Size(100, 50));
    TouchDispatcher::shared().touchBegan(1, Vec2(200, 200));
    EXPECT_TRUE(ok->isHighlighted());
    EXPECT_EQ(ok->getState(), ControlState::Highlighted);
    // Lifts 10 units away from where the finger fell, still within x 150 to 250 and y 175 to 225.
    TouchDispatcher::shared().touchEnded(1, Vec2(210, 190));
    EXPECT_FALSE(ok->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string>{"ok up-inside@0"}));
}

TEST_F(ControlTest, DraggingOutBeforeLiftingReportsTouchUpOutside) {
    button("ok");
    // x 400 lies past the right edge at 250. The exit is reported during the drag, before the
    // lift.
    Fingers::drag(Vec2(200, 200), Vec2(400, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"ok exit@0", "ok up-outside@0"}));
}

TEST_F(ControlTest, TheLowerPriorityNumberTakesAndSwallowsTheTouch) {
    button("back", 0);
    button("front", -5);
    Fingers::tap(Vec2(200, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"front up-inside@0"}));
}

// Each cause is undone before the next is tried, so each tap tests one alone. The last step
// removes just TouchUpInside; the other two events stay registered, but a tap in place raises
// neither.
TEST_F(ControlTest, DisabledOrHiddenButtonsAndRemovedTargetsStayQuiet) {
    ControlButton* ok = button("ok");
    ok->setEnabled(false);
    Fingers::tap(Vec2(200, 200));
    ok->setEnabled(true);
    // Hides the scene and not the button, so the button has to heed its ancestor's visibility.
    scene->setVisible(false);
    Fingers::tap(Vec2(200, 200));
    scene->setVisible(true);
    ok->removeTargetWithActionForControlEvents(this, ControlEvent::TouchUpInside);
    Fingers::tap(Vec2(200, 200));
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, StateBackgroundsAndTitles) {
    Scale9Sprite* normal = Scale9Sprite::create("n.png", Rect(0, 0, 80, 40), Rect());
    Scale9Sprite* pressed = Scale9Sprite::create("p.png", Rect(0, 0, 80, 40), Rect());
    ControlButton* made = ControlButton::create(Label::create("OK", "Arial", 20), normal);
    made->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    made->setTitleForState("Pressed", ControlState::Highlighted);
    EXPECT_EQ(made->getCurrentBackground(), normal);
    EXPECT_FALSE(pressed->isVisible());
    made->setHighlighted(true);
    EXPECT_EQ(made->getCurrentBackground(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(made->getTitleLabel()->getString(), "Pressed");
    // Adjusting: the title plus margins, or the preferred size when larger.
    made->setHighlighted(false);
    // Width and height are decided apart: 200 wins over the title's width with margins, while 10
    // loses to the title's height plus 24.
    made->setPreferredSize(Size(200, 10));
    Size title = made->getTitleLabel()->getContentSize();
    EXPECT_EQ(made->getContentSize(), Size(200, title.height + 24));
}

TEST_F(ControlTest, SlidersFollowTheFingerBetweenTheirBounds) {
    ControlSlider* slider = ControlSlider::create(Sprite::create("track.png", Rect(0, 0, 200, 20)),
                                                  Sprite::create("bar.png", Rect(0, 0, 200, 20)),
                                                  Sprite::create("thumb.png", Rect(0, 0, 20, 30)));
    slider->setMinimumValue(0);
    slider->setMaximumValue(100);
    slider->setAnchorPoint(Vec2(0, 0));
    slider->setPosition(100, 100);
    int changes = 0;
    slider->addActionForControlEvents(
        nullptr, [&](Ref*, unsigned) { ++changes; }, ControlEvent::ValueChanged);
    scene->addChild(slider);
    // The track starts at x 100 and is 200 wide, so x 150 gives 25 and x 250 gives 75, with 50 at
    // x 200 between the two moves. Touching down counts as a change too, which makes three.
    Fingers::drag(Vec2(150, 110), Vec2(250, 110), 2);
    EXPECT_FLOAT_EQ(slider->getValue(), 75);
    EXPECT_EQ(changes, 3);  // 25, 50, 75
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 150);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 150);
    // x 900 is far beyond the track's end at 300, so the value stops at the maximum. setValue()
    // holds to the lower bound in the same way.
    Fingers::drag(Vec2(250, 110), Vec2(900, 110));
    EXPECT_FLOAT_EQ(slider->getValue(), 100);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
}

}  // namespace
