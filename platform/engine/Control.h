#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Layer.h"

namespace engine {

// The events a control reports, as bits of an event set.
namespace ControlEvent {
constexpr unsigned TouchDown = 1 << 0;       // a touch began inside
constexpr unsigned DragInside = 1 << 1;      // a touch moved inside
constexpr unsigned DragOutside = 1 << 2;     // a touch moved outside
constexpr unsigned DragEnter = 1 << 3;       // a touch moved from outside to inside
constexpr unsigned DragExit = 1 << 4;        // a touch moved from inside to outside
constexpr unsigned TouchUpInside = 1 << 5;   // a touch ended inside
constexpr unsigned TouchUpOutside = 1 << 6;  // a touch ended outside
constexpr unsigned TouchCancel = 1 << 7;     // a touch was cancelled
constexpr unsigned ValueChanged = 1 << 8;    // the control's value changed
}  // namespace ControlEvent

enum class ControlState { Normal, Highlighted, Disabled, Selected };

// The base of controls (buttons, sliders, edit boxes): a layer that takes touches at its touch
// priority (0 unless set), is enabled, selected and highlighted, and reports events to the
// actions registered for them. Actions run in the order they were registered, with the
// control as sender and the one event that happened.
//
// Main thread only.
class Control : public Layer {
public:
    using Action = std::function<void(Ref* sender, unsigned event)>;

    bool init() override;

    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*method)(Ref*, unsigned),
                                             unsigned events) {
        addActionForControlEvents(
            target,
            [target, method](Ref* sender, unsigned event) { (target->*method)(sender, event); },
            events);
    }
    // `target` identifies the action for removal; it may be null.
    void addActionForControlEvents(const void* target, Action action, unsigned events);
    // Removes the target's actions for the events (every action of the events with a null target).
    void removeTargetWithActionForControlEvents(const void* target, unsigned events);
    void sendActionsForControlEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    ControlState getState() const;

    // Whether the touch lies inside the control's box (in its parent's coordinates).
    virtual bool isTouchInside(const Touch& touch) const;
    // The touch's location in the control's coordinates.
    Vec2 getTouchLocation(const Touch& touch) const {
        return convertToNodeSpace(touch.getLocation());
    }
    // Whether the control and all its ancestors show.
    bool hasVisibleParents() const;

protected:
    // Called when the state changes, for the subclass to show it.
    virtual void needsLayout() {}

private:
    struct Entry {
        const void* target;
        Action action;
        unsigned events;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
