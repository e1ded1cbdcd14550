/*
 * Runs the HTTP client against a real server on the loopback address. The fixture's send()
 * attaches a call-back that copies the response into `seen`, and runFramesUntil() plays the main
 * loop, because answers are delivered by the engine's frames and not by the sending call. Answers
 * may arrive in an order other than that of sending, so tests with several requests look them up
 * by tag. The client and the director are shared objects and are reset around each test, which
 * also drops the time-outs a test has set. Timing tests use the steady clock and check mainly that
 * a limit did not strike too early.
 */
#include "platform/http/HttpClient.h"

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scheduler.h"
#include "platform/http/HttpResponse.h"
#include "tests/platform/http/LoopbackHttpServer.h"
#include "tests/platform/http/SilentListener.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using httptest::LoopbackHttpServer;
using Stall = LoopbackHttpServer::Stall;
using SteadyClock = std::chrono::steady_clock;

// What a call-back saw, copied out of the response.
struct Seen {
    std::string tag;
    bool succeeded = false;
    // Starts at -1 to stay apart from 0, which the client reports when no response came.
    long code = -1;
    std::string body;
    std::string error;
    std::thread::id thread;
    // Compared with the frame of arrival to show that an answer does not come within the frame
    // that sent its request.
    uint64_t sentInFrame = 0;
    uint64_t frame = 0;  // in which it arrived
};

std::string gzip(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own,
    // as "Content-Encoding: gzip" calls for.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the largest size the result can have, so one deflate() call with
    // Z_FINISH completes the stream. The string is then cut to the bytes really written.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

uint64_t currentFrame() {
    return engine::Director::shared().getTotalFrames();
}

// libcurl words its time-outs in several ways ("Timeout was reached", "Connection timeout").
bool saysTimeout(std::string error) {
    // std::tolower() is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the detour through unsigned char. The string is the function's own copy.
    for (char& c : error) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return error.find("timeout") != std::string::npos;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame counts and client settings start afresh, so the tests do not depend on their
        // order.
        engine::Director::shared().reset();
        HttpClient::reset();
        server.route("/ok", {200, R"({"State":2,"Version":"1.2.3"})"});
        server.route("/missing", {404, "no such page"});
        server.route("/fail", {500, "oops"});
        server.route("/text", {200, "<html>not json</html>"});
        // This answer is held back whole until release(), while the next one stops after the head
        // and the first part of its body.
        server.route("/slow", {200, "{}", Stall::BeforeReply});
        server.route("/slow-body", {200, "0123456789", Stall::AfterHead});
    }
    void TearDown() override {
        // The client goes first because its call-backs point into this fixture: none may run once
        // `seen` is gone. Answers still held back are let go before the server is destroyed.
        HttpClient::reset();
        engine::Director::shared().reset();
        server.release();
    }

    void send(const std::string& url, const std::string& tag,
              HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "",
              size_t maxBodySize = HttpRequest::kDefaultMaxBodySize) {
        HttpRequest request;
        request.setMaxBodySize(maxBodySize);
        request.setUrl(url);
        request.setTag(tag);
        request.setRequestType(type);
        request.setRequestData(body);
        // Noted now and captured by value, since the call-back runs in some later frame.
        const uint64_t sentInFrame = currentFrame();
        request.setResponseCallback([this, sentInFrame](const HttpResponse& response) {
            // The response is copied rather than kept by reference. `seen` has no lock, which
            // relies on call-backs arriving on the main thread; the first test checks that they
            // do.
            const std::vector<char>& data = response.getResponseData();
            seen.push_back({response.getTag(), response.isSucceed(), response.getResponseCode(),
                            std::string(data.begin(), data.end()), response.getErrorBuffer(),
                            std::this_thread::get_id(), sentInFrame, currentFrame()});
        });
        client().send(request);
    }

    // The main loop: frame after frame until `count` responses arrived or the deadline.
    bool runFramesUntil(size_t count, std::chrono::seconds deadline = std::chrono::seconds(20)) {
        const auto end = SteadyClock::now() + deadline;
        // One frame can deliver several answers, so `seen` may hold more than `count` afterwards.
        // If enough are there already, no frame is run.
        while (seen.size() < count && SteadyClock::now() < end) {
            engine::FrameDriver::frames(1);
            // Gives the transfers time to progress instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen.size() >= count;
    }

    // Gives the first match, or null if there is none. The pointer leads into `seen`, so it must
    // not be used after another answer has been added.
    const Seen* find(const std::string& tag) const {
        for (const Seen& s : seen) {
            if (s.tag == tag) return &s;
        }
        return nullptr;
    }

    static HttpClient& client() { return HttpClient::shared(); }

    LoopbackHttpServer server;
    std::vector<Seen> seen;
};

TEST_F(HttpClientTest, ResponsesOfEveryKindArriveOnTheMainThread) {
    struct Case {
        const char* path;
        bool succeeded;
        long code;
        const char* body;
    };
    const Case cases[] = {
        {"/ok", true, 200, R"({"State":2,"Version":"1.2.3"})"},
        {"/missing", false, 404, "no such page"},
        {"/fail", false, 500, "oops"},
        {"/text", true, 200, "<html>not json</html>"},  // the client does not read bodies
        {"/unknown?x=1", false, 404, ""},
    };
    for (const Case& c : cases) send(server.url(c.path), c.path);
    // No frame has run since the first send(), so even an answer that is already back must still
    // be waiting.
    EXPECT_TRUE(seen.empty()) << "nothing is delivered while sending";
    ASSERT_TRUE(runFramesUntil(std::size(cases)));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Seen* s = find(c.path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->succeeded, c.succeeded);
        EXPECT_EQ(s->code, c.code);
        EXPECT_EQ(s->body, c.body);
        // Success and an error text exclude each other: a 404 or 500 is a failure with a text,
        // although its code and body are delivered too.
        EXPECT_EQ(s->error.empty(), c.succeeded) << s->error;
        EXPECT_EQ(s->thread, std::this_thread::get_id());
        EXPECT_GT(s->frame, s->sentInFrame);
    }
    EXPECT_EQ(client().pendingCount(), 0u);
    EXPECT_FALSE(engine::Scheduler::shared().isUpdateScheduled(&client()))
        << "the client leaves the frames alone while nothing is outstanding";
}

