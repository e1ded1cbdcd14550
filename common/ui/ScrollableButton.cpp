/*
 * Adds a drag test to the button's touch handling. touchBegan clears moved_, touchMoved sets it
 * once the finger has gone too far, and isTouchInside answers false from then on.
 */
#include "common/ui/ScrollableButton.h"

#include <cmath>

#include "platform/engine/TouchDispatcher.h"

bool ScrollableButton::init() {
    return engine::ControlButton::init();
}

void ScrollableButton::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), false);
}

bool ScrollableButton::touchBegan(const engine::Touch& touch) {
    moved_ = false;
    return engine::ControlButton::touchBegan(touch);
}

void ScrollableButton::touchMoved(const engine::Touch& touch) {
    // Once set, the flag stays for the rest of the touch, even if the finger returns. A travel of
    // (33, 44) is exactly 55 and still counts as a press.
    if (!moved_) {
        engine::Vec2 travel = touch.getLocation() - touch.getStartLocation();
        moved_ = std::hypot(travel.x, travel.y) > kDragThreshold;
    }
    engine::ControlButton::touchMoved(touch);
}

void ScrollableButton::touchEnded(const engine::Touch& touch) {
    engine::RefGuard keep(this);  // the action it fires may let the button go
    engine::ControlButton::touchEnded(touch);
    // Cleared after the base call, which may still ask isTouchInside; this write also needs the
    // guard above.
    moved_ = false;
}

void ScrollableButton::touchCancelled(const engine::Touch& touch) {
    engine::RefGuard keep(this);
    engine::ControlButton::touchCancelled(touch);
    moved_ = false;
}

bool ScrollableButton::isTouchInside(const engine::Touch& touch) const {
    return !moved_ && engine::ControlButton::isTouchInside(touch);
}
