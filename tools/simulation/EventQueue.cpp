/*
 * Runs delayed actions in time order, moving virtual time forward to each one.
 */
#include "tools/simulation/EventQueue.h"

#include "platform/base/Clock.h"

namespace sim {

void EventQueue::Schedule(double delaySeconds, Action action) {
    m_events.push(Event{m_now + delaySeconds, m_order++, std::move(action)});
}

bool EventQueue::RunNext() {
    if (m_events.empty()) return false;
    // The event is copied and popped before it runs, so its action may schedule more or clear the
    // queue.
    Event event = m_events.top();
    m_events.pop();
    if (event.time > m_now) {
        platform::Clock::advance(event.time - m_now);
        m_now = event.time;
    }
    event.action();
    return true;
}

void EventQueue::Clear() {
    m_events = {};
}

}  // namespace sim
