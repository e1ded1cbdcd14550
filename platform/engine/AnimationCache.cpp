/*
 * Builds the one shared cache on the first call to shared().
 */
#include "platform/engine/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

}  // namespace engine
