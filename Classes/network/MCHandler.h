#pragma once

#include <cstdint>

class MCLooper;
struct MCMessage;

// Something that handles the messages of one looper.
class MCHandler {
public:
    explicit MCHandler(MCLooper* looper = nullptr) : looper_(looper) {}
    virtual ~MCHandler() = default;

    // Runs on the thread that drains the looper. The message is freed by the looper afterwards.
    virtual int32_t handleMessage(MCMessage* message);

    // Safe to call from any thread: targets the message at this handler and appends it to the
    // handler's looper, which owns it from then on. Returns 0.
    int32_t sendMessage(MCMessage* message);

protected:
    MCLooper* looper_;
};
