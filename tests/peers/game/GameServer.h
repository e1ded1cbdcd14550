#pragma once

#include <memory>
#include <string>

#include "tests/peers/Peer.h"

namespace peers {

struct GameServerOptions {
    bool bieLiu = false;
    double seatTimeout = -1;  // negative: chair 0 waits for the client for ever
    bool verbose = false;     // every message and every step of the hand on standard output
    int box = 0;              // the client's safe-box deposit
    bool boxPassword = false; // taking out of the box needs the password (a random key)
    // The enter information of a waiting table: the kick-off seconds (byte 1,080 with fewer
    // than four others ready, byte 1,084 with all four) and how many of chairs 1.. are ready.
    int kickOff = 0;
    int kickOffAllReady = 0;
    int readyOthers = 0;
    // Closes the client's connection after this message of the first hand (both directions
    // counted from the start request to the result; 0: never), then serves the client that
    // comes back: the enter of a running hand answers with the table image.
    int cutAfter = 0;
};

// The stand-in game server's conversation: one table, the client at chair 0 and four
// computer players dealt and judged by the offline referee. Replies are id 10 with the
// request's session, refusals message type 2 with 10100 as id, notices session 0; a short or
// unknown request is logged, and refused when the client waits for it. The safe box and
// relief money are PeerSafeBox's.
//
// It must run in a process of its own: the referee, the 48-bit generator and the clock seam
// are process-wide.
Script gameServerScript(const GameServerOptions& options);

}  // namespace peers
