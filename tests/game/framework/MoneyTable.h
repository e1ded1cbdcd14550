#pragma once

#include <memory>
#include <string>

#include "game/framework/BaseGame.h"
#include "game/framework/MyRequest.h"
#include "game/framework/SKGameNotify.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/framework/MoneyFakes.h"

// A table base layer on the running scene that enters the stand-in game server over loopback,
// with the fake safe-box plane behind its button: what the money flows need of a table.
namespace moneytable {

class PlateTable : public BaseGame {
public:
    static PlateTable* create() { return engine::createDefault<PlateTable>(); }
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
    void updatePlayer(int, int) override { ++plates; }
    void onEnterGameOk() override {
        BaseGame::onEnterGameOk();
        entered = true;
    }
    int plates = 0;
    bool entered = false;
};

class TableNotify : public CSKGameNotify {
public:
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

class MoneyTable : public frameworkfakes::TableFixtureBase {
public:
    // The user 501 at chair 0 of a deposit room that lets the deposit move in the game.
    MoneyTable(const std::string& port, engine::Node* parent);
    ~MoneyTable();

    moneyfakes::FakeMoneyBoxPlane* plane() const;
    int ownDeposit();
    bool idle() { return !app->GetResponse()->isWaiting(); }

    PlateTable* table = nullptr;  // a child of the parent
    TableNotify notify;
    moneyfakes::PlaneFactory planes;

private:
    mc::MCClient* client_ = nullptr;
    std::unique_ptr<CMyRequest> request_;
};

}  // namespace moneytable
