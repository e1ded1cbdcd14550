/*
 * Injects touches through the TouchDispatcher and checks which menu items answer. Each item's
 * call-back records its name and the frame number in the fixture's events, so both the order and
 * the number of activations can be compared. A menu takes a touch that begins on an enabled,
 * visible item, moves the selection along with the finger and activates the item under it on
 * lifting. The toggle, label and image items are called directly instead.
 */
#include "platform/engine/Menu.h"

#include <gtest/gtest.h>

#include "platform/engine/Label.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Fingers;

class MenuTest : public EngineTest {
protected:
    // An item of 100 x 50 whose call-back records its name.
    MenuItemSprite* item(const std::string& name, Vec2 position) {
        // The rect gives the picture its 100 x 50 size, which the item takes over.
        Sprite* normal = Sprite::create("item.png", Rect(0, 0, 100, 50));
        Sprite* pressed = Sprite::create("item.png", Rect(0, 0, 100, 50));
        // The name is captured by value: the parameter refers to the caller's string, which may be
        // gone by the time the item is tapped.
        MenuItemSprite* made =
            MenuItemSprite::create(normal, pressed, [this, name](Ref*) { record(name); });
        made->setPosition(position);
        return made;
    }
    // The centre of the window, where a menu's (0, 0) lies.
    Vec2 centre{640, 360};
};

TEST_F(MenuTest, LiftingOnThePressedItemActivatesIt) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    MenuItemSprite* b = item("b", Vec2(200, 0));
    Menu* menu = Menu::create(a, b, nullptr);
    scene->addChild(menu);
    EXPECT_EQ(TouchDispatcher::shared().getPriority(menu), Menu::kDefaultTouchPriority);

    TouchDispatcher& touches = TouchDispatcher::shared();
    // Down and up are sent separately so that the pressed state can be seen in between.
    touches.touchBegan(1, centre + Vec2(10, 10));
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->getShownImage(), a->getSelectedImage());
    touches.touchEnded(1, centre + Vec2(10, 10));
    EXPECT_FALSE(a->isSelected());
    // The "@0" shows that the call-back ran inside touchEnded: no frame has passed.
    EXPECT_EQ(events, (std::vector<std::string>{"a@0"}));

    // Sliding to b moves the selection; lifting on b activates b only.
    Fingers::drag(centre, centre + Vec2(200, 0));
    EXPECT_EQ(events.back(), "b@0");
    // Lifting off every item activates nothing.
    Fingers::drag(centre, centre + Vec2(0, 200));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MenuTest, DisabledHiddenAndMissedItemsRefuseTheTouch) {
    MenuItemSprite* a = item("a", Vec2(0, 0));
    Menu* menu = Menu::create(a, nullptr);
    scene->addChild(menu);
    // Each obstacle is undone before the next is set, so every refusal has one cause.
    a->setEnabled(false);
    Fingers::tap(centre);
    a->setEnabled(true);
    menu->setVisible(false);
    Fingers::tap(centre);
    menu->setVisible(true);
    Fingers::tap(centre + Vec2(300, 0));
    EXPECT_TRUE(events.empty());
    // Proves that the item still works, so the empty list above came from the refusals and not
    // from a broken set-up.
    Fingers::tap(centre);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MenuTest, AMenuWithALowerPriorityNumberAnswersFirst) {
    Menu* below = Menu::create(item("below", Vec2(0, 0)), nullptr);
    Menu* above = Menu::create(item("above", Vec2(0, 0)), nullptr);
    // above is added first, so by order of arrival below would lie on top of it; the lower number
    // alone decides. The first menu to take the touch keeps it, so below records nothing.
    above->setTouchPriority(-200);
    scene->addChild(above);
    scene->addChild(below);
    Fingers::tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"above@0"}));
}

TEST_F(MenuTest, ToggleItemsStepThroughTheirSubItems) {
    MenuItemToggle* toggle = MenuItemToggle::create({item("on", Vec2()), item("off", Vec2())},
                                                    [this](Ref*) { record("toggled"); });
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // With two sub-items the index goes 0, 1 and back to 0. Only the toggle's own call-back runs,
    // not those of the sub-items, which leaves two events.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(events.size(), 2u);
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->selectedItem(), toggle->getSubItems()[1]);
    EXPECT_EQ(toggle->getContentSize(), Size(100, 50));
}

TEST_F(MenuTest, LabelAndImageItems) {
    MenuItemLabel* label = MenuItemLabel::create(Label::create("Back", "Arial", 20));
    EXPECT_EQ(label->getContentSize(), label->getLabel()->getContentSize());
    // Disabling recolours the label itself; enabling must bring its earlier colour back, here the
    // default one.
    label->setEnabled(false);
    EXPECT_EQ(label->getLabel()->getColor(), label->getDisabledColor());
    label->setEnabled(true);
    EXPECT_EQ(label->getLabel()->getColor(), Color3B());
    MenuItemImage* image = MenuItemImage::create("game_handbase.png", "game_cardback.png");
    // No rect is given, so the item has the size of the whole picture.
    EXPECT_EQ(image->getContentSize(), Size(128, 173));
    image->selected();
    EXPECT_EQ(image->getShownImage(), image->getSelectedImage());
}

}  // namespace
