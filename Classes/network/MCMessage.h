#pragma once

#include <cstdint>

class MCHandler;

// One message between the main thread and the network worker. The sender allocates it; once
// pushed it belongs to the looper, and the looper that executes it frees it. A new message is
// all zero. The objects it points to are not owned by it: each message type says who frees them.
struct MCMessage {
    int32_t type = 0;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    void* obj1 = nullptr;
    void* obj2 = nullptr;
    MCHandler* target = nullptr;
};
