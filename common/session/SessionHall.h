#pragma once

#include <string>

#include "common/session/Installable.h"

class SessionRoom;

// What the session reads of the hall core (`HallCore`): the current room, the game server's
// address and the membership refresh. The hall installs its hall core at start-up; until then
// `shared()` is null and the session answers as when no room is current.
//
// Main thread only.
class SessionHall : public Installable<SessionHall> {
public:
    // The room the user is in, null when none.
    virtual SessionRoom* getCurrentRoom() = 0;
    // The current room's game-server address, and its game port plus 20000 as decimal text.
    virtual std::string getGameIp() = 0;
    virtual std::string getGamePort() = 0;
    // Asks the hall to refresh the user's membership after a purchase.
    virtual void updateMemberInfo() = 0;

protected:
    ~SessionHall() = default;  // owned by the hall
};
