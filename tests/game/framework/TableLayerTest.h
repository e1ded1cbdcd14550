#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/InfoDialog.h"
#include "common/ui/Toast.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/framework/Clock.h"
#include "game/framework/SkGame.h"
#include "game/rules/CardFunctions.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/platform/engine/EngineTest.h"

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
    bool touchBegan(const engine::Touch& touch) override {
        if (cardManager_) cardManager_->testBeganMask(touch);
        return true;
    }
    void touchMoved(const engine::Touch& touch) override {
        if (cardManager_) cardManager_->testTouchMoved(touch, false);
    }
    // The chair's seat as the game's table lays it out (the base has three).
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

// A running scene with the table on it, the user 501 at table 7 and the request object over a
// recording connection.
class TableLayerTest : public enginetest::EngineTest, public frameworkfakes::TableFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chairs' five players, the own one at chair `own`.
    void seatAt(int own);
    // The waited request is answered as the notifications answer it.
    void answer();
    InfoDialog* dialog() const {
        return static_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag));
    }
    std::string dialogText() const {
        InfoDialog* box = dialog();
        return box ? box->getTextLabel()->getString() : std::string();
    }
    std::string toastText() const;
    bool shown(int tag) const {
        engine::Node* node = table->getChildByTag(tag);
        return node && node->isVisible();
    }
    static std::string text(const char* key);
    CCard* handCard(int id) const;
    static void advance(double seconds);

    frameworkfakes::RecordingClient connection;
    frameworkfakes::RecordingClient* client = &connection;
    std::unique_ptr<CMyRequest> request;
    TestTable* table = nullptr;
};

}  // namespace tablelayertest
