#pragma once

#include <string>

#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/session/SessionPlayer.h"
#include "common/session/SessionRoom.h"

// A hall for the session to read: the core's user, table and chair, the current room and the
// hall core's answers, all plain values a test sets. Installs itself while it lives.
namespace sessionfakes {

struct FakePlayer : SessionPlayer {
    int userId = 0, userType = 0x800, status = 0, tableNo = -1, chairNo = -1, nickSex = 0;
    int portrait = 0, netSpeed = 0, clothingId = 0, deposit = 0, playerLevel = 0, score = 0;
    int breakOff = 0, win = 0, loss = 0, standOff = 0, bout = 0, timeCost = 0;
    std::string userName, nickName;

    int getUserId() override { return userId; }
    int getUserType() override { return userType; }
    int getStatus() override { return status; }
    int getTableNo() override { return tableNo; }
    int getChairNo() override { return chairNo; }
    int getNickSex() override { return nickSex; }
    int getPortrait() override { return portrait; }
    int getNetSpeed() override { return netSpeed; }
    int getClothingId() override { return clothingId; }
    int getDeposit() override { return deposit; }
    int getPlayerLevel() override { return playerLevel; }
    int getScore() override { return score; }
    int getBreakOff() override { return breakOff; }
    int getWin() override { return win; }
    int getLoss() override { return loss; }
    int getStandOff() override { return standOff; }
    int getBout() override { return bout; }
    int getTimeCost() override { return timeCost; }
    std::string getUserName() override { return userName; }
    std::string getNickName() override { return nickName; }
};

struct FakeRoom : SessionRoom {
    int roomId = 0, options = 0, configs = 0, gameOptions = 0, gameParam = 0, gameData = 0;
    int areaId = 0, minDeposit = 0, maxDeposit = 0;
    std::string roomName, exeName;

    int getRoomId() override { return roomId; }
    int getOptions() override { return options; }
    int getConfigs() override { return configs; }
    int getGameOptions() override { return gameOptions; }
    int getGameParam() override { return gameParam; }
    int getGameData() override { return gameData; }
    int getAreaId() override { return areaId; }
    int getMinDeposit() override { return minDeposit; }
    int getMaxDeposit() override { return maxDeposit; }
    std::string getRoomName() override { return roomName; }
    std::string getExeName() override { return exeName; }
};

struct FakeHall : SessionCore, SessionHall {
    FakeHall() {
        SessionCore::install(this);
        SessionHall::install(this);
    }
    ~FakeHall() {
        SessionCore::install(nullptr);
        SessionHall::install(nullptr);
    }
    FakeHall(const FakeHall&) = delete;
    FakeHall& operator=(const FakeHall&) = delete;

    // The core
    int getUserId() override { return user.userId; }
    int getNickSex() override { return user.nickSex; }
    int getTableNo() override { return tableNo; }
    int getChairNo() override { return chairNo; }
    void setTableNo(int table) override { tableNo = table; }
    void setChairNo(int chair) override { chairNo = chair; }
    int getRoomTokenID() override { return roomToken; }
    std::string getLastPwd() override { return lastPassword; }
    SessionPlayer* getCurPlayer() override { return &user; }

    // The hall core
    SessionRoom* getCurrentRoom() override { return inRoom ? &room : nullptr; }
    std::string getGameIp() override { return gameIp; }
    std::string getGamePort() override { return gamePort; }
    void updateMemberInfo() override { ++memberRefreshes; }

    FakePlayer user;
    FakeRoom room;
    bool inRoom = false;
    int tableNo = -1, chairNo = -1, roomToken = 0, memberRefreshes = 0;
    std::string lastPassword, gameIp, gamePort;
};

}  // namespace sessionfakes
