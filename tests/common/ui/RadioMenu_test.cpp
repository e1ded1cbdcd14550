/*
 * Checks a menu that holds one choice, and a popup that hides when touched outside its background.
 * The menu has two states that the tests check separately: the committed item and the highlighted
 * one, which previews a choice while the finger is down. Pressing and sliding move the highlight;
 * lifting commits it and runs the item's callback, or puts the old choice back, as a cancellation
 * does. The popup tests cover which touches it keeps, which it passes on and which priority its
 * buttons get.
 */
#include "common/ui/RadioMenu.h"

#include <gtest/gtest.h>

#include "common/ui/CUnTouchedLayer.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

// Three items of 100 x 50 in a row at menu x -200, 0, 200 (window x 440, 640, 840).
class RadioMenuTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        a = item("A", -200);
        b = item("B", 0);
        c = item("C", 200);
        // The null pointer ends the variable argument list and must stay last.
        menu = RadioMenu::create(a, b, c, nullptr);
        scene->addChild(menu);
        // The committed item and the highlight are set separately, so both calls are needed to
        // start from "A--".
        menu->setSelectedItem_(a);
        a->selected();
    }
    MenuItemSprite* item(const std::string& name, float x) {
        MenuItemSprite* made = MenuItemSprite::create(Sprite::create("r.png", Rect(0, 0, 100, 50)),
                                                      Sprite::create("r.png", Rect(0, 0, 100, 50)),
                                                      [this, name](Ref*) { record(name); });
        made->setPosition(x, 0);
        return made;
    }
    static Vec2 at(float x) { return Vec2(640 + x, 360); }
    // One letter for each highlighted item, so "-B-" means B alone. This shows the preview, not
    // the committed choice.
    std::string look() const {
        return std::string(a->isSelected() ? "A" : "-") + (b->isSelected() ? "B" : "-") +
               (c->isSelected() ? "C" : "-");
    }
    MenuItemSprite *a, *b, *c;
    RadioMenu* menu = nullptr;
    TouchDispatcher& touches = TouchDispatcher::shared();
};

TEST_F(RadioMenuTest, PressSlideAndLiftCommitsTheLastPreview) {
    touches.touchBegan(1, at(0));
    EXPECT_EQ(look(), "-B-");
    touches.touchMoved(1, at(200));
    EXPECT_EQ(look(), "--C");
    touches.touchEnded(1, at(200));
    EXPECT_EQ(look(), "--C");
    EXPECT_EQ(menu->getSelectedItem_(), c);
    // One event in all: passing over B highlighted it but ran no callback.
    EXPECT_EQ(events, (std::vector<std::string>{"C@0"}));
}

TEST_F(RadioMenuTest, LiftingOffEveryItemCommitsThePreview) {
    touches.touchBegan(1, at(0));
    // The items are 50 high, so 200 above B there is none under the finger, and the highlight
    // stays on B.
    touches.touchMoved(1, at(0) + Vec2(0, 200));
    touches.touchEnded(1, at(0) + Vec2(0, 200));
    EXPECT_EQ(menu->getSelectedItem_(), b);
    EXPECT_EQ(events, (std::vector<std::string>{"B@0"}));
}

TEST_F(RadioMenuTest, LiftingOnAnotherItemThanThePreviewRestoresTheChoice) {
    // Completes the rule for lifting: over the previewed item or over none it commits, over a
    // different item it reverts without a callback.
    touches.touchBegan(1, at(0));
    // The lift lands on C without a move over it first.
    touches.touchEnded(1, at(200));
    EXPECT_EQ(look(), "A--");
    EXPECT_EQ(menu->getSelectedItem_(), a);
    EXPECT_TRUE(events.empty());
}

