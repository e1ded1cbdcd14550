#pragma once

#include <string>

namespace peers {

// One readable line for a message of the game protocol, with card names where it carries
// cards: "<- 221080 throw, session 7: 3H 3S" for what the client sent, "-> 221170 ..." for
// what the server sends.
std::string describeRequest(int id, int session, const std::string& payload);
std::string describeNotice(int id, int session, const std::string& payload, int msgType = 1);

}  // namespace peers
