/*
 * Keeps a control's state and a list of actions, each with a target and a set of event bits.
 * sendActionsForControlEvents() splits a set into single events and calls the matching actions for
 * each, while the state setters call needsLayout() so that a subclass can show the change.
 */
#include "platform/engine/Control.h"

#include <algorithm>

namespace engine {

bool Control::init() {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

void Control::addActionForControlEvents(const void* target, Action action, unsigned events) {
    if (!action || !events) return;
    actions_.push_back(Entry{target, std::move(action), events});
}

void Control::removeTargetWithActionForControlEvents(const void* target, unsigned events) {
    for (Entry& entry : actions_) {
        // Takes away only the given bits: an entry for events 257 keeps 256 when 1 is removed, and
        // is erased once no bit is left.
        if (!target || entry.target == target) entry.events &= ~events;
    }
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const Entry& entry) { return entry.events == 0; }),
                   actions_.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
    // An action may drop the last other reference to this control.
    RefGuard keep(this);
    // Goes from the lowest bit up; past the top bit the shift gives 0, which ends the loop.
    for (unsigned bit = 1; bit && bit <= events; bit <<= 1) {
        if (!(events & bit)) continue;
        // Copied, so that actions may add or remove entries while they run; such changes count
        // from the next bit on.
        std::vector<Action> matching;
        for (const Entry& entry : actions_) {
            if (entry.events & bit) matching.push_back(entry.action);
        }
        for (Action& action : matching) action(this, bit);
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

ControlState Control::getState() const {
    // Disabled wins over highlighted, and highlighted over selected.
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

bool Control::isTouchInside(const Touch& touch) const {
    Vec2 location = touch.getLocation();
    if (Node* parent = getParent()) location = parent->convertToNodeSpace(location);
    return boundingBox().containsPoint(location);
}

bool Control::hasVisibleParents() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace engine
