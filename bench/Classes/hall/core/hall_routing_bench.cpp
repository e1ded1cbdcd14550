// Hall events routed per second from the core's dispatch through the hall core to a hall
// scene's handler and to a dialog (goal: a million a second); reading both full account files
// and saving one account (goal: under 1 ms each); the room list of 200 rooms.
#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/UserData.h"
#include "platform/base/Log.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/FileUtils.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/HallSceneFakes.h"
#include "tests/peers/TestSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Counts instead of recording.
struct CountingScene : hallfakes::RecordingScene {
    // Both overrides add to this one counter, so the check in routed() works for either
    // destination but does not tell which of them was reached.
    long handled = 0;
    void onLoginPasswordWrong() override { ++handled; }
    void showDialog(const char*, OnPositiveClickListener*, OnNegativeClickListener*) override {
        ++handled;
    }
};

// Joins the whole route: the core reports to the hall core, and the hall core to the current
// scene. The scene and the fakes are members, so they outlast both purges in the destructor.
struct Routed {
    hallfakes::ClientMaker maker;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    hallfakes::RecordingGameDelegate game;
    CountingScene scene;
    HallCore* hall;
    CoreImpl* core;
    Routed() {
        platform::setLogSink([](const char*) {});
        CoreImpl::purgeCoreImpl();
        HallCore::purgeHallCore();
        hall = HallCore::sharedHallCore();
        hall->init(&game);
        // The scene must be current before the first dispatch, or the events would not reach its
        // counter.
        hall->setCurrentScene(&scene);
        core = CoreImpl::sharedCoreImpl();
        // The hall core stands where the other fixture puts a fake delegate, which is what makes a
        // dispatch travel on to the scene.
        core->init(hall, &config);
    }
    ~Routed() {
        HallCore::purgeHallCore();
        CoreImpl::purgeCoreImpl();
    }
};

void routed(benchmark::State& state, int id) {
    Routed fixture;
    for (auto _ : state) fixture.core->dispatch(false, id, 0, nullptr, 0);
    // One event is sent per iteration, so the counter has to equal the iteration count exactly; an
    // event that is dropped or delivered twice makes the figure void.
    if (fixture.scene.handled != static_cast<long>(state.iterations())) state.SkipWithError("lost");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(routed, to_a_handler_1020, 1020);
BENCHMARK_CAPTURE(routed, to_a_dialog_60009, 60009);

struct Accounts {
    std::string folder;
    Accounts() {
        platform::setLogSink([](const char*) {});
        peers::loadTestSettings();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/quib-accounts-bench-XXXXXX";
        // The slash is added here because file names are appended to the folder directly, as with
        // common.usl below.
        folder = std::string(mkdtemp(pattern)) + "/";
        engine::FileUtils::shared().setWritablePath(folder);
        // The reader captures this fixture and reads its folder when called, so it must not stay
        // installed after the fixture is gone; the destructor takes it out first.
        UserData::setDeviceReader([this] {
            return UserData::Device{"356938035643809", "android-bench", "hall-bench",
                                    folder + "common.usl"};
        });
        // Leaves player0 to player7 with the ids 1000 to 1007 on disk before any timing starts.
        for (int i = 0; i < 8; ++i) {
            std::string name = "player" + std::to_string(i);
            UserData::saveUserList20(name.c_str(), 1000 + i, true, "password-12345");
        }
    }
    ~Accounts() {
        UserData::setDeviceReader({});
        std::system(("rm -rf " + folder).c_str());
    }
};

void readBothFullFiles(benchmark::State& state) {
    Accounts accounts;
    _tagUSERLIST_USER20 list[UserData::kMaxUsers];
    for (auto _ : state) {
        int count = 0, last = 0;
        UserData::getUserList20(count, last, list);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(readBothFullFiles)->Unit(benchmark::kMicrosecond);

// player3 with id 1003 is one of the accounts the fixture has already saved, so each iteration
// saves a known account again and does not lengthen the list.
void saveOneAccount(benchmark::State& state) {
    Accounts accounts;
    for (auto _ : state) UserData::saveUserList20("player3", 1003, true, "password-12345");
}
BENCHMARK(saveOneAccount)->Unit(benchmark::kMicrosecond);

// The areas are built once and handed over before the loop; what is timed is getRooms() making its
// list and the pool being drained after it.
void roomListOf200(benchmark::State& state) {
    Routed fixture;
    RefArray<IArea>* areas = RefArray<IArea>::create();
    for (int a = 0; a < 10; ++a) {
        IArea* area = IArea::create(a + 1);
        for (int r = 0; r < 20; ++r) {
            _tagROOM record{};
            // Ids stay distinct across areas, as an area has 20 rooms and the step is 100: the
            // first area holds 0 to 19, the last 900 to 919.
            record.nRoomID = a * 100 + r;
            // In each area the orders 0 to 5 occur three times and 6 twice, and the ten areas
            // repeat the same pattern.
            record.nLayOrder = r % 7;  // many equal orders: keys move on by 1000
            area->addRoom(IRoom::create(record));
        }
        areas->add(area);
    }
    fixture.hall->setAreas(areas);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.hall->getRooms());
        engine::AutoreleasePool::shared().drain();
    }
    // Ten areas of 20 rooms, so the rate is given in rooms and not in lists.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(roomListOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
