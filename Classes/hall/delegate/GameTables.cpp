#include "Classes/hall/delegate/GameTables.h"

#include <cstring>

#include "Classes/hall/core/UserData.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "game/framework/BaseGameListeners.h"
#include "game/framework/SettingUpPlane.h"
#include "game/offline/scene/OfflineAccount.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/table/CGameScene.h"
#include "game/table/TableRegistry.h"

namespace {

// The delegate's hooks on the online table scene.
class OnlineTableLink final : public OnlineTable {
public:
    CGameScene* scene = nullptr;

    void disconnect() override { scene->disconnect(); }
    void showKickedOffDialog(const char* text) override {
        scene->showDialog(text, GameKickedOff::create(scene), nullptr);
    }
    void showToast(const char* text, int duration) override {
        scene->ShowToast_UTF8(text, static_cast<int>(std::strlen(text)), duration);
    }
    void updatePlaneSalary(int amount) override { scene->updatePlaneSalary(amount); }
    // The table keeps no connection to an assist server: the list has nowhere to go.
    void onGetAssistSvrOK(int, _tagASSIST_SERVER*) override {}
};

// Pause and resume of whichever table layer runs.
class RunningTableLink final : public RunningTable {
public:
    BaseGame* layer = nullptr;

    void pause() override { layer->pause(); }
    void resume() override { layer->resume(); }
};

class GameTables final : public TableScenes, public TableRegistry {
public:
    engine::Scene* onlineScene() override { return CGameScene::scene(); }
    engine::Scene* offlineScene() override { return SinglePlayerGame::scene(); }
    // The settings board in its hall mode; it plays no press sound of the audio engine's.
    engine::Layer* settingLayer() override { return SettingUpPlane::create(nullptr, 0); }

    void setOnlineTable(CGameScene* scene) override {
        online_.scene = scene;
        CMyGameDelegate::sharedGameDelegate()->onlineTable = scene ? &online_ : nullptr;
    }
    void setCurrentTable(BaseGame* layer) override {
        running_.layer = layer;
        CMyGameDelegate::sharedGameDelegate()->currentTable = layer ? &running_ : nullptr;
    }

private:
    OnlineTableLink online_;
    RunningTableLink running_;
};

// The offline table's own name: the nickname the stored account list keeps for the user.
class StoredAccounts final : public OfflineAccount {
public:
    std::string storedNickname(int userId) override { return UserData::storedName(userId); }
};

GameTables& tables() {
    static GameTables instance;  // lives for the process
    return instance;
}

StoredAccounts& accounts() {
    static StoredAccounts instance;
    return instance;
}

}  // namespace

void game_tables::install() {
    TableScenes::install(&tables());
    TableRegistry::install(&tables());
    OfflineAccount::install(&accounts());
}

void game_tables::uninstall() {
    tables().setOnlineTable(nullptr);
    tables().setCurrentTable(nullptr);
    TableScenes::install(nullptr);
    TableRegistry::install(nullptr);
    OfflineAccount::install(nullptr);
}
