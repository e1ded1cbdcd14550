// The HTTP client's cost over a bare libcurl request, both against a loopback server with
// kept-alive connections. The client's figure includes the hand-off to its worker thread and
// back to the main thread, where frames are stepped back to back until the answers are in.
#include "platform/engine/Director.h"
#include "platform/http/CurlGlobal.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpResponse.h"
#include "tests/platform/http/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

const char* kBody = R"({"State":1,"UpdateWay":0,"Overlook":false,"Version":"1.0.0"})";

// The server is built and its route added on the first call, so the benchmarks share one instance;
// nothing deletes it, so it stays up until the process ends.
httptest::LoopbackHttpServer& server() {
    static httptest::LoopbackHttpServer* instance = [] {
        auto* s = new httptest::LoopbackHttpServer();
        s->route("/api/version/check", {200, kBody});
        return s;
    }();
    return *instance;
}

// libcurl may hand over one body in several pieces, so each is appended. Returning anything but
// size * count makes libcurl abort the transfer with a write error.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_BareCurl(benchmark::State& state) {
    engine::initCurlOnce();
    const std::string url = server().url("/api/version/check?gamecode=quib");
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // One easy handle serves all iterations, which lets libcurl keep its connection open and
    // leaves the set-up out of the timing.
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(body.data());
    }
    curl_easy_cleanup(easy);
}
// Wall time is measured because time spent waiting on the socket would not show in this thread's
// CPU time.
BENCHMARK(BM_BareCurl)->UseRealTime();

// `inFlight` requests at a time, each answered in a later frame, as in the game.
void BM_HttpClient(benchmark::State& state) {
    engine::Director& director = engine::Director::shared();
    director.reset();
    HttpClient::reset();
    HttpClient& client = HttpClient::shared();
    const int inFlight = static_cast<int>(state.range(0));
    HttpRequest request;
    request.setUrl(server().url("/api/version/check?gamecode=quib"));
    request.setTag("requestCHECKVERSION");
    int answered = 0;
    bool failed = false;
    // The callback refers to locals, so the loop below waits for the whole batch before they can
    // go. A failed response counts as answered too and only sets the flag, which is reported after
    // the loop.
    request.setResponseCallback([&](const HttpResponse& response) {
        ++answered;
        failed = failed || !response.isSucceed();
        benchmark::DoNotOptimize(response.getResponseData().data());
    });
    for (auto _ : state) {
        answered = 0;
        for (int i = 0; i < inFlight; ++i) client.send(request);
        while (answered < inFlight) {
            director.step(1.0f / 60);
            // Lets other threads, the client's worker among them, run before the next frame.
            if (answered < inFlight) std::this_thread::yield();
        }
    }
    if (failed) state.SkipWithError("request failed");
    // Counts requests, not batches: 10 iterations of 16 make 160 items, so the rates for 1 and 16
    // in flight compare directly.
    state.SetItemsProcessed(state.iterations() * inFlight);
    HttpClient::reset();
}
BENCHMARK(BM_HttpClient)->Arg(1)->Arg(16)->UseRealTime();

void BM_BareCurlBatch(benchmark::State& state) {
    // The same batches as the client's, run by a bare multi handle on this thread.
    engine::initCurlOnce();
    const int inFlight = static_cast<int>(state.range(0));
    const std::string url = server().url("/api/version/check?gamecode=quib");
    CURLM* multi = curl_multi_init();
    std::string body;
    for (auto _ : state) {
        for (int i = 0; i < inFlight; ++i) {
            // Each request gets a new easy handle, but the connections sit in the multi handle's
            // cache, which outlives the batch, so later batches can reuse them.
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            curl_multi_add_handle(multi, easy);
        }
        // Starts above zero only to enter the loop; curl_multi_perform then overwrites it with the
        // number of unfinished transfers.
        int running = inFlight;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            curl_multi_remove_handle(multi, message->easy_handle);
            curl_easy_cleanup(message->easy_handle);
        }
        body.clear();
    }
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * inFlight);
}
BENCHMARK(BM_BareCurlBatch)->Arg(1)->Arg(16)->UseRealTime();

}  // namespace
