#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

// The per-frame scheduler. Two kinds of entry, both keyed by a target (any object: nodes,
// connection pumps, the HTTP client):
//  - an update runs once every frame, ordered by priority (lower first, ties in the order they
//    were scheduled), with the frame's dt;
//  - a timer (target + key) runs after `delay` seconds (or after `interval` when the delay is
//    0), then every `interval` seconds (0: every frame), `1 + repeat` times in all
//    (`kRepeatForever` for ever). Its callback gets the seconds since it last ran. A timer runs
//    at most once a frame; time counts from the moment it is scheduled, so a timer scheduled
//    during a frame starts counting with the next one.
// Scheduling a key that is already scheduled for its target changes only its interval and
// callback: time already elapsed, the repeat count and the delay stay, so a pulse scheduled
// again keeps its phase. To start over, unschedule first. The exception is a timer scheduled
// again from its own callback: its run is over, so it starts afresh with the new interval,
// repeat count and delay (a one-shot retry re-arms itself that way).
// Callbacks may schedule and unschedule anything, themselves included; an entry unscheduled
// during a frame never runs again, one scheduled during a frame first runs in the next.
// Updates run before timers. A paused target keeps its entries but they do not run.
// Targets are not owned: one that goes away unschedules itself first (nodes do, and
// `unscheduleAll` is the one call for it).
//
// Main thread only.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // The update priority of the platform's per-frame pumps (the HTTP client's deliveries, the
    // network connections): before every update of the scene.
    static constexpr int kPlatformPriority = INT_MIN / 2;
    using Callback = std::function<void(float dt)>;

    static Scheduler& shared();

    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay) {
        schedule(target, key, std::move(callback), 0, 0, delay);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    void scheduleUpdate(const void* target, Callback callback, int priority = 0);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes the target's update and all its timers, and forgets its paused state.
    void unscheduleAll(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: updates, then timers. The director calls it with the frame's dt.
    void update(float dt);
    // The number of the frame being run (or last run); the director advances it as a frame begins.
    uint64_t frame() const { return frame_; }
    void beginFrame() { ++frame_; }

    size_t timerCount() const { return index_.size(); }

    // Tests: forgets every entry and paused target (also while a frame runs).
    void reset();

private:
    struct Timer;
    struct Update;
    void runUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer& timer, float dt);
    void purge();

    std::vector<std::unique_ptr<Update>> updates_;  // by priority
    std::vector<std::unique_ptr<Update>> newUpdates_;
    std::unordered_map<const void*, Update*> updateIndex_;
    std::vector<std::unique_ptr<Timer>> timers_;  // in the order scheduled
    using Key = std::pair<const void*, std::string>;
    struct KeyOrder {  // by target (std::less orders any pointers), then by key
        bool operator()(const Key& a, const Key& b) const {
            if (a.first != b.first) return std::less<const void*>()(a.first, b.first);
            return a.second < b.second;
        }
    };
    std::map<Key, Timer*, KeyOrder> index_;
    std::unordered_map<const void*, int> timersPerTarget_;
    std::unordered_set<const void*> paused_;
    Update* runningUpdate_ = nullptr;
    uint64_t frame_ = 0;
    bool running_ = false;
    bool dirty_ = false;
};

// A key naming a member function, for schedules that take one (see Node::schedule).
template <class T>
std::string selectorKey(void (T::*method)(float)) {
    std::string key(typeid(T).name());
    key.push_back(':');
    char bytes[sizeof(method)];
    std::memcpy(bytes, &method, sizeof(method));
    key.append(bytes, sizeof(bytes));
    return key;
}

}  // namespace engine
