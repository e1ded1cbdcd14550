#pragma once

#include "platform/engine/ControlButton.h"

// The 9-slice push button of the dialogs and panels: the normal and pressed frames as its
// backgrounds (the button keeps the frame's size), the given touch priority, the action for
// the control events, and an optional title ("Arial" 32, (230, 255, 192), 3 above the centre).
engine::ControlButton* standardButtonWithTitle(const char* normalFrame, const char* pressedFrame,
                                               const char* title, const void* target,
                                               engine::Control::Action action, unsigned events,
                                               int touchPriority);

// The same with a member function of the target as the action.
template <class T>
engine::ControlButton* standardButtonWithTitle(const char* normalFrame, const char* pressedFrame,
                                               const char* title, T* target,
                                               void (T::*action)(engine::Ref*, unsigned),
                                               unsigned events, int touchPriority) {
    return standardButtonWithTitle(
        normalFrame, pressedFrame, title, static_cast<const void*>(target),
        [target, action](engine::Ref* sender, unsigned event) { (target->*action)(sender, event); },
        events, touchPriority);
}
