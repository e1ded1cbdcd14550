#include "tests/Classes/hall/scenes/LobbyTestKit.h"

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/delegate/CMyGameDelegate.h"
#include "Classes/hall/scenes/HallSceneFactory.h"
#include "common/session/GameData.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/Classes/hall/core/PeerTestKit.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/render/Screenshot.h"

#include <json/writer.h>

#include <cstdio>
#include <fstream>

namespace lobbytest {

engine::Scene* MarkerTables::marked(int tag) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    return scene;
}

void LobbyTest::SetUp() {
    ASSERT_TRUE(peers::loadTestSettings());
    engine::FileUtils::reset();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setWritablePath(writable.path());
    std::vector<std::string> paths = files.getSearchPaths();
    // At the front of the search paths, so that the test's mconfig.json is found before the
    // packaged file of the same name.
    paths.insert(paths.begin(), configFolder.path());
    files.setSearchPaths(paths);
    engine::UserDefault::reset();
    engine::Director::shared().reset();
    engine::NotificationCenter::reset();
    HallScreens::reset();
    CoreImpl::purgeCoreImpl();
    HallCore::purgeHallCore();
    GameData::purgeGameData();
    HallDevice::install(&device);
    TableScenes::install(&tables);
    installHallScenes();
    render::Renderer::install();
    // Even with no change the file is written, so a start-up reads the test's folder whether or
    // not the test calls configure again.
    configure([](Json::Value&) {});
}

void LobbyTest::TearDown() {
    // The scenes go first; the network pump (a schedule) stays until the clients are freed.
    engine::Director::shared().replaceScene(engine::Scene::create());
    engine::Director::shared().step(0);
    EXPECT_TRUE(hallfakes::purgeCoreAndHall());
    engine::Director::shared().reset();
    engine::HttpClient::reset();
    engine::AutoreleasePool::shared().drain();
    // The installed pointers lead to members of this fixture, so they are cleared before it is
    // destroyed.
    HallScenes::install(nullptr);
    TableScenes::install(nullptr);
    HallDevice::install(nullptr);
    HallScreens::reset();
    GameData::purgeGameData();
    AudioEngine::purgeAudioEngine();
    engine::UserDefault::reset();
    engine::FileUtils::reset();
}

void LobbyTest::configure(const std::function<void(Json::Value& mconfig)>& change) {
    // Read from the resource root and not through the search paths: a second call starts from the
    // packaged text again and replaces the first call's changes instead of adding to them.
    std::string packaged = engine::FileUtils::shared().getResourceRoot() + "mconfig.json";
    std::ifstream in(packaged, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value root;
    ASSERT_TRUE(engine::parseJson(text, root)) << packaged;
    change(root["mconfig"]);
    std::ofstream(configFolder.path() + "mconfig.json", std::ios::binary)
        << Json::writeString(Json::StreamWriterBuilder(), root);
}

void LobbyTest::launch() {
    HallInterface::applicationDidFinishLaunching(CMyGameDelegate::sharedGameDelegate(), false);
    engine::Scene* first = HallInterface::start();
    ASSERT_NE(first, nullptr);
    engine::Director::shared().runWithScene(first);
    engine::Director::shared().step(0);
}

void LobbyTest::startHall() {
    startHall(peers::HallWorld::standard());
}

void LobbyTest::startHall(peers::HallWorld world) {
    // The ports fix the order: the hall server is told the game server's port, and the hall's own
    // port must be stored before launch.
    game = std::make_unique<peers::Peer>(peers::echoScript());
    ASSERT_TRUE(game->start());
    peers::HallPeerOptions options;
    options.gamePort = game->port();
    peer = std::make_unique<peers::HallPeer>(std::move(world), options);
    ASSERT_TRUE(peer->start());
    storage.hall = {"127.0.0.1", peer->hallBasePort(), 6};
    launch();
}

void LobbyTest::toQuietLobby() {
    startHall();
    ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
    // Goes straight to the lobby once the version is accepted, without waiting out the loading
    // scene's time.
    engine::Director::shared().replaceScene(RoomScene::scene(false));
    engine::Director::shared().step(0);
    ASSERT_NE(lobby(), nullptr);
    // A guest signed up and its account shown: put away, the hall quiet.
    ASSERT_TRUE(waitForLogon());
    ASSERT_TRUE(pumpUntil([] { return lobby()->getChildByTag(RoomScene::kQuickSignUpTag); }));
    lobby()->removeChildByTag(RoomScene::kQuickSignUpTag);
    ASSERT_TRUE(pumpUntil([] { return !lobby()->isUnexpectionLayerVisible(); }));
}

void LobbyTest::advance(float seconds) {
    // The small tolerance keeps rounding in the summed t from adding a step: 6.1 s gives 61 steps.
    // A time between steps is rounded up, so 0.25 s runs three steps, 0.3 s.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) engine::Director::shared().step(0.1f);
}

bool LobbyTest::pumpUntil(const std::function<bool()>& done) {
    return peers::pumpUntil(done);
}

RoomScene* LobbyTest::lobby() {
    // Looks at the running scene's direct children, so a lobby just handed to replaceScene is
    // found after the next step.
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* room = dynamic_cast<RoomScene*>(child)) return room;
    }
    return nullptr;
}

void LobbyTest::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Size size = node->getContentSize();
    engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    std::printf("tap at (%.0f, %.0f)\n", at.x, at.y);
    enginetest::Fingers::tap(at);
}

void LobbyTest::shoot(const char* name) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    ASSERT_NE(scene, nullptr);
    rendertest::writeScreen(*scene, HALL_TEST_DIR, name);
}

bool LobbyTest::waitForLogon() {
    return pumpUntil([] {
        return hall()->hasFlag(HallCore::kLoggedOn) && hall()->hasFlag(HallCore::kGameInfoFresh);
    });
}

}  // namespace lobbytest
