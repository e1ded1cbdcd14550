/*
 * Keeps one list of observers in the order added and calls those of a name directly from the post.
 * Removal only marks an entry; compact() erases the marked ones once no post is running, which
 * postDepth_ counts because handlers may post again. Lookups skip marked entries, so a target
 * removed during a post can be added anew at once.
 */
#include "platform/engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::reset() {
    NotificationCenter& centre = shared();
    // Inside a post the list must not be cleared under the running handler. The marks stop further
    // calls, and the outermost post erases the entries.
    if (centre.postDepth_ > 0) {
        for (Observer& observer : centre.observers_) observer.removed = true;
        centre.hasRemoved_ = true;
        return;
    }
    centre.observers_.clear();
    centre.hasRemoved_ = false;
}

const NotificationCenter::Observer* NotificationCenter::find(const void* target,
                                                             const std::string& name) const {
    for (const Observer& observer : observers_) {
        if (observer.is(target, name)) return &observer;
    }
    return nullptr;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return find(target, name) != nullptr;
}

bool NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    // An empty handler would throw when called.
    if (!handler || find(target, name)) return false;
    observers_.push_back(Observer{target, name, std::move(handler)});
    return true;
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& observer : observers_) {
        if (observer.is(target, name)) {
            observer.removed = true;
            hasRemoved_ = true;
            compact();
            // compact() may have erased entries, so the loop cannot go on with its iterators; at
            // most one live entry matches anyway.
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(const void* target) {
    int count = 0;
    for (Observer& observer : observers_) {
        if (!observer.removed && observer.target == target) {
            observer.removed = true;
            ++count;
        }
    }
    if (count > 0) {
        hasRemoved_ = true;
        compact();
    }
    return count;
}

int NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added during the post sit beyond this end and wait for the next one. Nothing
    // is erased while a post runs, so the running handler stays where it is.
    const size_t end = observers_.size();
    int called = 0;
    ++postDepth_;
    for (size_t i = 0; i < end; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        ++called;
        observers_[i].handler(object);
    }
    --postDepth_;
    // Erases only when the outermost post ends: after a nested one postDepth_ is still at least 1.
    compact();
    return called;
}

void NotificationCenter::compact() {
    if (postDepth_ > 0 || !hasRemoved_) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const Observer& observer) { return observer.removed; }),
                     observers_.end());
    hasRemoved_ = false;
}

}  // namespace engine
