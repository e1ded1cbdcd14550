/*
 * Assembles a button from two frames: it makes both backgrounds, creates the button around the
 * normal one, then sets the pressed background, the action and the optional title. The drawing
 * order is settled last, once the button has taken in both backgrounds.
 */
#include "common/ui/StandardButton.h"

#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"

namespace {
constexpr int kTitleZ = 4;
constexpr int kBackgroundZ = 1;
constexpr engine::Color3B kTitleColor{230, 255, 192};
}  // namespace

engine::ControlButton* standardButtonWithTitle(const char* normalFrame, const char* pressedFrame,
                                               const char* title, const void* target,
                                               engine::Control::Action action, unsigned events,
                                               int touchPriority) {
    using namespace engine;
    Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName(normalFrame ? normalFrame : "");
    Scale9Sprite* pressed =
        Scale9Sprite::createWithSpriteFrameName(pressedFrame ? pressedFrame : "");
    ControlButton* button = ControlButton::create(normal);
    if (!button) return nullptr;
    button->setTouchPriority(touchPriority);
    button->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->addActionForControlEvents(target, std::move(action), events);
    if (title) {
        // The title is centred on the button's own size: on a button 200 by 80 it sits at (100,
        // 43).
        Size size = button->getContentSize();
        Label* label = Label::create(title, "Arial", 32);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(size.width / 2, size.height / 2 + 3);
        label->setColor(kTitleColor);
        button->addChild(label, kTitleZ);
    }
    // Reordering goes through each sprite's parent, so both backgrounds must be attached by now.
    // Their depth stays below kTitleZ, which keeps the title in front in either state.
    normal->getParent()->reorderChild(normal, kBackgroundZ);
    pressed->getParent()->reorderChild(pressed, kBackgroundZ);
    return button;
}
