/*
 * Keeps a title label and one background sprite per state, and redraws them from per-state maps
 * whenever a setter changes something. Setters store their value and call needsLayout(), which
 * picks the entries for the current state, falls back to the Normal ones, computes the size and
 * shows one background. The touch handlers turn a touch into highlight changes and control events,
 * with pushed_ marking a touch that began here. Layout does nothing until
 * initWithLabelAndBackgroundSprite() has set both the label and the Normal background.
 */
#include "platform/engine/ControlButton.h"

#include <algorithm>

#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"

namespace engine {

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 1;
constexpr float kZoom = 1.1f;
}  // namespace

ControlButton* ControlButton::create() {
    return createDefault<ControlButton>();
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    return create(Label::create("", "Arial", 30), background);
}

ControlButton* ControlButton::create(Label* title, Scale9Sprite* background) {
    auto* button = new ControlButton();
    return finishCreate(button, button->initWithLabelAndBackgroundSprite(title, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& font,
                                     float fontSize) {
    return create(Label::create(title, font, fontSize), Scale9Sprite::create());
}

bool ControlButton::init() {
    return initWithLabelAndBackgroundSprite(Label::create("", "Arial", 30), Scale9Sprite::create());
}

ControlButton::~ControlButton() {
    // Drops the extra reference that setBackgroundSpriteForState() took on each sprite, apart from
    // its place as a child.
    for (auto& entry : backgrounds_) entry.second->release();
}

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background) {
    if (!title || !background || !Control::init()) return false;
    titleLabel_ = title;
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(title, kTitleZ);
    // The label's own text and colour become the Normal entries because needsLayout() overwrites
    // the label from these maps. Text set directly on the label is therefore lost at the next
    // layout.
    titles_[ControlState::Normal] = title->getString();
    titleColors_[ControlState::Normal] = title->getColor();
    setBackgroundSpriteForState(background, ControlState::Normal);
    // Set after the label and Normal background are in place, so the layout asked for inside
    // setBackgroundSpriteForState() above returns early and one full layout follows here.
    laidOut_ = true;
    needsLayout();
    return true;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    if (!sprite) return;
    auto found = backgrounds_.find(state);
    if (found != backgrounds_.end()) {
        // Giving the same sprite again changes nothing. Going on would detach it and record its
        // present, perhaps stretched, size as its own.
        if (found->second == sprite) return;
        found->second->removeFromParent();
        found->second->release();
    }
    sprite->retain();
    backgrounds_[state] = sprite;
    // Recorded before any layout stretches the sprite, so that needsLayout() can give it back this
    // size when background adjustment is off.
    backgroundSizes_[state] = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(sprite, kBackgroundZ);
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    auto found = backgrounds_.find(state);
    if (found != backgrounds_.end()) return found->second;
    found = backgrounds_.find(ControlState::Normal);
    return found == backgrounds_.end() ? nullptr : found->second;
}

Scale9Sprite* ControlButton::getCurrentBackground() const {
    return getBackgroundSpriteForState(getState());
}

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    titles_[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    auto found = titles_.find(state);
    if (found != titles_.end()) return found->second;
    found = titles_.find(ControlState::Normal);
    return found == titles_.end() ? std::string() : found->second;
}

void ControlButton::setTitleColorForState(Color3B color, ControlState state) {
    titleColors_[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
    auto found = titleColors_.find(state);
    if (found != titleColors_.end()) return found->second;
    found = titleColors_.find(ControlState::Normal);
    return found == titleColors_.end() ? Color3B() : found->second;
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    adjustBackground_ = adjust;
    needsLayout();
}

void ControlButton::setPreferredSize(Size size) {
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // With zoom on, the scale is set outright, not multiplied, so a scale given to the button from
    // elsewhere is replaced at each highlight change. A disabled button goes to 1.
    if (zoomOnTouchDown_) setScale(highlighted && isEnabled() ? kZoom : 1.0f);
}

void ControlButton::needsLayout() {
    if (!laidOut_) return;
    ControlState state = getState();
    titleLabel_->setString(getTitleForState(state));
    titleLabel_->setColor(getTitleColorForState(state));
    Scale9Sprite* current = getBackgroundSpriteForState(state);
    Size size;
    if (adjustBackground_) {
        Size title = titleLabel_->getContentSize();
        // Each axis is decided separately. A 100 x 30 title with margins 24 and 12 needs 148 x 54;
        // with a preferred size of 120 x 60 the button becomes 148 x 60.
        size = Size(std::max(title.width + 2 * marginH_, preferredSize_.width),
                    std::max(title.height + 2 * marginV_, preferredSize_.height));
    } else if (backgroundSizes_.count(ControlState::Normal)) {
        size = backgroundSizes_[ControlState::Normal];
    }
    setContentSize(size);
    Vec2 centre(size.width / 2, size.height / 2);
    titleLabel_->setPosition(centre);
    for (auto& entry : backgrounds_) {
        Scale9Sprite* sprite = entry.second;
        // With adjustment on, every background is stretched to the button. With it off, each keeps
        // its own recorded size, even though the button takes the Normal one's.
        sprite->setPreferredSize(adjustBackground_ ? size : backgroundSizes_[entry.first]);
        sprite->setPosition(centre);
        sprite->setVisible(sprite == current);
    }
}

bool ControlButton::touchBegan(const Touch& touch) {
    if (!isTouchInside(touch) || !isEnabled() || !hasVisibleParents()) return false;
    pushed_ = true;
    setHighlighted(true);
    // Sent after pushed_ and the highlight are set, so handlers see the button already pressed.
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::touchMoved(const Touch& touch) {
    // A button disabled or selected in mid-touch loses its highlight and reports no drag events.
    if (!isEnabled() || !pushed_ || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of where the last move was. Moves inside, outside,
    // outside, inside after a touch down give DragInside, DragExit, DragOutside, DragEnter.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::touchEnded(const Touch& touch) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                     : ControlEvent::TouchUpOutside);
}

void ControlButton::touchCancelled(const Touch&) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace engine
