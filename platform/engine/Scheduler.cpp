/*
 * Runs updates and timers once a frame and lets their callbacks change the schedule meanwhile. The
 * vectors own the entries, while the two index maps point at the live ones. Removing an entry
 * marks it dead and drops it from its index; purge() frees it, at once when idle but only after
 * the frame while running_ is set, because the loops still hold references. New updates wait in
 * newUpdates_ until purge() sorts them in, whereas new timers are appended directly.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/FrameTime.h"
#include "platform/engine/MainThread.h"

namespace engine {

// `runs` counts finished runs, but holds UINT_MAX while the callback executes. `scheduledIn` is
// the frame in which the timer was scheduled, and `rearmed` says its own callback scheduled it
// again.
struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned runs = 0;
    double elapsed = 0;
    bool useDelay = false;
    uint64_t scheduledIn = 0;
    bool dead = false;
    bool rearmed = false;
    bool replaced = false;
    Callback replacement;  // set while the callback runs; takes its place afterwards
};

struct Scheduler::Update {
    const void* target = nullptr;
    Callback callback;
    int priority = 0;
    bool dead = false;
    bool replaced = false;
    Callback replacement;
};

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay) {
    assertMainThread("Scheduler::schedule()");
    interval = std::max(interval, 0.0f);
    auto found = index_.find({target, key});
    if (found != index_.end()) {
        Timer& timer = *found->second;
        timer.interval = interval;
        bool firing = timer.runs == UINT_MAX;
        if (firing) {
            // Assigning to a std::function that is executing would destroy the closure under its
            // own feet, so the new callback is parked until fire() gets control back.
            timer.replacement = std::move(callback);
            timer.replaced = true;
        } else {
            timer.callback = std::move(callback);
        }
        if (!timer.rearmed && firing) {
            // Scheduled again from its own callback: its run is over, so it starts afresh.
            timer.rearmed = true;
            timer.repeat = repeat;
            timer.delay = delay;
            timer.useDelay = delay > 0;
            timer.elapsed = 0;
            timer.scheduledIn = frame_;
        }
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->useDelay = delay > 0;
    timer->scheduledIn = frame_;
    // The raw pointer stays valid when timers_ grows, since only the unique_ptrs move and not the
    // Timer.
    index_[{target, key}] = timer.get();
    ++timersPerTarget_[target];
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    auto found = index_.find({target, key});
    if (found == index_.end()) return;
    found->second->dead = true;
    index_.erase(found);
    if (--timersPerTarget_[target] == 0) timersPerTarget_.erase(target);
    dirty_ = true;
    if (!running_) purge();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return index_.count({target, key}) != 0;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, int priority) {
    assertMainThread("Scheduler::scheduleUpdate()");
    auto found = updateIndex_.find(target);
    if (found != updateIndex_.end()) {
        Update& update = *found->second;
        if (update.priority == priority) {
            // The same priority means the same place in the order, so the entry is kept. Only the
            // update now running needs its new callback parked.
            if (&update == runningUpdate_) {
                update.replacement = std::move(callback);
                update.replaced = true;
            } else {
                update.callback = std::move(callback);
            }
            return;
        }
        // A new priority needs another place in updates_, so the old entry dies and a fresh one is
        // queued.
        unscheduleUpdate(target);
    }
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    updateIndex_[target] = update.get();
    // Inserting into the sorted updates_ during a frame would shift entries under the loop in
    // runUpdates().
    newUpdates_.push_back(std::move(update));
    dirty_ = true;
    if (!running_) purge();
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto found = updateIndex_.find(target);
    if (found == updateIndex_.end()) return;
    found->second->dead = true;
    updateIndex_.erase(found);
    dirty_ = true;
    if (!running_) purge();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return updateIndex_.count(target) != 0;
}

void Scheduler::unscheduleAll(const void* target) {
    unscheduleUpdate(target);
    paused_.erase(target);
    // The per-target count spares a search of the index for targets without timers.
    if (timersPerTarget_.erase(target) == 0) return;
    // The index orders by target first, so one target's timers lie side by side and the loop ends
    // at the next target.
    for (auto it = index_.lower_bound({target, std::string()});
         it != index_.end() && it->first.first == target;) {
        it->second->dead = true;
        it = index_.erase(it);
    }
    dirty_ = true;
    if (!running_) purge();
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
    assertMainThread("Scheduler::update()");
    running_ = true;
    runUpdates(dt);
    runTimers(dt);
    running_ = false;
    if (dirty_) purge();
}

void Scheduler::runUpdates(float dt) {
    // updates_ neither grows nor shrinks while running_ is set. Dead and paused are checked just
    // before each call, so an earlier callback can still stop a later update in this frame.
    size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Update& update = *updates_[i];
        if (update.dead || (!paused_.empty() && paused_.count(update.target))) continue;
        runningUpdate_ = &update;
        update.callback(dt);
        runningUpdate_ = nullptr;
        if (update.replaced) {
            update.replaced = false;
            update.callback = std::move(update.replacement);
        }
    }
}

void Scheduler::runTimers(float dt) {
    // Callbacks may append timers; the count taken here leaves those out.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        // Timers scheduled by this frame's updates are within the count, so the frame number is
        // what holds them back until the next frame.
        if (timer.dead || timer.scheduledIn == frame_) continue;
        if (!paused_.empty() && paused_.count(timer.target)) continue;
        timer.elapsed += dt;
        double due = timer.useDelay ? timer.delay : timer.interval;
        if (!reachedEnd(timer.elapsed, due)) continue;
        fire(timer, static_cast<float>(timer.elapsed));
        // After its callback a dead timer must not reach the unschedule() below, which would
        // remove a new timer put under the same key. A rearmed one already has its elapsed time
        // and delay set afresh.
        if (timer.dead || timer.rearmed) {
            timer.rearmed = false;
            continue;
        }
        timer.useDelay = false;
        // The overshoot is carried over to keep the pace, but missed runs are not made up. With an
        // interval of 0.5, firing at 0.6 carries 0.1; firing at 1.2 leaves 0.7, a whole interval
        // or more, and restarts from 0.
        timer.elapsed -= due;
        if (reachedEnd(timer.elapsed, timer.interval)) timer.elapsed = 0;
        // A repeat of 0 ends after the first run (1 > 0), a repeat of 2 after the third (3 > 2).
        if (timer.repeat != kRepeatForever && timer.runs > timer.repeat) {
            unschedule(timer.target, timer.key);
        }
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    unsigned runs = timer.runs;
    timer.runs = UINT_MAX;  // marks the timer as running its callback (see schedule)
    timer.callback(dt);
    // A rearmed timer counts its runs from zero again, so it gets its full new repeat count.
    timer.runs = timer.rearmed ? 0 : runs + 1;
    if (timer.replaced) {
        timer.replaced = false;
        timer.callback = std::move(timer.replacement);
    }
}

void Scheduler::purge() {
    dirty_ = false;
    auto dead = [](const auto& entry) { return entry->dead; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    for (auto& update : newUpdates_) {
        if (update->dead) continue;
        // upper_bound lands behind equal priorities, which keeps ties in scheduling order: a new 0
        // joining 0, 0, 5 goes just before the 5.
        auto at = std::upper_bound(
            updates_.begin(), updates_.end(), update->priority,
            [](int priority, const std::unique_ptr<Update>& u) { return priority < u->priority; });
        updates_.insert(at, std::move(update));
    }
    newUpdates_.clear();
}

void Scheduler::reset() {
    for (auto& timer : timers_) timer->dead = true;
    for (auto& update : updates_) update->dead = true;
    for (auto& update : newUpdates_) update->dead = true;
    index_.clear();
    timersPerTarget_.clear();
    updateIndex_.clear();
    paused_.clear();
    frame_ = 0;
    if (!running_) purge();
    // During a frame the dead entries are still in place, so dirty_ stays set and update() purges
    // them at its end.
    dirty_ = running_;
}

}  // namespace engine