TEST_F(HttpClientTest, PostSendsItsBodyAndGetSendsNone) {
    send(server.url("/ok"), "post", HttpRequest::Type::POST, "a=1&b=%E4%BD%A0&empty=");
    // Data set on a GET is dropped; the server must see an empty body.
    send(server.url("/ok?gamecode=quib"), "get", HttpRequest::Type::GET, "ignored");
    send(server.url("/ok"), "empty post", HttpRequest::Type::POST, "");
    ASSERT_TRUE(runFramesUntil(3));
    EXPECT_TRUE(find("post")->succeeded);

    std::vector<LoopbackHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The requests may reach the server in another order than sent, so they are told apart by
    // method and the POSTs are counted.
    int posts = 0;
    for (const auto& request : requests) {
        if (request.method == "POST") {
            ++posts;
            EXPECT_TRUE(request.body == "a=1&b=%E4%BD%A0&empty=" || request.body.empty());
        } else {
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.path, "/ok?gamecode=quib");
            EXPECT_EQ(request.body, "");
        }
    }
    EXPECT_EQ(posts, 2);
}

TEST_F(HttpClientTest, LargeBodiesPassWhole) {
    std::string large(3 << 20, '\0');
    // i * 7 alone would repeat every 256 bytes; the slow i / 251 term shifts the pattern, so a
    // lost or doubled block shows. Zero bytes are among the values, the first one included.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 251);
    server.route("/large", {200, large});
    send(server.url("/large"), "download");
    send(server.url("/ok"), "upload", HttpRequest::Type::POST, large);
    ASSERT_TRUE(runFramesUntil(2));
    // Compared inside EXPECT_TRUE so that a failure prints the size received and not 3 MiB of
    // data.
    EXPECT_TRUE(find("download")->body == large) << "received " << find("download")->body.size();
    EXPECT_TRUE(find("upload")->succeeded) << find("upload")->error;
    EXPECT_EQ(server.requests().back().body.size(), large.size());
}

