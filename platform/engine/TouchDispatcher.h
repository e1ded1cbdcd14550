#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Touch.h"

namespace engine {

// Targeted touch dispatch. Handlers are asked in the order of their priority, lower numbers
// first; among equal priorities the one registered last is asked first (it is usually on top).
// When a touch begins, each handler is asked in turn until a swallowing handler claims it;
// its moves, end and cancellation go to the handlers that claimed it, in the same order, and
// stop at a swallowing one.
// While a touch is dispatched handlers may be added (asked from the next touch event on),
// removed (never asked again, not even by the event under way) and given a new priority (the
// order changes after the event).
// The host feeds the screen's touches in through the four input calls; tests call them too.
// A handler is not owned: it must be removed before it is destroyed.
//
// Main thread only.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    void setPriority(TouchHandler* handler, int priority);
    bool hasHandler(const TouchHandler* handler) const;
    // The handler's priority, or 0 when it is not registered.
    int getPriority(const TouchHandler* handler) const;

    // Input, in design points. An id names one finger from its beginning to its end.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch in progress (the host, on going to the background).
    void cancelAllTouches();

    // Tests: no handlers, no touches.
    void reset();

private:
    struct Entry;
    enum class Phase { Moved, Ended, Cancelled };
    Entry* find(const TouchHandler* handler) const;
    void dispatchBegan(const Touch& touch);
    void dispatchClaimed(const Touch& touch, Phase phase);
    void endDispatch();
    void sort();

    std::vector<std::unique_ptr<Entry>> entries_;  // in the order they are asked
    std::vector<std::unique_ptr<Entry>> added_;    // registered during a dispatch
    std::map<int, Touch> touches_;
    uint64_t registrations_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
