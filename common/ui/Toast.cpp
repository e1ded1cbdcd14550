/*
 * Builds a notice, unfolds it and takes it away again. The static show drops the parent's current
 * toast, adds a new one under the shared tag and starts it. The instance then widens from nothing
 * and, unless it is to stay, schedules its own removal.
 */
#include "common/ui/Toast.h"

#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/VisibleRect.h"

using namespace engine;

Toast* Toast::create(const char* text, int duration) {
    auto* toast = new Toast();
    return finishCreate(toast, toast->init(text, duration));
}

Toast* Toast::create(int duration) {
    return create("", duration);
}

bool Toast::init(const char* text, int duration) {
    if (!Sprite::init()) return false;
    Label* label = Label::create(text ? text : "", "Arial", 28, Size(0, kStripHeight),
                                 TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(Color3B{255, 255, 255});
    // The strip follows the measured text: a label 200 wide gives a strip of 300, with 50 free on
    // either side.
    float width = label->getContentSize().width + kMargin;
    Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName("toast_bg.png");
    background->setPreferredSize(Size(width, kStripHeight));
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(width / 2, 22);
    addChild(background);
    addChild(label);
    setContentSize(background->getContentSize());
    duration_ = duration;
    setVisible(false);
    // Folded in x only; show() brings the scale back to 1, so a toast that is added without show()
    // stays invisible.
    setScaleX(0);
    return true;
}

// The named durations are codes, not seconds: kLong is -1 but gives 5, while a plain 7 gives 7.
// The -1 returned for kUntilDismissed only marks a toast without an end.
float Toast::displayTime(int duration) {
    switch (duration) {
        case kLong:
            return 5;
        case kShort:
            return 3;
        case kUntilDismissed:
            return -1;
        default:
            return static_cast<float>(duration);
    }
}

void Toast::show() {
    setVisible(true);
    runAction(EaseOut::create(ScaleTo::create(0.3f, 1), 2.5f));
    // duration_ is read here, so setDuration has an effect only before show().
    if (duration_ != kUntilDismissed) scheduleOnce(&Toast::remove, displayTime(duration_));
}

void Toast::remove(float) {
    removeFromParent();
}

void Toast::show(const char* text, int duration, Node* parent) {
    show(text, duration, parent, VisibleRect::center());
}

void Toast::show(const char* text, int duration, Node* parent, Vec2 position) {
    if (!parent) return;
    // The old toast goes first because both would carry the same tag. If creating the new one
    // fails, the parent is left with none.
    dismiss(parent);
    Toast* toast = create(text, duration);
    if (!toast) return;
    // With the anchor in the middle, the strip unfolds to both sides of the position.
    toast->setAnchorPoint(Vec2(0.5f, 0.5f));
    toast->setPosition(position);
    parent->addChild(toast, kZOrder, kTag);
    toast->show();
}

void Toast::dismiss(Node* parent) {
    if (parent) parent->removeChildByTag(kTag);
}
