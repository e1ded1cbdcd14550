#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace sim {

// One-shot delayed actions on a virtual clock, as the table scene schedules them on the
// engine: each action runs when its time comes, and the wall-clock seam (platform::Clock,
// fixed) is moved to that time first, so everything seeded from the clock follows the run.
// Actions due at the same time run in the order they were scheduled.
class EventQueue {
public:
    using Action = std::function<void()>;

    void Schedule(double delaySeconds, Action action);
    // Runs the next action; false when none is left.
    bool RunNext();
    bool Empty() const { return m_events.empty(); }
    void Clear();
    double Now() const { return m_now; }

private:
    struct Event {
        double time;
        uint64_t order;
        Action action;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const {
            return a.time != b.time ? a.time > b.time : a.order > b.order;
        }
    };

    std::priority_queue<Event, std::vector<Event>, Later> m_events;
    double m_now = 0;
    uint64_t m_order = 0;
};

}  // namespace sim
