#pragma once

#include <string>

// The room the user is in, as the session reads it from the hall core: the hall's room
// wrapper (`IRoom`) implements it. Plain reads of the hall's room record, no failure.
class SessionRoom {
public:
    virtual int getRoomId() = 0;
    virtual int getOptions() = 0;
    virtual int getConfigs() = 0;
    virtual int getGameOptions() = 0;
    virtual int getGameParam() = 0;
    virtual int getGameData() = 0;
    virtual int getAreaId() = 0;
    virtual int getMinDeposit() = 0;
    virtual int getMaxDeposit() = 0;
    virtual std::string getRoomName() = 0;
    virtual std::string getExeName() = 0;

protected:
    ~SessionRoom() = default;  // owned by the hall
};
