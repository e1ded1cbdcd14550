#pragma once

#include <map>
#include <string>

#include "platform/engine/Animation.h"

namespace engine {

// Animations kept under names, each held by one reference until removed.
//
// Main thread only.
class AnimationCache {
public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    // Tests: no animations.
    void reset();

    ~AnimationCache() { reset(); }

private:
    AnimationCache() = default;

    std::map<std::string, Animation*> animations_;
};

}  // namespace engine
