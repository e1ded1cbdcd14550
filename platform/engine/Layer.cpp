/*
 * Ties a layer's place in the touch and back key dispatchers to its time on stage. The setters
 * store the wish in a flag and act on a dispatcher at once only when the layer is running or
 * registered. Otherwise onEnter applies the stored flags, and onExit withdraws the layer but keeps
 * the flags, so entering again restores the same handling.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    // Repeats the removal done in onExit, so that neither dispatcher keeps a pointer to a
    // destroyed layer.
    TouchDispatcher::shared().removeHandler(this);
    BackKeyDispatcher::shared().removeHandler(this);
}

bool Layer::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (backKeyEnabled_) BackKeyDispatcher::shared().addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    TouchDispatcher::shared().removeHandler(this);
    BackKeyDispatcher::shared().removeHandler(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    // The priority comes from the virtual getter, so a subclass that overrides it decides the
    // value used here.
    TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), swallowsTouches_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::shared().removeHandler(this);
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    // An unregistered layer needs no call, since the new priority is read when it registers.
    if (dispatcher.hasHandler(this)) dispatcher.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregister();
}

// Swallowing is passed only at registration, so a registered layer must leave and join again for a
// change to count.
void Layer::reregister() {
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    if (!dispatcher.hasHandler(this)) return;
    dispatcher.removeHandler(this);
    registerWithTouchDispatcher();
}

void Layer::setBackKeyEnabled(bool enabled) {
    if (backKeyEnabled_ == enabled) return;
    backKeyEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        BackKeyDispatcher::shared().addHandler(this);
    } else {
        BackKeyDispatcher::shared().removeHandler(this);
    }
}

}  // namespace engine
