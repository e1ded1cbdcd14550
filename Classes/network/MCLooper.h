#pragma once

#include <deque>
#include <mutex>

struct MCMessage;
class MCHandler;
class MCWakeup;

// A first-in first-out list of messages between two threads, guarded by its own mutex, which
// is held only for one append or one removal. A looper given a wake-up signals it after every
// append, so that a thread waiting on it takes the message at once.
//
// Safe to call from any thread.
class MCLooper {
public:
    explicit MCLooper(MCWakeup* wakeup = nullptr) : wakeup_(wakeup) {}
    ~MCLooper();  // frees every message still queued
    MCLooper(const MCLooper&) = delete;
    MCLooper& operator=(const MCLooper&) = delete;

    // Appends the message, which belongs to the looper from then on.
    void pushMessage(MCMessage* message);
    // Takes the oldest message out (the caller owns it), or null when there is none.
    MCMessage* popMessage();
    // Pops at most one message, has the handler handle it and frees it. Returns the handler's
    // result, 0 when the list was empty.
    int excute(MCHandler* handler);

    bool isEmpty();
    size_t size();

private:
    MCWakeup* wakeup_;
    std::mutex mutex_;
    std::deque<MCMessage*> messages_;
};
