/*
 * Routes each finger to the handlers that claimed it. touchBegan records the touch and asks the
 * handlers in order; the later calls look the id up in touches_ and reach claimers only, and an
 * unknown id is ignored. Handlers may call back into the dispatcher, so while depth_ is above zero
 * entries_ keeps its length and order: changes are flagged or parked in added_, and endDispatch
 * applies them when the outermost dispatch returns.
 */
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"

namespace engine {

// One registration. It lives on the heap, so a reference to it stays valid while a handler's call
// changes the lists around it.
struct TouchDispatcher::Entry {
    TouchHandler* handler;
    int priority;
    bool swallows;
    uint64_t registration;
    std::vector<int> claimed;  // ids of the touches this handler claimed
    bool removed = false;

    bool claims(int id) const {
        return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
    }
    void drop(int id) {
        claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
    }
};

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::Entry* TouchDispatcher::find(const TouchHandler* handler) const {
    // Entries still waiting in added_ count as registered, so they can be removed or given a new
    // priority at once. A removed entry does not count, so a handler can register again within the
    // event that removed it.
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& entry : *list) {
            if (entry->handler == handler && !entry->removed) return entry.get();
        }
    }
    return nullptr;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    assertMainThread("TouchDispatcher::addTargetedHandler()");
    if (!handler) return;
    if (find(handler)) {
        platform::log("TouchDispatcher::addTargetedHandler() registered already: ignored");
        return;
    }
    // The new entry has no claims, so a handler added in the middle of a touch hears nothing more
    // of that touch.
    auto entry = std::make_unique<Entry>(Entry{handler, priority, swallows, ++registrations_, {}});
    if (depth_ > 0) {
        added_.push_back(std::move(entry));
        dirty_ = true;
        return;
    }
    entries_.push_back(std::move(entry));
    sort();
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    Entry* entry = find(handler);
    if (!entry) return;
    // Its claims go with the entry: the handler gets no touchCancelled for touches it still held.
    entry->removed = true;
    dirty_ = true;
    if (depth_ == 0) endDispatch();
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    Entry* entry = find(handler);
    if (!entry || entry->priority == priority) return;
    // The registration number is kept, so among equals at the new priority the handler still ranks
    // by when it was added.
    entry->priority = priority;
    dirty_ = true;
    if (depth_ == 0) endDispatch();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return find(handler) != nullptr;
}

int TouchDispatcher::getPriority(const TouchHandler* handler) const {
    Entry* entry = find(handler);
    return entry ? entry->priority : 0;
}

void TouchDispatcher::sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        // Handlers A and B added in that order at priority 0, then C at -1, are asked as C, B, A.
        return a->registration > b->registration;
    });
}

void TouchDispatcher::endDispatch() {
    if (!dirty_) return;
    dirty_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& entry) { return entry->removed; }),
                   entries_.end());
    for (auto& entry : added_) {
        // A handler added and removed within the same dispatch never reaches entries_.
        if (!entry->removed) entries_.push_back(std::move(entry));
    }
    added_.clear();
    sort();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    assertMainThread("TouchDispatcher::touchBegan()");
    auto old = touches_.find(id);
    if (old != touches_.end()) touchCancelled(id, old->second.getLocation());  // its end was lost
    Touch touch(id, location);
    touches_[id] = touch;
    dispatchBegan(touch);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto at = touches_.find(id);
    if (at == touches_.end()) return;
    at->second.moveTo(location);
    // Handlers get a copy, because one of them may end or cancel touches and so erase the map's
    // element during the dispatch.
    Touch touch = at->second;
    dispatchClaimed(touch, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    auto at = touches_.find(id);
    if (at == touches_.end()) return;
    at->second.moveTo(location);
    Touch touch = at->second;
    // Erased before the handlers run, so a handler that calls cancelAllTouches does not cancel the
    // touch that is just ending.
    touches_.erase(at);
    dispatchClaimed(touch, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    auto at = touches_.find(id);
    if (at == touches_.end()) return;
    at->second.moveTo(location);
    Touch touch = at->second;
    touches_.erase(at);
    dispatchClaimed(touch, Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
    // Copied first, since touchCancelled erases from touches_ and would upset a loop over the map.
    // A touch that a handler finishes meanwhile is no longer found and is skipped.
    std::vector<Touch> touches;
    for (const auto& [id, touch] : touches_) touches.push_back(touch);
    for (const Touch& touch : touches) touchCancelled(touch.getId(), touch.getLocation());
}

void TouchDispatcher::dispatchBegan(const Touch& touch) {
    ++depth_;
    size_t count = entries_.size();  // entries stay put until the dispatch ends
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed) continue;
        // A handler that is an engine object (a layer) lives until its call returns, even
        // when it closes itself from inside it.
        RefGuard alive(dynamic_cast<Ref*>(entry.handler));
        if (!entry.handler->touchBegan(touch)) continue;
        // A handler that removed itself during the call neither claims nor swallows, even if it
        // returned true; the next one is still asked.
        if (entry.removed) continue;
        entry.claimed.push_back(touch.getId());
        if (entry.swallows) break;
    }
    if (--depth_ == 0) endDispatch();
}

void TouchDispatcher::dispatchClaimed(const Touch& touch, Phase phase) {
    ++depth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed || !entry.claims(touch.getId())) continue;
        // Every claimer hears the rest of its touch: swallowing decided who could claim it
        // when it began, and a priority changed since must not cut a claimer off its end.
        if (phase != Phase::Moved) entry.drop(touch.getId());
        RefGuard alive(dynamic_cast<Ref*>(entry.handler));
        switch (phase) {
            case Phase::Moved:
                entry.handler->touchMoved(touch);
                break;
            case Phase::Ended:
                entry.handler->touchEnded(touch);
                break;
            case Phase::Cancelled:
                entry.handler->touchCancelled(touch);
                break;
        }
    }
    if (--depth_ == 0) endDispatch();
}

void TouchDispatcher::reset() {
    touches_.clear();
    // Flagged rather than cleared, because a dispatch under way may still be walking entries_.
    for (auto& entry : entries_) entry->removed = true;
    for (auto& entry : added_) entry->removed = true;
    dirty_ = true;
    if (depth_ == 0) endDispatch();
}

}  // namespace engine
