// The table's side of the game-server protocol.
// - WaitedThrow: a throw from the request object through the connection, an in-process peer
//   on loopback (which answers 10 and the throw notice) and back to the layer; frames are run
//   back to back, so the figure is the library's own latency. Median and worst in counters.
// - Dispatch: notices handed to the receivers as the pump hands them over (no decoding).
// - WholeHands: hands against game_peer with --seat-timeout 0 (the server plays chair 0 as
//   soon as a stage waits for it), from the start request to the result.
// With the worker's own waits (10 ms select, 100 ms idle sleep) the figures are mostly those
// waits; the runs with 1 and 1 show what the protocol itself costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCClientImpl.h"
#include "bench/game/framework/QuietWorker.h"
#include "game/framework/SKGameNotify.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "tests/game/framework/TableClient.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Peer.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

void quiet(const char*) {}

struct BenchNotify : CSKGameNotify {
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

// Counts the throws that reach the layer and keeps nothing else.
struct CountingLayer : frameworkfakes::FakeLayer {
    void NTF_CardsThrow(_tagCARDS_THROW*) override { ++throws; }
    void NTF_CardsPass(_tagCARDS_PASS*) override { ++passes; }
    void NTF_StartGame(const _tagSTART_GAME*) override { ++starts; }
    void armUnexpectCallback(float) override {}
    void stopUnexpectionAni() override {}
    long throws = 0, passes = 0, starts = 0;
};

// Answers a throw as the game server does: the reply, then the notice of the throw.
peers::Script throwAnswering() {
    peers::Script script;
    script.onMessage = [](peers::Conversation& conversation, const peers::PeerMessage& message) {
        if (message.requestId != 221080) return;
        conversation.send(10, message.session, nullptr);
        std::string thrown(320, '\0');
        std::memcpy(&thrown[0], message.payload.data(), std::min<size_t>(message.payload.size(), 320));
        conversation.notify(221170, thrown);
    };
    return script;
}

// The worker's select time-out and idle sleep (ms) are the arguments: 10 and 100 are the
// library's own, 1 and 1 show what remains without them.
void WaitedThrow(benchmark::State& state) {
    QuietWorker worker(state, 0, 1);
    peers::loadTestSettings();
    engine::Director::shared().reset();
    peers::Peer peer(throwAnswering());
    peer.start();
    frameworkfakes::TableFixtureBase table;
    CountingLayer layer;
    BenchNotify notify;
    notify.setTableLayer(&layer);
    mc::MCClient* client =
        mc::MCClientFactory::createClient("127.0.0.1", peer.portText().c_str(), &notify);
    auto* impl = static_cast<MCClientImpl*>(client);
    impl->retain();  // to see the worker let go of it at the end
    auto request = std::make_unique<CMyRequest>(client);
    request->setTableLayer(&layer);
    layer.connect = request.get();
    bool connected = peers::pumpUntil([&] { return layer.called("socketConnect"); }, 10,
                                      std::chrono::microseconds(0));
    table.app->GetResponse()->wait(0, WAITING_NOTHING);
    _tagCARDS_THROW thrown{};
    thrown.unite.count = 3;
    std::vector<double> micros;
    for (auto _ : state) {
        if (!connected) {
            state.SkipWithError("no connection to the peer");
            break;
        }
        long before = layer.throws;
        auto start = Clock::now();
        request->ThrowCard(nullptr, &thrown);
        peers::pumpUntil([&] { return layer.throws > before; }, 10, std::chrono::microseconds(0));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        table.app->GetResponse()->wait(0, WAITING_NOTHING);
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["worst_us"] = micros.back();
    }
    request.reset();
    peers::pumpUntil([impl] { return impl->referenceCount() == 1; });
    impl->release();
}
BENCHMARK(WaitedThrow)->Args({10, 100})->Args({1, 1})->Iterations(500)->Unit(benchmark::kMicrosecond);

void Dispatch(benchmark::State& state) {
    platform::setLogSink(quiet);
    frameworkfakes::TableFixtureBase table;
    table.seatFive();
    CountingLayer layer;
    BenchNotify notify;
    notify.setTableLayer(&layer);
    _tagCARDS_THROW thrown{};
    thrown.chair = 2;
    thrown.unite.count = 2;
    _tagCARDS_PASS pass{};
    pass.chair = 3;
    int32_t ready[4] = {502, 33, 7, 1};
    struct Notice {
        int id;
        std::vector<char> payload;
    };
    auto bytes = [](const void* data, size_t size) {
        auto* p = static_cast<const char*>(data);
        return std::vector<char>(p, p + size);
    };
    std::vector<Notice> notices = {{221170, bytes(&thrown, sizeof thrown)},
                                   {223100, bytes(&pass, sizeof pass)},
                                   {201160, bytes(ready, sizeof ready)}};
    _tagCONTEXT_HEAD head;
    long delivered = 0;
    for (auto _ : state) {
        for (Notice& notice : notices) {
            REQUEST request;
            request.nRequestID = notice.id;
            request.nDataLen = notice.payload.size();
            request.pData = notice.payload.data();
            notify.onDataReceived(nullptr, &head, &request);
            ++delivered;
        }
    }
    state.SetItemsProcessed(delivered);
    platform::setLogSink(nullptr);
}
BENCHMARK(Dispatch);

// Arguments: hands a run, then the worker's select time-out and idle sleep (ms), as above.
void WholeHands(benchmark::State& state) {
    QuietWorker worker(state, 1, 2);
    peers::loadTestSettings();
    engine::Director::shared().reset();
    const int hands = static_cast<int>(state.range(0));
    auto peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                          {"--variant", "biesan", "--seconds", "600",
                                           "--seat-timeout", "0"});
    if (!peer) {
        state.SkipWithError("game_peer did not start");
        return;
    }
    double seconds = 0;
    long played = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        tableclient::TableClient table(peer->portText(), hands);
        table.layer.setPlaying(false);  // the server plays chair 0: no late answers
        peers::pumpUntil([&] { return table.done(); }, 300, std::chrono::microseconds(0));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        played += table.results;
    }
    state.counters["hands_per_s"] = played / seconds;
}
BENCHMARK(WholeHands)
    ->Args({20, 10, 100})
    ->Args({20, 1, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
