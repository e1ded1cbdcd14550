/*
 * Loads animations by file name and puts a pause where one is missing.
 */
#include "game/offline/scene/SceneAnimations.h"

#include <set>
#include <string>

#include "game/framework/AnimationFiles.h"
#include "platform/engine/Animation.h"
#include "platform/engine/IntervalActions.h"

namespace SceneAnimations {

namespace {
constexpr float kMissingPause = 0.3f;
}  // namespace

engine::Animation* animationOf(const char* file) {
    static std::set<std::string> missing;
    // Null is answered first, because a std::string cannot be built from it. The set is static, so
    // misses are remembered across tables.
    if (!file || missing.count(file)) return nullptr;
    engine::Animation* animation = AnimationFiles::load(file);
    if (!animation) missing.insert(file);
    return animation;
}

engine::FiniteTimeAction* playOnce(const char* file) {
    if (engine::Animation* animation = animationOf(file)) return engine::Animate::create(animation);
    // A sequence built around this still gets an action to run.
    return engine::DelayTime::create(kMissingPause);
}

}  // namespace SceneAnimations
