#pragma once

class Clock;

// What the turn clock calls on the table layer that starts it. The climbing-game layer
// implements it; its time-out and per-second callbacks are its own member functions taking
// the clock (Clock::start takes them as `void (Layer::*)(Clock*)`).
class ClockTarget {
public:
    using Callback = void (ClockTarget::*)(Clock*);

    // The clock ran out (after the time-out callback).
    virtual void handleClockStop() = 0;
    // Sends a game message of `length` bytes to the game server; a non-zero flag sends nothing.
    virtual void REQ_SendMsgToServer(int id, int length, const void* data, int flag) = 0;

protected:
    ~ClockTarget() = default;
};