TEST_F(RadioMenuTest, ACancellationRestoresAndASecondFingerIsRefused) {
    touches.touchBegan(1, at(0));
    touches.touchBegan(2, at(200));
    EXPECT_EQ(look(), "-B-");
    touches.touchCancelled(1, at(0));
    EXPECT_EQ(look(), "A--");
    EXPECT_EQ(menu->getTouchedItem(), nullptr);
    // The first touch has been cancelled, so the refusal comes from the empty spot and not from a
    // finger still being followed.
    EXPECT_FALSE(menu->touchBegan(Touch(3, at(0) + Vec2(0, 200))));
}

TEST_F(RadioMenuTest, AHiddenOrDisabledMenuLetsTouchesThrough) {
    plainButton("under", at(0));
    menu->setVisible(false);
    tap(at(0));
    // Shown again before it is disabled, so that the second tap tests the disabled state alone.
    menu->setVisible(true);
    menu->setEnabled(false);
    tap(at(0));
    EXPECT_EQ(look(), "A--");
    EXPECT_EQ(menu->getSelectedItem_(), a);
    EXPECT_EQ(events, (std::vector<std::string>{"under@0", "under@0"}));
}

TEST_F(RadioMenuTest, AChoiceThatClosesItsMenuIsCommittedSafely) {
    MenuItemSprite* closing = item("close", 0);
    closing->setCallback([this](Ref*) { menu->removeFromParent(); });
    // The item covers 75 to 125 above the menu's centre, clear of the row, which ends at 25.
    closing->setPosition(0, 100);
    menu->addChild(closing);
    frames(1);  // the scene holds the only reference
    tap(at(0) + Vec2(0, 100));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

class PopupTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        popup = CUnTouchedLayer::create();
        Scale9Sprite* panel = Scale9Sprite::create("p.png", Rect(0, 0, 400, 200), Rect());
        // Centred here, the 400 x 200 panel covers x 440 to 840 and y 100 to 300.
        panel->setPosition(640, 200);
        popup->addChild(panel);
        // Adding the panel as a child displays it; this call makes its rectangle the area where
        // touches keep the popup open.
        popup->setBackground(panel);
        scene->addChild(popup);
    }
    CUnTouchedLayer* popup = nullptr;
};

TEST_F(PopupTest, TouchesOnTheBackgroundStayAndOthersHideThePopupAndGoOn) {
    EXPECT_EQ(popup->getBackgroundRect(), Rect(440, 100, 400, 200));
    plainButton("under", Vec2(640, 150));
    plainButton("elsewhere", Vec2(100, 600));
    tap(Vec2(640, 150));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(events.empty());
    // One tap does two things: it hides the popup and still reaches the button outside it.
    tap(Vec2(100, 600));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"elsewhere@0"}));
}

TEST_F(PopupTest, ButtonsAddedToThePopupAnswerFirst) {
    ControlButton* button =
        ControlButton::create(Scale9Sprite::create("b.png", Rect(0, 0, 100, 50), Rect()));
    // With priority 0 the button would be asked after the popup. Adding it lowers the number to
    // one below the popup's: -130 - 1 = -131. A button already further ahead, such as -500, keeps
    // its own.
    button->setTouchPriority(0);
    popup->addChild(button);
    EXPECT_EQ(button->getTouchPriority(), CUnTouchedLayer::kTouchPriority - 1);
    EXPECT_EQ(TouchDispatcher::shared().getPriority(button), -131);
    ControlButton* ahead =
        ControlButton::create(Scale9Sprite::create("b.png", Rect(0, 0, 100, 50), Rect()));
    ahead->setTouchPriority(-500);
    popup->addChild(ahead);
    EXPECT_EQ(ahead->getTouchPriority(), -500);
}

TEST_F(PopupTest, ASpriteBackgroundIsItsTextureRectangle) {
    Sprite* sprite = Sprite::create("s.png", Rect(5, 6, 70, 80));
    popup->setBackground(sprite);
    // A plain sprite gives its texture rectangle unchanged; its position and anchor play no part.
    EXPECT_EQ(popup->getBackgroundRect(), Rect(5, 6, 70, 80));
}

}  // namespace
