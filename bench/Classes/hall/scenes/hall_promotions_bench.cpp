// The hall's promotions: a check-in period of 365 rewards parsed, the check-in dialog opened
// from the day's cache, the period fetched from the stand-in activity service, and the relief
// checks' two requests in a row, all on the main thread's frame loop.
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/CheckInLayer.h"
#include "Classes/hall/scenes/HallCheckIn.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/web/WebPeer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Builds an answer with rewards numbered from 1 to n, of which only the last has IsCheck set:
// period(7) gives days 1 to 7 with the mark on day 7. A comma goes before each entry except the
// first, so n = 0 still gives a well-formed empty list.
std::string period(int n) {
    std::string text = R"({"Status":1,"Message":"","TotalJoinNum":3,"Reward":[)";
    for (int i = 0; i < n; ++i) {
        text += (i ? "," : "") + std::string(R"({"ContinueJoinNum":)") + std::to_string(i + 1) +
                R"(,"IsCheck":)" + (i == n - 1 ? "true" : "false") +
                R"(,"IsRewarded":false,"ItemCode":"D","SilverNum":100,"Type":1})";
    }
    return text + "]}";
}

void BM_ParsePeriodOf365(benchmark::State& state) {
    const std::string text = period(365);
    // One record takes every parse, so the figure includes replacing the 365 rewards of the
    // iteration before.
    CheckIn record;
    for (auto _ : state) {
        record.parseGetCheckInData(text);
        benchmark::DoNotOptimize(checkInPage(record));
    }
}
BENCHMARK(BM_ParsePeriodOf365);

void BM_CheckInDialogFromTheCache(benchmark::State& state) {
    peers::loadTestSettings();
    std::string folder = std::filesystem::temp_directory_path() / "quib-bench-checkin";
    engine::FileUtils::shared().setWritablePath(folder);
    CheckIn& record = CheckIn::shared();
    // The day's record is written once, outside the timing; the iterations only read it back.
    record.AddRecordFileForCurrent(period(7));
    for (auto _ : state) {
        record.parseGetCheckInData(record.GetCurrentCheckInInfo());
        CheckInLayer* layer = CheckInLayer::create(nullptr);
        benchmark::DoNotOptimize(layer);
        // The layer is never added to a scene, so draining the pool is what frees it; its
        // destruction is part of the measured time.
        engine::AutoreleasePool::shared().drain();
    }
    // The record is the shared one, so its cached day is taken out before the folder goes and
    // later users don't meet it.
    record.RemoveCurrentRecord();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckInDialogFromTheCache)->Unit(benchmark::kMicrosecond);

// One GET to the stand-in, until its answer has been handed out on the main thread.
bool roundTrip(const std::string& url) {
    bool done = false;
    engine::HttpRequest request;
    request.setUrl(url);
    // The callback runs on this thread, from within a step() below, so the flag needs no lock.
    request.setResponseCallback([&](const engine::HttpResponse& response) {
        done = true;
        benchmark::DoNotOptimize(response.getResponseData().size());
    });
    engine::HttpClient::shared().send(request);
    // Frames of no length let the answer through without moving the virtual clock. The limit turns
    // an answer that never comes into false instead of an endless wait.
    for (int frames = 0; !done && frames < 2000000; ++frames) engine::Director::shared().step(0);
    return done;
}

void BM_CheckInPeriodFromTheService(benchmark::State& state) {
    peers::loadTestSettings();
    peers::WebPeer web{peers::WebPeerOptions{}};
    if (!web.start()) return state.SkipWithError("no port");
    Settings::shared().set(hallweb::kActivityBaseSetting, web.base());
    hallweb::CheckInFields fields{1, 1001, "alice", "860000000000001", 1798372800};
    const std::string url = hallweb::checkInUrl(1, fields);
    CheckIn record;
    for (auto _ : state) {
        bool done = false;
        engine::HttpRequest request;
        request.setUrl(url);
        request.setResponseCallback([&](const engine::HttpResponse& response) {
            const std::vector<char>& body = response.getResponseData();
            // The body is a plain run of chars, so it is copied into a string for the parser; the
            // copy and the parse both count as part of the round trip.
            record.parseGetCheckInData(std::string(body.begin(), body.end()));
            done = true;
        });
        engine::HttpClient::shared().send(request);
        while (!done) engine::Director::shared().step(0);
    }
    // Every answer was parsed into the same record, so a size of 7 shows that the period arrived
    // and also that repeated parses do not add up.
    if (record.rewards.size() != 7) state.SkipWithError("no period");
    engine::HttpClient::reset();
}
BENCHMARK(BM_CheckInPeriodFromTheService)->Unit(benchmark::kMicrosecond);

void BM_ReliefChecksRoundTrip(benchmark::State& state) {
    peers::loadTestSettings();
    peers::WebPeer web{peers::WebPeerOptions{}};
    if (!web.start()) return state.SkipWithError("no port");
    std::string base = web.base();
    // Drops the base's last character, its closing slash, because the paths passed to welfareUrl()
    // begin with one and the two would meet as a double slash.
    Settings::shared().set(hallweb::kWelfareBaseSetting, base.substr(0, base.size() - 1));
    const std::string query =
        hallweb::welfareQuery(hallweb::WelfareFields{1, 1003, "carol", "H,I,S", 1798372800});
    for (auto _ : state) {
        // The second request is sent only after the first has been answered, and not at all if the
        // first fails. One iteration is therefore two round trips one after the other.
        if (!roundTrip(hallweb::welfareUrl(false, "/FloorReward/GetPresent", query)) ||
            !roundTrip(hallweb::welfareUrl(false, "/FloorReward/GetFAConfig", query))) {
            return state.SkipWithError("no answer");
        }
    }
    engine::HttpClient::reset();
}
BENCHMARK(BM_ReliefChecksRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
