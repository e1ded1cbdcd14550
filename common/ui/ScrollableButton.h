#pragma once

#include "platform/engine/ControlButton.h"

// A control button that can sit in a scrolling list: it does not swallow its touches, so the
// list behind it scrolls with the same finger, and once the finger has travelled more than
// kDragThreshold points from where it went down the touch no longer counts as inside, so the
// button does not fire.
//
// Main thread only.
class ScrollableButton : public engine::ControlButton {
public:
    static constexpr float kDragThreshold = 55;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    bool isTouchInside(const engine::Touch& touch) const override;

    bool isMoved() const { return moved_; }

private:
    bool moved_ = false;
};
