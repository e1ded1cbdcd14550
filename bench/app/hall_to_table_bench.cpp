// The game's start-up to a seated online table against the stand-in servers on loopback, wall
// time: the launch and the hall's connect, the version check, the areas and rooms, the logon
// and the game information, the room's entry and the new table, the online table's connect,
// version check and entry at the game server. Counted per walk: the messages the hall and the
// room server received (each waited request is one round trip).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/base/Log.h"
#include "tests/app/HallWalk.h"

namespace {

void BM_HallConnectToEnteredOnlineTable(benchmark::State& state) {
    platform::setLogSink([](const char*) {});
    const std::string writable =
        (std::filesystem::temp_directory_path() / "quib_hall_to_table_bench/").string();
    std::filesystem::create_directories(writable);
    hallwalk::Walk walk;
    if (!walk.startPeers()) return state.SkipWithError(walk.failure.c_str());
    double messages = 0;
    for (auto _ : state) {
        const size_t before = walk.hall->hallReceived().size() + walk.hall->roomReceived().size();
        bool seated = walk.launch(writable) && walk.logOn() && walk.enterTable();
        state.PauseTiming();
        messages += static_cast<double>(walk.hall->hallReceived().size() +
                                        walk.hall->roomReceived().size() - before);
        if (CGameScene* table = hallwalk::running<CGameScene>())
            table->menuQuitCallback(table->topMenuItem(BaseGame::kQuitItemTag));
        if (seated) walk.backInTheHall();
        walk.land();
        state.ResumeTiming();
        if (!seated) return state.SkipWithError(walk.failure.c_str());
    }
    state.counters["hall_and_room_messages"] =
        benchmark::Counter(messages, benchmark::Counter::kAvgIterations);
    walk.game->stop();
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_HallConnectToEnteredOnlineTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
