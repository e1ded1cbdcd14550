/*
 * Calls the back-key handlers in the order they were added, while letting them add or remove
 * handlers from inside the call. Removal only marks an entry; purge() erases the marked ones once
 * depth_ is back to 0, so the indexes a running dispatch uses stay valid.
 */
#include "platform/engine/BackKeyDispatcher.h"

#include <algorithm>

#include "platform/engine/Ref.h"

namespace engine {

BackKeyDispatcher& BackKeyDispatcher::shared() {
    static BackKeyDispatcher dispatcher;
    return dispatcher;
}

void BackKeyDispatcher::addHandler(BackKeyHandler* handler) {
    // A handler removed and added again during a dispatch gets a new entry at the end, since its
    // marked one no longer counts.
    if (handler && !hasHandler(handler)) entries_.push_back({handler, false});
}

void BackKeyDispatcher::removeHandler(BackKeyHandler* handler) {
    for (Entry& entry : entries_) {
        if (entry.handler == handler) entry.removed = true;
    }
    if (depth_ == 0) purge();
}

bool BackKeyDispatcher::hasHandler(const BackKeyHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(), [handler](const Entry& entry) {
        return entry.handler == handler && !entry.removed;
    });
}

void BackKeyDispatcher::dispatchBackKey() {
    ++depth_;
    size_t count = entries_.size();  // handlers added by the key wait for the next one
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // A layer that closes itself on the key lives until its handler returns.
        BackKeyHandler* handler = entries_[i].handler;
        RefGuard alive(dynamic_cast<Ref*>(handler));
        handler->keyBackClicked();
    }
    // A handler may dispatch again from inside its call; only the outermost dispatch erases.
    if (--depth_ == 0) purge();
}

void BackKeyDispatcher::purge() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return entry.removed; }),
                   entries_.end());
}

void BackKeyDispatcher::reset() {
    for (Entry& entry : entries_) entry.removed = true;
    if (depth_ == 0) purge();
}

}  // namespace engine