// A body past its request's cap used to be held whole, however large, and a small gzip body
// could inflate to any size: the cap counts decoded bytes.
TEST_F(HttpClientTest, ABodyOverItsCapFailsAndIsNotHeld) {
    constexpr size_t kCap = 1 << 20;
    const std::string inflated(4 * kCap, 'z');
    server.route("/at-cap", {200, std::string(kCap, 'a')});
    server.route("/over-cap", {200, std::string(kCap + 1, 'b')});
    server.route("/over-default", {200, std::string(HttpRequest::kDefaultMaxBodySize + 1, 'c')});
    // 4 MiB of a single letter shrink to a few kilobytes, far below the cap on the wire; the body
    // breaks the 1 MiB cap once it is decoded.
    server.route("/gzip", {200, gzip(inflated)});
    // Without this header the client would have no reason to decode the body, and the compressed
    // bytes would pass the cap.
    server.addHeaders("/gzip", "Content-Encoding: gzip\r\n");
    struct Case {
        const char* path;
        size_t cap;
        bool succeeds;
    };
    const Case cases[] = {
        {"/at-cap", kCap, true},
        {"/over-cap", kCap, false},
        {"/over-default", HttpRequest::kDefaultMaxBodySize, false},
        {"/gzip", kCap, false},
        {"/gzip", 4 * kCap, true},
    };
    for (const Case& c : cases) {
        // The cap is part of the tag because "/gzip" is asked for twice, with 1 MiB and with 4
        // MiB.
        send(server.url(c.path), c.path + std::to_string(c.cap), HttpRequest::Type::GET, "", c.cap);
    }
    ASSERT_TRUE(runFramesUntil(std::size(cases)));
    for (const Case& c : cases) {
        const Seen* s = find(c.path + std::to_string(c.cap));
        EXPECT_EQ(c.succeeds, s->succeeded) << c.path << " " << s->error;
        // Holds for failures as well: whatever part of the body is handed over stays within the
        // cap.
        EXPECT_LE(s->body.size(), c.cap) << c.path;
        if (!c.succeeds) {
            EXPECT_EQ("Body too large: more than " + std::to_string(c.cap) + " bytes (decoded)",
                      s->error);
        }
    }
    // Exactly 4 MiB under a cap of 4 MiB: the limit itself is still allowed, for decoded bytes
    // too.
    EXPECT_TRUE(find("/gzip" + std::to_string(4 * kCap))->body == inflated);
}

// A server dripping a byte now and then used to hold a request open for ever: each byte
// restarted the read time-out.
TEST_F(HttpClientTest, ADrippingServerMeetsTheLowSpeedLimitOrTheTotalTimeOut) {
    // Forty bytes 50 ms apart make about 20 bytes a second and 2 s in all.
    server.route("/drip", {200, std::string(40, 'd'), Stall::None, std::chrono::milliseconds(50)});
    struct Case {
        const char* name;
        long lowSpeedLimit;
        double lowSpeedTime, totalTimeout;
        const char* error;
    };
    const Case cases[] = {
        {"too slow", 100, 0.5, 20, "Too slow: fewer than 100 bytes a second for 0.5 s"},
        {"too long", 0, 1, 0.5, "Total timeout: not done within 0.5 s"},
    };
    for (const Case& c : cases) {
        // A new client starts from the default limits, so the previous row's settings do not act
        // on this one.
        HttpClient::reset();
        seen.clear();
        // Far longer than the gaps between bytes, so the read time-out stays out of play. The
        // first row then fails on its speed, with 20 s in total to spare; the second switches the
        // speed limit off with 0 and runs into its total of 0.5 s.
        client().setTimeoutForRead(10);
        client().setLowSpeedLimit(c.lowSpeedLimit, c.lowSpeedTime);
        client().setTimeoutForTotal(c.totalTimeout);
        const auto start = SteadyClock::now();
        send(server.url("/drip"), c.name);
        ASSERT_TRUE(runFramesUntil(1)) << c.name;
        const auto took = SteadyClock::now() - start;
        EXPECT_FALSE(seen[0].succeeded) << c.name;
        EXPECT_EQ(c.error, seen[0].error) << c.name;
        EXPECT_LT(seen[0].body.size(), 40u) << c.name;  // 2 s to send it all
        EXPECT_GE(took, std::chrono::milliseconds(500)) << c.name;
        // Less than the 2 s of the full reply, so the request was broken off and did not just run
        // out.
        EXPECT_LT(took, std::chrono::milliseconds(1900)) << c.name;
    }
}

