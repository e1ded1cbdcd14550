// Connections over loopback: a small request through the main thread, the worker, the socket,
// an echo peer and back through the pump. Frames are run back to back (no frame interval), so
// the figures show the library's own latency; the select time-out and the idle sleep of the
// worker are the arguments, so that their share can be read off.
#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCClient.h"
#include "Classes/network/MCClientImpl.h"
#include "platform/engine/Director.h"
#include "tests/peers/Frames.h"
#include "tests/peers/Peer.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kBusy = std::chrono::microseconds(0);
constexpr int kFirstReply = 100;

// A run with a long minimum time outlasts a peer's usual minute.
peers::PeerOptions lastingPeer() {
    peers::PeerOptions options;
    options.lifetimeSeconds = 3600;
    return options;
}

class Counter : public mc::MCClientNotify {
public:
    bool connected = false;
    long replies = 0;
    void onDataReceived(mc::MCClient*, _tagCONTEXT_HEAD*, REQUEST* request) override {
        if (request->nRequestID == mc::kEventConnected) connected = true;
        if (request->nRequestID >= kFirstReply) ++replies;
    }
};

void tune(int selectTimeoutMs, int idleSleepMs) {
    MCAsyncNobTask::Tuning tuning;
    tuning.selectTimeoutMs = selectTimeoutMs;
    tuning.idleSleepMs = idleSleepMs;
    MCAsyncNobTask::setTuning(tuning);
}

// Connections to one echo peer, connected before the clock starts.
class Bench {
public:
    explicit Bench(int connections)
        : peer_(peers::echoScript(), lastingPeer()), counters_(connections) {
        peers::loadTestSettings();
        engine::Director::shared().reset();
        peer_.start();
        for (Counter& counter : counters_) {
            clients_.push_back(
                mc::MCClientFactory::createClient("127.0.0.1", peer_.portText().c_str(), &counter));
        }
        ok_ = peers::pumpUntil([this] {
            for (const Counter& counter : counters_) {
                if (!counter.connected) return false;
            }
            return true;
        });
    }
    ~Bench() {
        for (mc::MCClient* client : clients_) client->destroy();
        // Lets the worker take the channels down before the peer goes.
        peers::pumpUntil([this] { return peer_.open() == 0; }, 5.0, kBusy);
        for (int i = 0; i < 10; ++i) engine::Director::shared().step(0);
    }

    bool ok() const { return ok_; }

    // Every connection sends `each` requests of `payload`; returns once all replies are in.
    bool exchange(int each, std::string& payload) {
        long expected = 0;
        for (size_t i = 0; i < clients_.size(); ++i) {
            for (int n = 0; n < each; ++n) {
                clients_[i]->sendRequest(kFirstReply, payload.data(),
                                         static_cast<int>(payload.size()), true);
            }
            expected += counters_[i].replies + each;
        }
        return peers::pumpUntil(
            [&] {
                long total = 0;
                for (const Counter& counter : counters_) total += counter.replies;
                return total >= expected;
            },
            10.0, kBusy);
    }

private:
    peers::Peer peer_;
    std::vector<Counter> counters_;
    std::vector<mc::MCClient*> clients_;
    bool ok_ = false;
};

// One request at a time on one connection, with the worker's select time-out in ms.
void roundTrip(benchmark::State& state, int selectTimeoutMs) {
    tune(selectTimeoutMs, 100);
    {
        Bench bench(1);
        if (!bench.ok()) state.SkipWithError("no connection");
        std::string payload(64, 'x');
        for (auto _ : state) {
            if (!bench.exchange(1, payload)) state.SkipWithError("no reply");
        }
    }
    tune(10, 100);
}

// Argument: the select time-out in ms.
void BM_RoundTrip(benchmark::State& state) {
    roundTrip(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RoundTrip)->Arg(10)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker as it is tuned, woken by every push, against one that polls (a select time-out
// of 0) and so takes work as soon as it is there.
void RoundTrip_ours(benchmark::State& state) {
    roundTrip(state, MCAsyncNobTask::Tuning().selectTimeoutMs);
}
void RoundTrip_reference(benchmark::State& state) {
    roundTrip(state, 0);
}
BENCHMARK(RoundTrip_ours)->Name("RoundTrip/ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RoundTrip_reference)
    ->Name("RoundTrip/reference")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Several connections, each with 8 requests out at once. Arguments: connections, select
// time-out in ms.
void BM_Requests(benchmark::State& state) {
    constexpr int kWindow = 8;
    tune(static_cast<int>(state.range(1)), 100);
    {
        Bench bench(static_cast<int>(state.range(0)));
        if (!bench.ok()) state.SkipWithError("no connection");
        std::string payload(64, 'x');
        for (auto _ : state) {
            if (!bench.exchange(kWindow, payload)) state.SkipWithError("no reply");
        }
        state.SetItemsProcessed(state.iterations() * state.range(0) * kWindow);
    }
    tune(10, 100);
}
BENCHMARK(BM_Requests)
    ->Args({1, 10})
    ->Args({4, 10})
    ->Args({16, 10})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first connect of an idle worker, which sleeps while it has no channel until a message
// comes. Argument: the idle sleep in ms. The main thread spins while it waits: when the
// scheduler places the woken worker on the spinning thread's core, the worker waits for the
// rest of that thread's slice (3 to 6 ms on a loaded machine), which a frame loop that rests
// between its frames does not pay.
void BM_FirstConnect(benchmark::State& state) {
    int idleMs = static_cast<int>(state.range(0));
    tune(10, idleMs);
    peers::loadTestSettings();
    engine::Director::shared().reset();
    peers::Peer peer({}, lastingPeer());
    peer.start();
    int round = 0;
    for (auto _ : state) {
        Counter counter;
        mc::MCClient* client =
            mc::MCClientFactory::createClient("127.0.0.1", peer.portText().c_str(), &counter);
        auto* impl = static_cast<MCClientImpl*>(client);
        if (!peers::pumpUntil([&] { return counter.connected; }, 10.0, kBusy)) {
            state.SkipWithError("no connection");
        }
        state.PauseTiming();
        impl->retain();
        client->destroy();
        peers::pumpUntil([&] { return impl->referenceCount() == 1; }, 10.0, kBusy);
        impl->release();
        // The worker is asleep now, at some point of its sleep.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(idleMs + (round++ * 37) % (idleMs + 1)));
        state.ResumeTiming();
    }
    tune(10, 100);
}
BENCHMARK(BM_FirstConnect)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
