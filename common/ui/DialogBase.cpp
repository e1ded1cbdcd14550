/*
 * Ties the touch registration to the time on stage: onEnter() registers the dialog as a swallowing
 * handler and onExit() removes it, while touchBegan() claims whatever arrives.
 */
#include "common/ui/DialogBase.h"

#include "platform/engine/TouchDispatcher.h"

DialogBase::~DialogBase() = default;

bool DialogBase::initWithColor(engine::Color4B color) {
    return engine::LayerColor::initWithColor(color);
}

void DialogBase::onEnter() {
    engine::LayerColor::onEnter();
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    // A handler may already be registered by now, and the check prevents a second one.
    if (!touches.hasHandler(this)) touches.addTargetedHandler(this, getTouchPriority(), true);
}

void DialogBase::onExit() {
    engine::LayerColor::onExit();
    engine::TouchDispatcher::shared().removeHandler(this);
}

bool DialogBase::touchBegan(const engine::Touch&) {
    return true;
}

void DialogBase::touchMoved(const engine::Touch&) {}

void DialogBase::touchEnded(const engine::Touch&) {}

void DialogBase::touchCancelled(const engine::Touch&) {}
