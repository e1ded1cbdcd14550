// The game's real start-up against the stand-in hall and game servers over loopback: the hall
// scene walks the version check, the areas, rooms and levels, the logon, the game information
// and the room's entry; the game delegate hands over to the online table, which enters at the
// game server, and the table's quit comes back to the hall; the offline table and back; a
// second logon elsewhere while the table runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/delegate/GameTables.h"
#include "app/HallApplication.h"
#include "app/StandInHall.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/OnPositiveClickListener.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/table/CGameScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using engine::Director;
using peers::pumpUntil;

// The lobby's part of the walk: the stand-in hall scene, whose new table starts the game as
// the lobby's does. Every hall event it hears is recorded.
class WalkingHallScene : public app::StandInHallScene {
public:
    static std::vector<std::string> heard;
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
std::vector<std::string> WalkingHallScene::heard;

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
    engine::Scene* scene = Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

std::string gamePeerPath() { return std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer"; }

class HallStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        Director::shared().reset();
        Director::shared().setFrameSize(engine::Size(1280, 720));
        engine::FileUtils::shared().setWritablePath(writable.path());
        WalkingHallScene::heard.clear();
        game = peers::PeerProcess::start(gamePeerPath(), {"--seconds", "60", "--verbose"});
        ASSERT_NE(game, nullptr) << "game_peer did not start";
        hall = hallfakes::startHallPeer(game->port(), storage);
        ASSERT_TRUE(hall);
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        HallScenes::install(&scenes);
        render::Renderer::install();
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        core = CoreImpl::sharedCoreImpl();
        hallCore = HallCore::sharedHallCore();
    }
    void TearDown() override {
        // The scenes leave the stage before the hall they hold goes.
        Director::shared().replaceScene(engine::Scene::create());
        Director::shared().step(0);
        std::vector<MCClientImpl*> held;
        for (mc::MCClient* client : {core->hallClient(), core->roomClient()}) {
            if (client) held.push_back(static_cast<MCClientImpl*>(client));
        }
        for (MCClientImpl* client : held) client->retain();
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        for (MCClientImpl* client : held) hallfakes::releaseWhenFreed(client);
        Director::shared().reset();
        CMyGameWinApp::purgeGpGameWinApp();
        game_tables::uninstall();
        HallScenes::install(nullptr);
        HallEvents::install(nullptr);
        engine::FileUtils::reset();
        if (game) game->stop();
    }

    bool heard(const std::string& event) {
        auto& calls = WalkingHallScene::heard;
        bool seen = pumpUntil(
            [&] { return std::find(calls.begin(), calls.end(), event) != calls.end(); });
        if (!seen) ADD_FAILURE() << "never heard " << event;
        return seen;
    }
    // The walk from the version check to a logged-on user with the rooms loaded.
    void logOn() {
        ASSERT_TRUE(heard("version"));
        ASSERT_TRUE(heard("rooms"));
        ASSERT_TRUE(pumpUntil([] { return !GameData::sharedGameData()->getLevelNames().empty(); }))
            << "the levels follow the rooms";
        hallCore->login("alice", "secret1");
        ASSERT_TRUE(heard("logon"));
        hallCore->queryUserGameInfo();
        ASSERT_TRUE(heard("game information"));
    }
    // Into the second room, through the new table to the online table seated at the server.
    CGameScene* enterTable() {
        RefArray<IRoom>* rooms = hallCore->getRooms();
        if (rooms->size() < 2) return nullptr;
        hallCore->setCurrentRoomById(rooms->at(1)->getRoomId());
        ICore::sharedCore()->connectRoom(hallCore->getRoomIp().c_str(),
                                         hallCore->getRoomPort().c_str());
        if (!heard("new table")) return nullptr;
        CGameScene* table = nullptr;
        bool seated = pumpUntil([&] {
            table = running<CGameScene>();
            engine::Node* ownSeat = table ? table->getChildByTag(10045) : nullptr;
            return ownSeat && ownSeat->isVisible();
        });
        EXPECT_TRUE(seated) << "the online table never entered at the game server";
        return seated ? table : nullptr;
    }
    // The hall scene current again after a table.
    WalkingHallScene* backInTheHall() {
        WalkingHallScene* scene = nullptr;
        bool back = pumpUntil([&] {
            scene = running<WalkingHallScene>();
            return scene && hallCore->getCurrentScene() == scene;
        });
        EXPECT_TRUE(back) << "no current hall scene after the table";
        return back ? scene : nullptr;
    }
    void shoot(const char* name) {
        render::Canvas canvas(1280, 720);
        render::Renderer::renderScene(*Director::shared().getRunningScene(), canvas);
        const std::string folder = std::string(QUIB_BINARY_DIR) + "/tests/app/screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(canvas.writePng(path)) << path;
        std::printf("%s\n", path.c_str());
    }

