/*
 * Maps a value in a range to a horizontal position and back. A touch's x becomes a fraction of the
 * width and then a value; setValue() clamps it, lays out the three sprites and reports the change.
 * Layout goes the other way, from getFraction() to the thumb's place and the visible width of the
 * progress picture. The range setters keep the minimum at or below the maximum, which the clamp in
 * setValue() requires.
 */
#include "platform/engine/ControlSlider.h"

#include <algorithm>

#include "platform/engine/Sprite.h"

namespace engine {

ControlSlider* ControlSlider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    auto* slider = new ControlSlider();
    return finishCreate(slider, slider->initWithSprites(track, progress, thumb));
}

ControlSlider* ControlSlider::create(const std::string& trackFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    return create(Sprite::create(trackFile), Sprite::create(progressFile),
                  Sprite::create(thumbFile));
}

bool ControlSlider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb || !Control::init()) return false;
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    // Saved before the first layout, because needsLayout() cuts the sprite's texture rectangle and
    // needs the full one to grow it again.
    progressRect_ = progress->getTextureRect();
    Size size = track->getContentSize();
    // The height covers the taller of track and thumb: a 200 x 10 track with a 30 high thumb gives
    // 200 x 30.
    setContentSize(Size(size.width, std::max(size.height, thumb->getContentSize().height)));
    track->setAnchorPoint(Vec2(0.5f, 0.5f));
    progress->setAnchorPoint(Vec2(0, 0.5f));
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(track);
    addChild(progress);
    addChild(thumb);
    ready_ = true;
    needsLayout();
    return true;
}

void ControlSlider::setValue(float value) {
    value = std::clamp(value, minimum_, maximum_);
    // An unchanged value sends no event, so a handler that sets the same value again does not
    // loop.
    if (value == value_) return;
    value_ = value;
    needsLayout();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // Raising the minimum past the maximum takes the maximum along. From 0..1, a minimum of 5
    // gives 5..5, and the value 0 moves to 5 with an event.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
    needsLayout();
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
    // Needed even when the value stays, since its fraction changes: 5 in 0..10 sits at 0.5, but in
    // 0..20 at 0.25.
    needsLayout();
}

float ControlSlider::getFraction() const {
    // An empty range gives 0 instead of dividing by zero.
    return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

void ControlSlider::needsLayout() {
    if (!ready_) return;
    Size size = getContentSize();
    float middle = size.height / 2;
    track_->setPosition(size.width / 2, middle);
    float x = getFraction() * size.width;
    Rect full = progressRect_;
    // The picture is cropped, not squeezed, and is not widened past its own width: at x = 190 a
    // 180 wide picture shows 180.
    progress_->setTextureRect(
        Rect(full.origin, Size(std::min(x, full.size.width), full.size.height)));
    progress_->setPosition(0, middle);
    thumb_->setPosition(x, middle);
}

bool ControlSlider::isTouchInside(const Touch& touch) const {
    Vec2 local = getTouchLocation(touch);
    Size size = getContentSize();
    // The thumb's centre reaches both ends, so half of it hangs over. A 200 wide slider with a 30
    // wide thumb accepts x from -15 to 215.
    float half = thumb_->getContentSize().width / 2;
    return local.x >= -half && local.x <= size.width + half && local.y >= 0 &&
           local.y <= size.height;
}

void ControlSlider::setValueFromTouch(const Touch& touch) {
    float width = getContentSize().width;
    if (width <= 0) return;
    // The clamp turns touches on the overhang, or dragged past an end, into the end values. On a
    // 200 wide slider with range 0..10, x = 50 gives 2.5.
    float fraction = std::clamp(getTouchLocation(touch).x / width, 0.0f, 1.0f);
    setValue(minimum_ + fraction * (maximum_ - minimum_));
}

bool ControlSlider::touchBegan(const Touch& touch) {
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch)) return false;
    setSelected(true);
    setValueFromTouch(touch);
    return true;
}

void ControlSlider::touchMoved(const Touch& touch) {
    // There is no inside test here, so a drag that strays above or below the slider still moves
    // the value.
    setValueFromTouch(touch);
}

void ControlSlider::touchEnded(const Touch&) {
    setSelected(false);
}

}  // namespace engine
