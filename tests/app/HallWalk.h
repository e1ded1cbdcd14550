#pragma once

// The game's real start-up against the stand-in hall (in process) and game server (a process
// of its own), and the walk a lobby takes through it: the version check, the areas, rooms and
// levels, the logon, the game information and the room's entry, until the online table the
// game delegate opens is seated at the game server. Shared by the start-up's end-to-end tests
// and its benchmark; every step says what it never saw in `failure`.
//
// Main thread only.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/delegate/GameTables.h"
#include "Classes/network/MCClientImpl.h"
#include "app/HallApplication.h"
#include "app/StandInHall.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/CGameScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"

namespace hallwalk {

// The lobby's part of the walk: the stand-in hall scene, whose new table starts the game as
// the lobby's does. Every hall event it hears is recorded.
class WalkingHallScene : public app::StandInHallScene {
public:
    static inline std::vector<std::string> heard;
    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new WalkingHallScene();
        if (engine::finishCreate(layer, layer->init())) scene->addChild(layer);
        return scene;
    }
    void onCheckVersionSucceed() override {
        heard.push_back("version");
        StandInHallScene::onCheckVersionSucceed();
    }
    void onGetRoomsFinished() override {
        heard.push_back("rooms");
        StandInHallScene::onGetRoomsFinished();
    }
    void onLogonSucceed() override {
        heard.push_back("logon");
        StandInHallScene::onLogonSucceed();
    }
    void onQueryUserGameInfoSucceed() override { heard.push_back("game information"); }
    void onGetNewTableSucceed() override {
        heard.push_back("new table");
        hallCore_->gameDelegate()->onStart();
    }
};

struct WalkingScenes : HallScenes {
    std::vector<bool> opened;  // the login flag of each lobby asked for
    engine::Scene* loadingScene() override { return WalkingHallScene::scene(); }
    engine::Scene* roomScene(bool login) override {
        opened.push_back(login);
        return WalkingHallScene::scene();
    }
};

// The layer of type T in the running scene, or null.
template <class T>
T* running() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

class Walk {
public:
    std::string failure;
    std::unique_ptr<peers::PeerProcess> game;
    std::unique_ptr<peers::HallPeer> hall;
    hallfakes::FakeStorage storage;
    WalkingScenes scenes;

    // The stand-in servers; false (with the failure) when either cannot start.
    bool startPeers() {
        if (!peers::loadTestSettings()) return fail("no test settings");
        game = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                         {"--seconds", "600"});
        if (!game) return fail("game_peer did not start");
        peers::HallPeerOptions options;
        options.gamePort = game->port();
        options.seconds = 600;
        hall = std::make_unique<peers::HallPeer>(peers::HallWorld::standard(), options);
        if (!hall->start()) return fail("hall_peer did not start");
        storage.hall = {"127.0.0.1", hall->hallBasePort(), 6};
        return true;
    }
    // A new hall and the application's launch: the loading scene runs and connects.
    bool launch(const std::string& writable) {
        WalkingHallScene::heard.clear();
        scenes.opened.clear();
        engine::Director::shared().reset();
        engine::Director::shared().setFrameSize(engine::Size(1280, 720));
        engine::FileUtils::shared().setWritablePath(writable);
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        HallScenes::install(&scenes);
        application = std::make_unique<app::HallApplication>(nullptr);
        if (!application->applicationDidFinishLaunching()) return fail("the launch failed");
        return true;
    }
    // The scenes off the stage, the hall's connections let go, the hall and the tables gone.
    void land() {
        engine::Director& director = engine::Director::shared();
        director.replaceScene(engine::Scene::create());
        director.step(0);
        if (!hallfakes::purgeCoreAndHall()) fail("a hall connection was never let go");
        director.reset();
        application.reset();
        CMyGameWinApp::purgeGpGameWinApp();
        game_tables::uninstall();
        HallScenes::install(nullptr);
        HallEvents::install(nullptr);
    }

    HallCore* hallCore() const { return HallCore::sharedHallCore(); }

    bool heard(const std::string& event) {
        const std::vector<std::string>& calls = WalkingHallScene::heard;
        if (peers::pumpUntil(
                [&] { return std::find(calls.begin(), calls.end(), event) != calls.end(); }))
            return true;
        return fail("never heard " + event);
    }
    // From the version check to a logged-on user whose game information is known.
    bool logOn() {
        if (!heard("version") || !heard("rooms")) return false;
        if (!peers::pumpUntil([] { return !GameData::sharedGameData()->getLevelNames().empty(); }))
            return fail("no levels after the rooms");
        hallCore()->login("alice", "secret1");
        if (!heard("logon")) return false;
        hallCore()->queryUserGameInfo();
        return heard("game information");
    }
    // Into the second room, through the new table to the online table seated at the server.
    CGameScene* enterTable() {
        RefArray<IRoom>* rooms = hallCore()->getRooms();
        if (rooms->size() < 2) return fail("fewer than two rooms"), nullptr;
        hallCore()->setCurrentRoomById(rooms->at(1)->getRoomId());
        ICore::sharedCore()->connectRoom(hallCore()->getRoomIp().c_str(),
                                         hallCore()->getRoomPort().c_str());
        if (!heard("new table")) return nullptr;
        CGameScene* table = nullptr;
        bool seated = peers::pumpUntil([&] {
            table = running<CGameScene>();
            engine::Node* ownSeat = table ? table->getChildByTag(10045) : nullptr;
            return ownSeat && ownSeat->isVisible();
        });
        if (!seated) return fail("the online table never entered at the game server"), nullptr;
        return table;
    }
    // The hall scene current again after a table.
    WalkingHallScene* backInTheHall() {
        WalkingHallScene* scene = nullptr;
        bool back = peers::pumpUntil([&] {
            scene = running<WalkingHallScene>();
            return scene && hallCore()->getCurrentScene() == scene;
        });
        if (!back) return fail("no current hall scene after the table"), nullptr;
        return scene;
    }

private:
    bool fail(const std::string& what) {
        if (failure.empty()) failure = what;
        return false;
    }

    std::unique_ptr<app::HallApplication> application;
};

}  // namespace hallwalk
