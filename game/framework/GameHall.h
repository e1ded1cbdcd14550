#pragma once

#include "common/session/Installable.h"
#include "game/framework/GameRecords.h"

// What the table reads and asks of the hall core (`HallInterface`, `HallCore`): the room
// server's goodbye, the version policy, the updater's leftovers, the way back to the login
// with a version mismatch, the hall's flag word, and the ways back to the lobby and the login. The
// hall installs its object at start-up; until then `shared()` is null and the table asks nothing (a
// build must match: see needCheckBuildNO).
//
// Main thread only.
class GameHall : public Installable<GameHall> {
public:
    static constexpr unsigned kFlagGameInfoKnown = 0x10;  // the user's game information is known

    // Tells the room server that this client is finished with the room (when it is entered).
    virtual void getFinished() = 0;
    // True when a client build lower than the server's counts as a version mismatch too.
    virtual bool needCheckBuildNO() = 0;
    // Removes leftover files of the application updater.
    virtual void cleanupDownloadPath() = 0;
    // Shows the login with the version handling, which offers the update.
    virtual void startLoginSceneWithVersion(const _tagINTERNAL_VERSION& version) = 0;
    // Clears these bits of the hall core's flag word.
    virtual void clearFlags(unsigned bits) = 0;
    // Leaves the table for the lobby's room list.
    virtual void startRoomScene() = 0;
    // Leaves the table for the login.
    virtual void startLoginScene() = 0;

protected:
    ~GameHall() = default;  // owned by the hall
};
