#pragma once

// A descriptor that one thread makes readable to cut another's wait short: the worker watches
// it beside its sockets, and the worker's queue signals it on every push.
//
// signal() is safe from any thread; wait() and clear() belong to the waiting thread. Where no
// descriptor could be made, signal() does nothing and waits run to their time-out.
class MCWakeup {
public:
    MCWakeup();
    ~MCWakeup();
    MCWakeup(const MCWakeup&) = delete;
    MCWakeup& operator=(const MCWakeup&) = delete;

    // The descriptor to watch for reading, or -1.
    int descriptor() const { return descriptor_; }
    void signal();
    // Takes back every signal given so far.
    void clear();
    // Waits for a signal at most `milliseconds`, then clears.
    void wait(int milliseconds);

private:
    int descriptor_;
};
