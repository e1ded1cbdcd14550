// Messages dispatched per second (decoding excluded), and round trips on loopback against the
// stand-in hall: from the hall's connect to the complete room list of three areas (5 round
// trips: version, areas, three room lists) and from the login to the game information (2),
// each per round trip beside one bare request and reply of the network layer in the same run.
// The timed loop runs its frames with no rest between them (as the network layer's own does).
#include "Classes/hall/core/CoreImpl.h"
#include "Classes/network/MCClientImpl.h"
#include "platform/base/Log.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using peers::pumpUntil;

// The fakes are members, so they are destroyed only after the destructor's body has run; the core
// is therefore purged while the delegate and config it was given still exist.
struct Core {
    hallfakes::ClientMaker maker;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    hallfakes::FakeDelegate delegate;
    CoreImpl* core;
    Core() {
        platform::setLogSink([](const char*) {});
        // Purged before it is asked for, so that a core left by an earlier benchmark does not
        // carry its state into this one.
        CoreImpl::purgeCoreImpl();
        core = CoreImpl::sharedCoreImpl();
        core->init(&delegate, &config);
    }
    ~Core() { CoreImpl::purgeCoreImpl(); }
};

// The payload is built by the caller before the loop, so an iteration holds the dispatch itself
// and the two clean-up steps after it.
void dispatchRate(benchmark::State& state, int id, int operation, const std::string& payload) {
    Core fixture;
    for (auto _ : state) {
        fixture.core->dispatch(false, id, operation, payload.data(),
                               static_cast<int>(payload.size()));
        // The fake delegate appends an entry for each call it gets; without the clearing the list
        // would grow with the iteration count and the later iterations would pay for it.
        fixture.delegate.calls.clear();
        // This loop steps no frame, so the pool is drained by hand; otherwise objects autoreleased
        // by the dispatch would pile up for the whole run.
        engine::AutoreleasePool::shared().drain();
    }
    state.SetItemsProcessed(state.iterations());
}

// A 16-byte head followed by 108 bytes for each area, all zero except the count, which goes into
// the first four bytes in the machine's own byte order. With 20 areas that is 16 + 2160 = 2176
// bytes.
std::string areas(int count) {
    std::string bytes(16 + 108 * count, '\0');
    std::memcpy(&bytes[0], &count, 4);
    return bytes;
}

BENCHMARK_CAPTURE(dispatchRate, kicked_off_80103, 80103, 0, std::string());
BENCHMARK_CAPTURE(dispatchRate, room_full_60009, 60009, 0, std::string());
BENCHMARK_CAPTURE(dispatchRate, twenty_areas, 10, 2, areas(20));

// --- round trips -----------------------------------------------------------------------

