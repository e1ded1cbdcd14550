/*
 * Turns frame times into the fraction that update() receives, for actions with a length and for
 * instant ones.
 */
#include "platform/engine/Action.h"

#include <algorithm>

#include "platform/engine/FrameTime.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float duration = getDuration();
    float t = duration > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration)) : 1.0f;
    // isDone() uses the same test, so an action that ends by stepping has shown exactly 1.
    if (reachedEnd(elapsed_, duration)) t = 1;
    update(t);
}

bool ActionInterval::isDone() const {
    return reachedEnd(elapsed_, getDuration());
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so that if the action is started again from inside it, the reset of
    // done_ stands.
    done_ = true;
    update(1);
}

}  // namespace engine
