#pragma once

// The hall's money dialogs end to end: a lobby layer that answers the hall's money events
// through the lobby's side of the dialogs, on the running scene, over the real hall core and
// the stand-in hall on loopback; with taps on nodes and the screenshots of the renderer.

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/HallWelfare.h"
#include "game/framework/MoneyBoxPlane.h"
#include "tests/Classes/hall/scenes/ScreenKit.h"
#include "common/session/SessionCore.h"
#include "common/session/SessionHall.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/Frames.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace moneytest {

// The lobby's handlers of the money events, as the lobby wires them.
class MoneyLobby : public BaseScene {
public:
    static MoneyLobby* create() { return engine::createDefault<MoneyLobby>(); }
    bool init() override {
        if (!BaseScene::init()) return false;
        addChild(engine::LayerColor::create(engine::Color4B(32, 72, 56, 255), 1280, 720), -1);
        return true;
    }
    // The result of the hallmoney call decides the route: true means a plane took the amount,
    // false sends it to the relief, so one answer ends in one of the two places.
    void onQuerySafeDepositSucceed(int amount, int second) override {
        if (!hallmoney::onQuerySafeDeposit(this, amount, second)) toRelief(amount);
    }
    // This event brings no seconds, so zero is passed and both kinds of deposit go through the
    // same call.
    void onQueryBackDepositSucceed(int amount) override {
        if (!hallmoney::onQuerySafeDeposit(this, amount, 0)) toRelief(amount);
    }
    // The amount is recorded before the relief handles it, so a test can tell from the list alone
    // which amounts came this way.
    void toRelief(int amount) {
        reliefAmounts.push_back(amount);
        relief.onQueryWelfareConfigSucceed(amount);
    }
    void onGetRndKeySucceed(int key) override { hallmoney::onGetRndKey(this, key); }
    // Adds the call's result and not one for the event: a success event for which the call gives
    // false or zero leaves the total as it was. The safe and back kinds share one total.
    void onMoveSafeDepositSucceed() override { moved += hallmoney::onMoveSucceeded(this); }
    void onMoveBackDepositSucceed() override { moved += hallmoney::onMoveSucceeded(this); }
    void onTransferSafeDepositSucceed() override { saved += hallmoney::onTransferSucceeded(this); }
    void onTransferBackDepositSucceed() override { saved += hallmoney::onTransferSucceeded(this); }
    // The dialog is told first and the amount recorded after, so a test that waits for the list to
    // grow finds the dialog's part already done.
    void onQuerySalaryDepositSucceed(int amount) override {
        hallmoney::onQuerySalaryDeposit(this, amount);
        salaries.push_back(amount);
    }
    void onTakeSalaryDepositSucceed() override {
        hallmoney::onTakeSalarySucceeded(this);
        ++salariesTaken;
    }
    void onQueryUserGameInfoSucceed() override { ++gameInfos; }
    // Keeps the text and then shows the dialog as the base does. A null text is recorded as an
    // empty one, since a string can't be built from a null pointer.
    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override {
        dialogs.push_back(text ? text : "");
        BaseScene::showDialog(text, positive, negative);
    }

    HallWelfare relief{this};
    std::vector<int> reliefAmounts;  // safe deposits no plane took
    std::vector<int> salaries;
    std::vector<std::string> dialogs;
    int moved = 0, saved = 0, salariesTaken = 0, gameInfos = 0;
};

// How many requests of an id the stand-in hall has had.
inline int countReceived(const peers::HallPeer& peer, int id) {
    // Held in a local, so that both iterators below belong to one list even if the peer receives
    // more meanwhile.
    auto received = peer.hallReceived();
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [id](const peers::PeerMessage& m) {
                                              return m.requestId == id;
                                          }));
}

// The hall core against the stand-in hall with the lobby on the running scene.
class MoneyLobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::UserDefault::reset();
        engine::Director::shared().reset();
        render::Renderer::install();
        hallmoney::installPlanes();
        // The peer has to be up before createHallClient below, because the last wait of SetUp
        // depends on its answers.
        peer = hallfakes::startHallPeer(0, storage);
        ASSERT_TRUE(peer);
        // Both cores are shared instances, so they are purged first; otherwise the state of an
        // earlier test would be picked up here.
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        hall = HallCore::sharedHallCore();
        hall->init(nullptr);
        SessionCore::install(ICore::sharedCore());
        SessionHall::install(hall);
        scene = engine::Scene::create();
        lobby = MoneyLobby::create();
        scene->addChild(lobby);
        engine::Director::shared().runWithScene(scene);
        // A frame in which no time passes: the director takes up the scene, so the lobby is
        // running before the client exists and can hear its first event.
        engine::Director::shared().step(0);
        ICore::sharedCore()->init(hall, &config);
        ICore::sharedCore()->createHallClient();
        // Tests may log on at once, because SetUp doesn't end well until the version check is
        // through.
        ASSERT_TRUE(peers::pumpUntil([&] { return hall->hasFlag(HallCore::kVersionChecked); }));
    }
    void TearDown() override {
        // The scene is still null when SetUp stopped at an early assertion.
        if (scene) scene->removeAllChildren();  // the lobby leaves while the hall core lives
        // An expectation and not an assertion, so the rest of the cleanup runs even when the purge
        // reports a failure.
        EXPECT_TRUE(hallfakes::purgeCoreAndHall());
        SessionCore::install(nullptr);
        SessionHall::install(nullptr);
        engine::Director::shared().reset();
        MoneyBoxPlane::installFactory(nullptr);
        engine::RenderTexture::setPainter(nullptr);
        engine::AutoreleasePool::shared().drain();
        engine::UserDefault::reset();
    }
    // Logged on with the user's game information in hand.
    void logOn(const char* name, const char* password) {
        hall->login(name, password);
        ASSERT_TRUE(peers::pumpUntil([&] { return hall->hasFlag(HallCore::kLoggedOn); }));
        // Read before the query, so an answer heard earlier can't end the wait: with one answer so
        // far, the wait needs a second.
        int infos = lobby->gameInfos;
        hall->queryUserGameInfo();
        ASSERT_TRUE(peers::pumpUntil([&] { return lobby->gameInfos > infos; }));
    }
    // Reads what the core holds now and asks the hall nothing, so pump in the event that changes
    // the deposit before calling it.
    int gameDeposit() { return ICore::sharedCore()->getUserGameInfo()->getDeposit(); }
    static bool pumpUntil(const std::function<bool()>& done) { return peers::pumpUntil(done); }

    enginetest::TempFolder writable;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    // Declared after the storage it was started with, so it is destroyed before that storage.
    std::unique_ptr<peers::HallPeer> peer;
    // Borrowed: the purge in TearDown ends the hall core, and the pointer must not be used after
    // that.
    HallCore* hall = nullptr;
    engine::Scene* scene = nullptr;
    MoneyLobby* lobby = nullptr;
};

}  // namespace moneytest
