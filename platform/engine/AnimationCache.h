#pragma once

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/RefMap.h"

namespace engine {

// Animations kept under names, each held by one reference until removed.
//
// Main thread only.
class AnimationCache {
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name) {
        animations_.insert(name, animation);
    }
    Animation* animationByName(const std::string& name) const { return animations_.find(name); }
    void removeAnimationByName(const std::string& name) { animations_.erase(name); }
    // Tests: no animations.
    void reset() { animations_.clear(); }

private:
    AnimationCache() = default;

    RefMap<Animation> animations_;
};

}  // namespace engine
