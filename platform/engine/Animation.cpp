/*
 * Shows an Animation's frames on a node as the interval advances. Animate holds a reference to its
 * Animation and, while it runs, the target seen as a FrameDisplay. update() turns progress into a
 * frame number and sets a name only when that number changes; stop() can put back the name read at
 * the start.
 */
#include "platform/engine/Animation.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Node.h"

namespace engine {

Animation* Animation::create(std::vector<std::string> frames, float delayPerUnit, unsigned loops) {
    return autoreleased(new Animation(std::move(frames), delayPerUnit, loops));
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    animation_->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        platform::log("Animate::create() a null animation: nothing made");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    display_ = dynamic_cast<FrameDisplay*>(target);
    original_ = display_ ? display_->getDisplayFrameName() : std::string();
    shown_ = 0;
}

void Animate::stop() {
    if (display_ && animation_->getRestoreOriginalFrame()) {
        display_->setDisplayFrameName(original_);
    }
    display_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    size_t total = frames.size() * animation_->getLoops();
    if (!display_ || total == 0) return;
    // With 4 frames, 1 loop and t 0.5 this is 2 + 1, the third frame; at t 1 the 5 is cut to 4.
    // The 1e-4 keeps a t rounded to just below a frame's start from showing the frame before.
    size_t due =
        std::min(total, static_cast<size_t>(std::clamp(t, 0.0f, 1.0f) * total + 1e-4f) + 1);
    if (due == shown_) return;
    shown_ = due;
    display_->setDisplayFrameName(frames[(due - 1) % frames.size()]);
}

}  // namespace engine
