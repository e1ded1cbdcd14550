#pragma once

#include <string>

namespace peers {

// One frame as a peer decoded it.
struct PeerMessage {
    int msgType = 1;
    int requestId = 0;
    int session = 0;
    bool needEcho = false;
    bool hasPayload = false;
    std::string payload;
    int conversation = 0;  // which accepted client sent it (1, 2, ... in accept order)
};

}  // namespace peers
