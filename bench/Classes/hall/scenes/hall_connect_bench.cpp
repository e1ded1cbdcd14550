// From the hall connection to the room list on screen, against the stand-in hall on loopback:
// the start-up from the loading scene, the version check, the lobby, the areas and rooms
// answered and their cards laid out. The stand-ins start outside the timing, once per run;
// each iteration starts the client afresh. The loading scene's timeline runs on the virtual
// clock (a few dozen frames), so what is measured is the client's own work and the loopback.

#include <benchmark/benchmark.h>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"
#include "tests/peers/Scripts.h"

namespace {

void quiet(const char*) {}

// The lobby test's fixture, driven by hand: set up, connect, tear down.
class HallConnect : public lobbytest::LobbyTest {
public:
    void TestBody() override {}
    void setUp() { SetUp(); }
    void tearDown() { TearDown(); }
    void startPeers() {
        game = std::make_unique<peers::Peer>(peers::echoScript());
        peers::HallPeerOptions options;
        if (game->start()) options.gamePort = game->port();
        peer = std::make_unique<peers::HallPeer>(peers::HallWorld::standard(), options);
        started = peer->start();
        storage.hall = {"127.0.0.1", peer->hallBasePort(), 6};
    }
    // True when the room cards are on screen.
    bool connect() {
        launch();
        if (!pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); })) return false;
        advance(6.1f);
        engine::Director::shared().step(0);
        return lobby() && pumpUntil([] {
                   RoomScene* room = lobby();
                   return hall()->getRoomsLoaded() && room &&
                          room->getChildByTag(RoomScene::kRoomsTag) != nullptr;
               });
    }
    bool started = false;
};

void BM_HallConnectToRoomListShown(benchmark::State& state) {
    platform::setLogSink(quiet);
    HallConnect fixture;
    fixture.setUp();
    fixture.startPeers();
    if (!fixture.started) {
        state.SkipWithError("the stand-in hall did not start");
        return;
    }
    for (auto _ : state) {
        if (!fixture.connect()) {
            state.SkipWithError("no room list");
            break;
        }
        state.PauseTiming();
        fixture.tearDown();
        fixture.setUp();
        state.ResumeTiming();
    }
    fixture.tearDown();
    platform::setLogSink(nullptr);
}
BENCHMARK(BM_HallConnectToRoomListShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
