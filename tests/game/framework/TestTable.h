#pragma once

#include <string>
#include <vector>

#include "game/framework/CCardManager.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/SkGame.h"

namespace tablelayertest {

// A small climbing-game table: it builds the play buttons, the clock, the start layer and a
// hand of the table's numbers, hands its touches to the hand, and records what the scenes
// would fill in ("plate 3", "clockZero", "pass", "waitArrange", "rejoin").
class TestTable : public SkGame {
public:
    static TestTable* create() { return engine::createDefault<TestTable>(); }
    bool init() override;
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
    _tagGAME_PUBLIC_INFO* GetPublicInfo() override {
        return CMyGameWinApp::sharedGpGameWinApp()->GetPublicInfo();
    }
    CSkTable* getTable() override { return nullptr; }
    void updatePlayer(int, int chair) override { record("plate " + std::to_string(chair)); }
    void OPE_GameClockZero(Clock*) override { record("clockZero"); }
    void OPE_PassCard() override { record("pass"); }
    void showWaitArrangeTable() override { record("waitArrange"); }
    void OPE_DXXW() override { record("rejoin"); }
    void Battery(engine::Ref*) override { record("battery"); }
    bool touchBegan(const engine::Touch& touch) override {
        if (cardManager_) cardManager_->testBeganMask(touch);
        return true;
    }
    void touchMoved(const engine::Touch& touch) override {
        if (cardManager_) cardManager_->testTouchMoved(touch, false);
    }
    bool called(const std::string& what) const {
        for (const std::string& line : calls) {
            if (line == what) return true;
        }
        return false;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const std::string& line : calls) n += line == what;
        return n;
    }
    std::vector<std::string> calls;

private:
    void record(const std::string& what) { calls.push_back(what); }
};

}  // namespace tablelayertest
