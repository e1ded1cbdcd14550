/*
 * Collects references that are owed a release and gives them up in drain(), one release() for each
 * add().
 */
#include "platform/engine/AutoreleasePool.h"

#include <algorithm>

#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    assertMainThread("AutoreleasePool::add()");
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Swapped out first, because a release may add to objects_ and upset a loop over it; the
        // outer loop then takes the newcomers.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

size_t AutoreleasePool::countOf(const Ref* object) const {
    return static_cast<size_t>(std::count(objects_.begin(), objects_.end(), object));
}

}  // namespace engine
