#pragma once

// The hall's scenes as the application runs them: the start-up with the game's delegate, the
// scenes installed, a configuration of the test's own, the device answers fixed, and the
// stand-in hall and game servers on loopback. The table scenes are markers that count.

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/peers/Peer.h"
#include "tests/peers/hall/HallPeer.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <memory>
#include <string>

namespace lobbytest {

struct FixedDevice : HallDevice {
    bool network = true;
    int type = 1;
    bool isNetworkConnected() override { return network; }
    int getNetWorkType() override { return type; }
    void getVersionInfo(int& major, int& minor, int& build) override {
        major = 1, minor = 2, build = 3;
    }
    int getRecommenderID() override { return 7; }
};

// Each table scene made is a plain scene with a tag that names it.
struct MarkerTables : TableScenes {
    static constexpr int kOnlineTag = 9001;
    static constexpr int kOfflineTag = 9002;
    int online = 0, offline = 0;
    engine::Scene* onlineScene() override { return ++online, marked(kOnlineTag); }
    engine::Scene* offlineScene() override { return ++offline, marked(kOfflineTag); }
    engine::Layer* settingLayer() override { return nullptr; }
    static engine::Scene* marked(int tag);
};

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The packaged configuration with the test's changes, read by the next start-up.
    void configure(const std::function<void(Json::Value& mconfig)>& change);
    // The stand-in servers (the standard world unless one is given), then the start-up and the
    // loading scene running.
    void startHall();
    void startHall(peers::HallWorld world);
    // The servers and the start-up, then a new lobby on the stage logged in as a fresh guest,
    // its account dialog put away and the hall quiet.
    void toQuietLobby();
    // The start-up without servers (the hall connection fails quietly).
    void launch();
    // Virtual time in steps of 0.1 s.
    static void advance(float seconds);
    static bool pumpUntil(const std::function<bool()>& done);
    // The lobby on the stage, or null.
    static RoomScene* lobby();
    // A tap at the centre of a node, as the screen gives it; prints where.
    static void tap(engine::Node* node);
    // The running scene as PNG under the test folder's "screens"; prints the path.
    static void shoot(const char* name);
    static HallCore* hall() { return HallCore::sharedHallCore(); }
    static ICore* core() { return ICore::sharedCore(); }
    // Waits until the hall is logged on and the user's game information is there.
    bool waitForLogon();

    enginetest::TempFolder writable;
    enginetest::TempFolder configFolder;
    hallfakes::FakeStorage storage;
    FixedDevice device;
    MarkerTables tables;
    std::unique_ptr<peers::Peer> game;
    std::unique_ptr<peers::HallPeer> peer;
};

}  // namespace lobbytest
