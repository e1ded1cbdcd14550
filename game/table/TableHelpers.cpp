/*
 * Small free functions that put off a node's deletion, build frame animations on first use, and
 * turn dates or the clock into numbers.
 */
#include "game/table/TableHelpers.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Node.h"

void removeAtFrameEnd(engine::Node* node) {
    if (!node || !node->getParent()) return;
    // The extra reference passes to the autorelease pool, so when the parent lets go below, the
    // node still outlives the current call.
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

long localMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0: March 2015 goes in as 115 and 2.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return static_cast<long>(std::mktime(&when));
}

long reseededRandom() {
    // The seed is in whole seconds, so calls within one second give the same number.
    srand48(static_cast<long>(platform::Clock::time()));
    return lrand48();
}
