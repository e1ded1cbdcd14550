#pragma once

#include "platform/engine/ControlSlider.h"

// The settings panel's slider: a value can be set without the value-changed event, and a
// disabled slider shows so (a tinted thumb, a faint track and progress).
//
// Main thread only.
class CustomSlider : public engine::ControlSlider {
public:
    static constexpr engine::Color3B kDisabledThumb{147, 132, 88};
    static constexpr uint8_t kDisabledOpacity = 60;

    static CustomSlider* create(engine::Sprite* track, engine::Sprite* progress,
                                engine::Sprite* thumb);

    // The actions see no value-changed event raised by setValueNoEvent.
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*method)(engine::Ref*, unsigned),
                                             unsigned events) {
        addActionForControlEvents(
            target,
            [this, target, method](engine::Ref* sender, unsigned event) {
                if (!(silent_ && event == engine::ControlEvent::ValueChanged)) {
                    (target->*method)(sender, event);
                }
            },
            events);
    }
    // Clamped to the range, laid out, and no value-changed event.
    void setValueNoEvent(float value);
    void setEnabled(bool enabled) override;

private:
    bool silent_ = false;
};
