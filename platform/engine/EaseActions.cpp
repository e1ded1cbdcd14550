/*
 * Wraps another action and bends its progress: the ease takes the inner action's duration, passes
 * start and stop on to it, and feeds it ease(t) in place of t. Each create() refuses a null action
 * first, because the constructor reads the duration at once.
 */
#include "platform/engine/EaseActions.h"

#include <cmath>

#include "platform/base/Log.h"

namespace engine {

namespace {

bool present(FiniteTimeAction* inner) {
    if (!inner) platform::log("ActionEase: a null action to ease: nothing made");
    return inner != nullptr;
}

}  // namespace

ActionEase::ActionEase(FiniteTimeAction* inner)
    : ActionInterval(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is passed as exactly 1, so rounding in a curve cannot leave the inner action short.
    inner_->update(t >= 1 ? 1 : ease(t));
}

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    if (!present(action)) return nullptr;
    return autoreleased(new EaseIn(action, rate));
}

float EaseIn::ease(float t) const {
    // With rate 2, half the time gives a quarter of the way.
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    if (!present(action)) return nullptr;
    return autoreleased(new EaseOut(action, rate));
}

float EaseOut::ease(float t) const {
    // With rate 2, a quarter of the time gives half the way.
    return std::pow(t, 1 / rate_);
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
    if (!present(action)) return nullptr;
    return autoreleased(new EaseBackOut(action));
}

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    // The curve starts at 0 and ends at 1 but goes above 1 between: t = 0.5 gives about 1.088, so
    // the inner action must cope with progress past 1.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

}  // namespace engine
