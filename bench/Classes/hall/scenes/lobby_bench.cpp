// The lobby: its construction (frame, head, both button rows, the room cards), and one frame
// with 20 rooms in its table view, stepped alone and drawn through the renderer. No hall
// connection: the rooms are given to the hall core directly.

#include <benchmark/benchmark.h>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "platform/base/Log.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <cstring>
#include <string>

namespace {

void quiet(const char*) {}

// Two areas of ten rooms each.
void giveTwentyRooms() {
    RefArray<IArea>* areas = RefArray<IArea>::create();
    for (int a = 0; a < 2; ++a) {
        IArea* area = IArea::create(10 + a);
        for (int r = 0; r < 10; ++r) {
            // Zeroed as a whole, which also ends the room name: the copy below brings only the
            // characters, without a terminator.
            _tagROOM record{};
            // The ids run from 100 to 119 without repeats; the last is 100 + 1 * 10 + 9. The
            // deposits below go from 0 to 900 in each area.
            record.nRoomID = 100 + a * 10 + r;
            record.nAreaID = 10 + a;
            record.nLayOrder = r;
            record.nMinDeposit = 100 * r;
            std::string name = "room " + std::to_string(record.nRoomID);
            std::memcpy(record.szRoomName, name.data(), name.size());
            area->addRoom(IRoom::create(record));
        }
        areas->add(area);
    }
    HallCore::sharedHallCore()->setAreas(areas);
}

// The rooms have to be in the hall core before the lobby is made, as its cards are laid out from
// them. The static step() lets the benchmarks advance the director without going through the
// fixture.
struct Lobby {
    Lobby() {
        platform::setLogSink(quiet);
        engine::Director::shared().reset();
        giveTwentyRooms();
        stage = engine::Scene::create();
        engine::Director::shared().runWithScene(stage);
        // Makes the stage the running scene before the lobby is added to it.
        step();
        lobby = RoomScene::create(false);
        stage->addChild(lobby);
        // Called by hand, since no hall connection is there to report the rooms.
        lobby->createRoomPanels();
        // Ten frames, a sixth of a second of virtual time, so that the work of the first frames
        // does not count in the timed ones.
        for (int i = 0; i < 10; ++i) step();
    }
    ~Lobby() {
        // The scene goes first, as the lobby uses the hall core; the pool is drained last, to free
        // what both have left in it.
        engine::Director::shared().reset();
        HallCore::purgeHallCore();
        engine::AutoreleasePool::shared().drain();
        platform::setLogSink(nullptr);
    }
    static void step() { engine::Director::shared().step(1.0f / 60); }

    engine::Scene* stage = nullptr;
    RoomScene* lobby = nullptr;
};

void BM_LobbyConstruction(benchmark::State& state) {
    platform::setLogSink(quiet);
    giveTwentyRooms();
    for (auto _ : state) {
        // The lobby is never put on a scene, so no frame is included. The drain at the end of the
        // iteration frees it, and that time is counted.
        RoomScene* lobby = RoomScene::create(false);
        lobby->createRoomPanels();
        benchmark::DoNotOptimize(lobby);
        engine::AutoreleasePool::shared().drain();
    }
    HallCore::purgeHallCore();
    platform::setLogSink(nullptr);
}
BENCHMARK(BM_LobbyConstruction)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameTwentyRooms(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) Lobby::step();
}
BENCHMARK(BM_LobbyFrameTwentyRooms)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameTwentyRoomsRendered(benchmark::State& state) {
    // The renderer is in place before the fixture builds the lobby and steps it, so the settling
    // frames run under the same conditions as the timed ones.
    render::Renderer::install();
    Lobby lobby;
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        Lobby::step();
        // Draws the whole stage after its step, so the difference from the benchmark above is the
        // cost of drawing.
        render::Renderer::renderScene(*lobby.stage, canvas);
    }
    engine::RenderTexture::setPainter(nullptr);
}
BENCHMARK(BM_LobbyFrameTwentyRoomsRendered)->Unit(benchmark::kMillisecond);

}  // namespace
