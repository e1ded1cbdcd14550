#pragma once

#include <functional>

#include "platform/engine/Node.h"

namespace engine {

// An item of a menu: it can show as selected (pressed) or not, be enabled or not, and be
// activated, which runs its call-back (only while enabled).
//
// Main thread only.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // A call-back that runs a member function of the target: MenuItem::bind(this, &Hall::onBack).
    template <class T>
    static Callback bind(T* target, void (T::*method)(Ref*)) {
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its parent's coordinates.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
