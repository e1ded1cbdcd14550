/*
 * Counts the references to an object, which deletes itself when release() drops the last one.
 */
#include "platform/engine/Ref.h"

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++references_;
}

void Ref::release() {
    if (references_ == 0) {
        platform::log("Ref::release() on an object without references (released twice?)");
        std::abort();
    }
    // The object may be gone after this, so no member may be touched.
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

}  // namespace engine