bool seen(const hallfakes::FakeDelegate& delegate, const std::string& call) {
    // The whole text has to match, arguments included: an entry of onGetAreasSucceed with a number
    // other than 3 does not satisfy a wait for "onGetAreasSucceed(3)".
    return std::find(delegate.calls.begin(), delegate.calls.end(), call) != delegate.calls.end();
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The extra reference keeps the client readable after destroy(). Its count falls to 1 once the
// other holders have let go, which needs frames to be pumped, and the release then gives up the
// last reference. A null client is ignored.
void destroyAndWait(mc::MCClient* client) {
    if (!client) return;
    auto* impl = static_cast<MCClientImpl*>(client);
    impl->retain();
    client->destroy();
    pumpUntil([impl] { return impl->referenceCount() == 1; });
    impl->release();
}

// Each iteration: connect, version, areas, the rooms of each area; then login and game info.
void hallRoundTrips(benchmark::State& state, bool login) {
    peers::loadTestSettings();
    engine::Director::shared().reset();
    peers::HallPeer peer(peers::HallWorld::standard(), {});
    peer.start();
    platform::setLogSink([](const char*) {});
    hallfakes::FakeStorage storage;
    storage.hall = {"127.0.0.1", peer.hallBasePort(), 6};
    hallfakes::FakeConfig config;
    hallfakes::FakeDelegate delegate;
    std::vector<double> times;
    for (auto _ : state) {
        // Getting the core and initialising it stay outside the benchmark's own clock; the connect
        // below is inside it, but outside the times kept for the counters.
        state.PauseTiming();
        CoreImpl* core = CoreImpl::sharedCoreImpl();
        core->init(&delegate, &config);
        delegate.calls.clear();
        state.ResumeTiming();
        core->createHallClient();
        // From the connect: the version check goes out as the connection reports it.
        pumpUntil([&] { return core->isHallWaiting(); }, 10, {});
        // Taken once the connection is up and the core is waiting for the version answer, so the
        // cost of connecting is not spread over the round trips.
        auto start = std::chrono::steady_clock::now();
        pumpUntil([&] { return seen(delegate, "onCheckVersionSucceed"); }, 10, {});
        core->getAreas();
        pumpUntil([&] { return seen(delegate, "onGetAreasSucceed(3)"); }, 10, {});
        for (int area = 10; area < 13; ++area) {
            // The awaited text is the same for all three areas. Without the clearing, the entry of
            // area 10 would end the waits for 11 and 12 at once.
            delegate.calls.clear();
            core->getRooms(area);
            pumpUntil([&] { return seen(delegate, "onGetRoomsSucceed(2)"); }, 10, {});
        }
        if (login) {
            // Restarts the measurement, so the five trips before it drop out of the login figure
            // though they are still made in each iteration.
            start = std::chrono::steady_clock::now();
            core->login("alice", "secret1");
            pumpUntil([&] { return seen(delegate, "onLogonSucceed"); }, 10, {});
            // The user id comes from the core, so this has to follow the wait for the login's
            // success.
            core->queryUserGameInfo(core->getUserId());
            pumpUntil([&] { return seen(delegate, "onQueryUserGameInfoSucceed"); }, 10, {});
        }
        // One mean per iteration: 5 ms from the version check to the third room list is kept as 1
        // ms for each trip.
        times.push_back(seconds(start) / (login ? 2 : 5));
        state.PauseTiming();
        // The client is fetched and retained before the purge, as the core can't be asked for it
        // afterwards. Pumping until only this reference is left keeps one iteration's teardown
        // from running into the next connect.
        mc::MCClient* hall = core->hallClient();
        auto* impl = static_cast<MCClientImpl*>(hall);
        impl->retain();
        CoreImpl::purgeCoreImpl();
        pumpUntil([impl] { return impl->referenceCount() == 1; });
        impl->release();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    // Seconds become microseconds. With 30 iterations the index is 15, the upper of the two middle
    // values; at least one iteration must have run.
    state.counters["median_rt_us"] = times[times.size() / 2] * 1e6;
    state.counters["worst_rt_us"] = times.back() * 1e6;
}

// The connection's own events and the replies arrive through the same callback and are told apart
// by request id; the echo comes back under the id that was sent, 30011.
struct Listener : mc::MCClientNotify {
    int replies = 0;
    bool connected = false;
    void onDataReceived(mc::MCClient*, _tagCONTEXT_HEAD*, REQUEST* request) override {
        if (request->nRequestID == mc::kEventConnected) connected = true;
        if (request->nRequestID == 30011) ++replies;
    }
};

// The network layer alone: one request and its echo.
void networkRoundTrip(benchmark::State& state) {
    peers::loadTestSettings();
    engine::Director::shared().reset();
    peers::Peer peer(peers::echoScript());
    peer.start();
    Listener listener;
    mc::MCClient* client =
        mc::MCClientFactory::createClient("127.0.0.1", peer.portText().c_str(), &listener);
    pumpUntil([&] { return listener.connected; }, 10, {});
    std::vector<double> times;
    char record[36] = {};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Read before the send, so that a reply can't be counted already when the comparison value
        // is taken.
        int before = listener.replies;
        client->sendRequest(30011, record, sizeof record, true);
        pumpUntil([&] { return listener.replies > before; }, 10, {});
        times.push_back(seconds(start));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_rt_us"] = times[times.size() / 2] * 1e6;
    state.counters["worst_rt_us"] = times.back() * 1e6;
    // Has to come before the function returns, as the listener and the peer are locals that the
    // client still uses until it is down.
    destroyAndWait(client);
}

// Real time is used because most of a round trip is spent outside the main thread's own work,
// which CPU time would not show.
BENCHMARK(networkRoundTrip)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hallRoundTrips, connect_to_room_list, false)
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
// The benchmark's own time for this variant covers the room lists as well as the login; only the
// two counters show the login part alone.
BENCHMARK_CAPTURE(hallRoundTrips, login_to_game_info, true)
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
