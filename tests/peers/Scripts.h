#pragma once

#include "tests/peers/Peer.h"

namespace peers {

// Answers every message with a frame of the same type, request id, session and payload.
Script echoScript();

}  // namespace peers
