#pragma once

#include <cstring>
#include <vector>

#include "common/session/GameData.h"
#include "game/framework/GameHall.h"
#include "game/framework/MyGameWinApp.h"
#include "tests/common/session/SessionFakes.h"

// The hall as the table sees it, recording what the table asked of it. Installs itself while
// it lives.
namespace frameworkfakes {

struct FakeGameHall : GameHall {
    FakeGameHall() { GameHall::install(this); }
    ~FakeGameHall() { GameHall::install(nullptr); }
    FakeGameHall(const FakeGameHall&) = delete;
    FakeGameHall& operator=(const FakeGameHall&) = delete;

    void getFinished() override { ++finished; }
    bool needCheckBuildNO() override { return checkBuild; }
    void cleanupDownloadPath() override { ++cleanups; }
    void startLoginSceneWithVersion(const _tagINTERNAL_VERSION& version) override {
        versions.push_back(version);
    }
    void clearFlags(unsigned bits) override { flags &= ~bits; }

    bool checkBuild = true;
    int finished = 0, cleanups = 0;
    unsigned flags = 0xFF;
    std::vector<_tagINTERNAL_VERSION> versions;
};

// A clean session and table state, the user 501 seated at table 7, chair 0, in a room.
struct TableFixtureBase {
    TableFixtureBase() {
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
        hall.user.userId = 501;
        hall.user.userName = "me";
        hall.tableNo = 7;
        hall.chairNo = 0;
        hall.inRoom = true;
        hall.room.roomId = 33;
        app = CMyGameWinApp::sharedGpGameWinApp();
    }
    ~TableFixtureBase() {
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
    }

    static _tagSOLO_PLAYER soloPlayer(int userId, int chair, const char* name = "p") {
        _tagSOLO_PLAYER player{};
        player.nUserID = userId;
        player.nChairNO = chair;
        player.nTableNO = 7;
        std::strncpy(player.szUserName, name, sizeof player.szUserName);
        return player;
    }
    // The five players 501 (chair 0) to 505 (chair 4).
    void seatFive() {
        for (int chair = 0; chair < 5; ++chair) {
            _tagSOLO_PLAYER player = soloPlayer(501 + chair, chair);
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
    }
    int playerCount() const { return GameData::sharedGameData()->getGamePlayers().size(); }

    sessionfakes::FakeHall hall;
    FakeGameHall gameHall;
    CMyGameWinApp* app = nullptr;
};

}  // namespace frameworkfakes
