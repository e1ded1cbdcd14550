#pragma once

#include <string>

// What the hall core asks of the game's configuration. The getCustom operations return 0
// when the configuration does not override that value, leaving their argument unchanged.
class BaseGameConfig {
public:
    virtual int getCustomRoomIp(std::string& ip) = 0;
    virtual int getCustomRoomPort(std::string& port) = 0;
    virtual int getCustomGameIp(std::string& ip) = 0;
    virtual int getCustomGamePort(std::string& port) = 0;
    virtual int getCustomAreaId(int& areaId) = 0;
    virtual int getCustomHallIp(std::string& ip) = 0;
    virtual int getCustomHallPort(std::string& port) = 0;
    virtual int getCustomAgentGroup(int& group) = 0;
    virtual int getGameVersion(int& major, int& minor, int& build) = 0;
    virtual int getHallVersion(int& major, int& minor, int& build) = 0;
    virtual int getGameId() = 0;
    virtual const char* getAppName() = 0;
    virtual const char* getAppClientId() = 0;

protected:
    ~BaseGameConfig() = default;  // never deleted through this interface
};
