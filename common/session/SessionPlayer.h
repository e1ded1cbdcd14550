#pragma once

#include <string>

// The logged-on user as the session reads it from the hall core: the hall's player wrapper
// (`IPlayer`) implements it. Plain reads of the hall's record, no failure.
class SessionPlayer {
public:
    virtual int getUserId() = 0;
    virtual int getUserType() = 0;  // flag bits; the hall always sets bit 11 (0x800)
    virtual int getStatus() = 0;
    virtual int getTableNo() = 0;
    virtual int getChairNo() = 0;
    virtual int getNickSex() = 0;
    virtual int getPortrait() = 0;
    virtual int getNetSpeed() = 0;
    virtual int getClothingId() = 0;
    virtual int getDeposit() = 0;
    virtual int getPlayerLevel() = 0;
    virtual int getScore() = 0;
    virtual int getBreakOff() = 0;
    virtual int getWin() = 0;
    virtual int getLoss() = 0;
    virtual int getStandOff() = 0;
    virtual int getBout() = 0;
    virtual int getTimeCost() = 0;          // seconds
    virtual std::string getUserName() = 0;  // GBK, up to 32 bytes
    virtual std::string getNickName() = 0;  // GBK, up to 16 bytes

protected:
    ~SessionPlayer() = default;  // owned by the hall
};