    enginetest::TempFolder writable;
    std::unique_ptr<peers::PeerProcess> game;
    std::unique_ptr<peers::HallPeer> hall;
    hallfakes::FakeStorage storage;
    WalkingScenes scenes;
    app::HallApplication application{nullptr};
    CoreImpl* core = nullptr;
    HallCore* hallCore = nullptr;
};

TEST_F(HallStartTest, TheHallHandsOverToTheOnlineTableAndTakesTheUserBack) {
    ASSERT_TRUE(heard("rooms"));
    WalkingHallScene* first = running<WalkingHallScene>();
    ASSERT_NE(first, nullptr) << "the loading scene runs first";
    EXPECT_EQ(hallCore->getCurrentScene(), first);
    const std::vector<std::string> lines = first->lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "hall: connected, version checked");
    EXPECT_EQ(lines[1], "areas: 3");
    EXPECT_EQ(lines[2], "rooms: 6");
    EXPECT_EQ(lines[3], "  BieSan master") << "ordered by lay order";
    shoot("hall_start.png");

    logOn();
    CGameScene* table = enterTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(hallCore->getCurrentScene(), nullptr) << "no hall scene while the table runs";
    CMyGameDelegate* delegate = CMyGameDelegate::sharedGameDelegate();
    EXPECT_NE(delegate->onlineTable, nullptr);
    EXPECT_NE(delegate->currentTable, nullptr);
    shoot("hall_to_table.png");

    table->menuQuitCallback(table->topMenuItem(BaseGame::kQuitItemTag));
    ASSERT_NE(backInTheHall(), nullptr);
    EXPECT_EQ(scenes.opened, std::vector<bool>{true}) << "through startRoomScene";
    EXPECT_EQ(core->roomClient(), nullptr) << "the room connection is destroyed";
    EXPECT_EQ(delegate->onlineTable, nullptr);
    EXPECT_EQ(delegate->currentTable, nullptr);
}

TEST_F(HallStartTest, TheOfflineTableOpensFromTheHallAndComesBack) {
    ASSERT_TRUE(heard("rooms"));
    hallCore->setCurrentRoomById(hallCore->getRooms()->at(0)->getRoomId());
    hallCore->setOfflineFlag(true);
    CMyGameDelegate* delegate = CMyGameDelegate::sharedGameDelegate();
    engine::Scene* offline = delegate->getOfflineScene();
    ASSERT_NE(offline, nullptr);
    Director::shared().replaceScene(offline);
    SinglePlayerGame* table = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (table = running<SinglePlayerGame>()) != nullptr; }));
    EXPECT_EQ(delegate->onlineTable, nullptr) << "the offline table is no online table";
    ASSERT_NE(delegate->currentTable, nullptr) << "but it pauses with the application";

    delegate->onNotifyKickedOffAgainLogin();  // nothing to act on
    EXPECT_EQ(table->getChildByTag(BaseGame::kDialogTag), nullptr);
    table->onDialogDissmiss(1);  // the exit dialog's OK
    ASSERT_NE(backInTheHall(), nullptr);
    EXPECT_EQ(delegate->currentTable, nullptr);
}

TEST_F(HallStartTest, ASecondLogonWhileTheTableRunsLeadsToTheLoginScreen) {
    logOn();
    CGameScene* table = enterTable();
    ASSERT_NE(table, nullptr);

    hallfakes::IdListener other;
    mc::MCClient* second = mc::MCClientFactory::createClient(
        "127.0.0.1", std::to_string(hall->hallPort()).c_str(), &other);
    ASSERT_TRUE(pumpUntil([&] { return other.has(mc::kEventConnected); }));
    std::string logon(288, '\0');
    std::memcpy(&logon[40], "alice", 5);
    std::memcpy(&logon[72], "secret1", 7);
    second->sendRequest(30100, &logon[0], 288, true);
    InfoDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        dialog = dynamic_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag));
        return dialog != nullptr;
    })) << "no dialog on the table";
    EXPECT_EQ(dialog->getTextLabel()->getString(), StringUtils::getStringById("G_LOGON_AGAIN"));
    hallfakes::destroyAndWait(second);

    dialog->getPositiveListener()->onPositiveClick();
    ASSERT_NE(backInTheHall(), nullptr);
    EXPECT_EQ(scenes.opened, std::vector<bool>{true}) << "the lobby in its login mode";
    EXPECT_FALSE(hallCore->hasFlag(HallCore::kLoggedOn));
}

}  // namespace
