#pragma once

#include <string>

#include "common/session/Installable.h"

class SessionPlayer;

// What the session reads of the hall's core facade (`ICore`): the logged-on user, the table
// and chair the core holds for the user, the room token and the last password. The hall
// installs its core at start-up; until then `shared()` is null and the session answers its
// defaults (the desktop host without a hall, tests that install a fake).
//
// Main thread only.
class SessionCore : public Installable<SessionCore> {
public:
    virtual int getUserId() = 0;  // 0 before login
    virtual int getNickSex() = 0;
    virtual int getTableNo() = 0;
    virtual int getChairNo() = 0;
    virtual void setTableNo(int table) = 0;
    virtual void setChairNo(int chair) = 0;
    virtual int getRoomTokenID() = 0;
    virtual std::string getLastPwd() = 0;  // never logged
    // The logged-on user; never null, valid until the end of the frame.
    virtual SessionPlayer* getCurPlayer() = 0;

protected:
    ~SessionCore() = default;  // owned by the hall
};