TEST_F(HttpClientTest, ServerSlowerThanTheReadTimeOutFails) {
    client().setTimeoutForRead(0.3);
    const auto start = SteadyClock::now();
    send(server.url("/slow"), "silent");
    send(server.url("/slow-body"), "half body");
    ASSERT_TRUE(runFramesUntil(2));
    // A lower bound only: it catches a time-out that strikes early, and a slow machine does not
    // upset it.
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(300));

    const Seen* silent = find("silent");
    EXPECT_FALSE(silent->succeeded);
    // Not even a status line arrived. The other request did get one and still counts as failed.
    EXPECT_EQ(silent->code, 0);
    EXPECT_TRUE(saysTimeout(silent->error)) << silent->error;

    const Seen* half = find("half body");
    EXPECT_FALSE(half->succeeded) << "a status line alone is not a response";
    // The part of the body received before the silence is handed over with the failure.
    EXPECT_EQ(half->body, "01234");
    EXPECT_TRUE(saysTimeout(half->error)) << half->error;
}

TEST_F(HttpClientTest, ReadTimeOutCountsSilenceNotTheWholeTransfer) {
    // Ten bytes 150 ms apart: the transfer outlasts the time-out, no silence comes near it.
    server.route("/trickle", {200, "0123456789", Stall::None, std::chrono::milliseconds(150)});
    client().setTimeoutForRead(1.0);
    const auto start = SteadyClock::now();
    send(server.url("/trickle"), "trickle");
    ASSERT_TRUE(runFramesUntil(1));
    // Ten bytes at 150 ms take well over the 1.0 s allowed for reading. A limit on the whole
    // transfer would have ended it, while one restarted by each byte does not.
    EXPECT_GT(SteadyClock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(seen[0].succeeded) << seen[0].error;
    EXPECT_EQ(seen[0].body, "0123456789");
}

TEST_F(HttpClientTest, RefusedPortFailsWithoutAResponseCode) {
    send("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/", "refused");
    // The port is live, so it is the scheme that makes this one fail; the empty request list at
    // the end shows that nothing was asked of the server.
    send("ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok", "not http");
    ASSERT_TRUE(runFramesUntil(2));
    for (const char* tag : {"refused", "not http"}) {
        const Seen* s = find(tag);
        EXPECT_FALSE(s->succeeded) << tag;
        EXPECT_EQ(s->code, 0) << tag;
        EXPECT_FALSE(s->error.empty()) << tag;
        EXPECT_EQ(s->thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, ConnectionThatNeverCompletesFailsAtTheConnectTimeOut) {
    httptest::SilentListener silent;
    client().setTimeoutForConnect(0.3);
    client().setTimeoutForRead(0.05);  // not in force before the connection is up
    const auto start = SteadyClock::now();
    send("http://127.0.0.1:" + std::to_string(silent.port()) + "/", "unanswered");
    ASSERT_TRUE(runFramesUntil(1));
    // If the read time-out already applied while connecting, the request would fail after 50 ms
    // and this would catch it.
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_EQ(seen[0].code, 0);
    EXPECT_TRUE(saysTimeout(seen[0].error)) << seen[0].error;
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldBackOthers) {
    send(server.url("/slow"), "slow");
    send(server.url("/ok"), "quick");
    ASSERT_TRUE(runFramesUntil(1));
    // Sent second but answered first: the held request does not block the queue.
    EXPECT_EQ(seen[0].tag, "quick");
    // The slow request still counts as pending until its answer is delivered.
    EXPECT_EQ(client().pendingCount(), 1u);
    server.release();
    ASSERT_TRUE(runFramesUntil(2));
    EXPECT_TRUE(find("slow")->succeeded);
}

TEST_F(HttpClientTest, RequestSentFromACallBackIsAnsweredInALaterFrame) {
    // Built by hand because the fixture's send() installs a call-back that just records, and this
    // one has to send another request.
    HttpRequest first;
    first.setUrl(server.url("/ok"));
    first.setResponseCallback([this](const HttpResponse&) {
        Seen first;
        first.tag = "first";
        seen.push_back(first);
        // Calls into the client while it is delivering an answer.
        send(server.url("/ok"), "second");
    });
    client().send(first);
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_EQ(seen.size(), 1u) << "the second answer waits for a later frame";
    ASSERT_TRUE(runFramesUntil(2));
    EXPECT_EQ(seen[1].tag, "second");
    // The second request was sent in the frame that delivered the first answer, so its own answer
    // must carry a higher frame number.
    EXPECT_GT(seen[1].frame, seen[1].sentInFrame);
}

TEST_F(HttpClientTest, ShutdownCancelsRunningAndUndeliveredRequests) {
    send(server.url("/slow"), "running");
    send(server.url("/ok"), "arrived");
    // Without running a frame, wait until the server has both: the quick one is answered or
    // about to be, the slow one is held.
    const auto end = SteadyClock::now() + std::chrono::seconds(20);
    while (server.requests().size() < 2 && SteadyClock::now() < end) std::this_thread::yield();

    // One request is still running and the other may be finished but not delivered. Neither
    // call-back may run after this.
    HttpClient::reset();  // must not wait for the slow server
    server.release();
    // Enough frames to bring out an answer that had survived the reset.
    engine::FrameDriver::frames(3);
    EXPECT_TRUE(seen.empty());

    // The next use of shared() after a reset gives a working client again.
    send(server.url("/ok"), "after");
    ASSERT_TRUE(runFramesUntil(1));
    EXPECT_EQ(seen[0].tag, "after");
}

TEST_F(HttpClientTest, TimeOutsAndTheMainThreadRule) {
    EXPECT_EQ(client().getTimeoutForConnect(), HttpClient::kDefaultConnectTimeout);
    EXPECT_EQ(client().getTimeoutForRead(), HttpClient::kDefaultReadTimeout);
    client().setTimeoutForConnect(10);
    client().setTimeoutForRead(15);
    client().setTimeoutForRead(0);  // ignored
    EXPECT_EQ(client().getTimeoutForConnect(), 10);
    EXPECT_EQ(client().getTimeoutForRead(), 15);
    EXPECT_EQ(client().getTimeoutForTotal(), HttpClient::kDefaultTotalTimeout);
    EXPECT_EQ(client().getLowSpeedLimit(), HttpClient::kDefaultLowSpeedLimit);
    EXPECT_EQ(client().getLowSpeedTime(), HttpClient::kDefaultLowSpeedTime);
    client().setTimeoutForTotal(100);
    client().setLowSpeedLimit(0, 5);   // off
    client().setLowSpeedLimit(-1, 5);  // ignored
    EXPECT_EQ(client().getTimeoutForTotal(), 100);
    EXPECT_EQ(client().getLowSpeedLimit(), 0);
    EXPECT_EQ(client().getLowSpeedTime(), 5);

    // Static so that the sink, a lambda without captures, can reach it. It outlives the test,
    // hence the clear() for a repeated run.
    static std::vector<std::string> lines;
    lines.clear();
    platform::setLogSink([](const char* line) { lines.emplace_back(line); });
    // Joined at once, so the log lines and the pending count are read after the other thread is
    // done.
    std::thread([this] { send(server.url("/ok"), "elsewhere"); }).join();
    platform::setLogSink(nullptr);
    // The request is dropped, not queued for the main thread, and the one log line is the only
    // trace of it.
    EXPECT_EQ(client().pendingCount(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "HttpClient::send() called off the main thread; ignored");
}

}  // namespace
