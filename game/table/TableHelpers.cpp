#include "game/table/TableHelpers.h"

#include <cstdlib>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Node.h"

void removeAtFrameEnd(engine::Node* node) {
    if (!node || !node->getParent()) return;
    node->retain();
    node->autorelease();
    node->removeFromParent();
}

engine::Animation* frameAnimation(const std::string& name, const std::string& stem, int frames,
                                  float secondsPerFrame) {
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    if (engine::Animation* known = cache.animationByName(name)) return known;
    std::vector<std::string> names;
    for (int i = 0; i < frames; ++i) names.push_back(stem + std::to_string(i) + ".png");
    cache.addAnimation(engine::Animation::create(names, secondsPerFrame), name);
    return cache.animationByName(name);
}

long reseededRandom() {
    srand48(static_cast<long>(platform::Clock::time()));
    return lrand48();
}
