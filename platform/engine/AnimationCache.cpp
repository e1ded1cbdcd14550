#include "platform/engine/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    animation->retain();
    removeAnimationByName(name);
    animations_.emplace(name, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto found = animations_.find(name);
    if (found == animations_.end()) return;
    Animation* animation = found->second;
    animations_.erase(found);
    animation->release();
}

void AnimationCache::reset() {
    std::map<std::string, Animation*> animations;
    animations.swap(animations_);
    for (auto& entry : animations) entry.second->release();
}

}  // namespace engine
