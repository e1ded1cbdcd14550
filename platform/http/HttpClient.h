#pragma once

#include "platform/http/CurlWorker.h"
#include "platform/http/HttpRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The engine's asynchronous HTTP client. Requests run on one libcurl worker thread, several at
// once; each response is delivered to its request's call-back on the main thread by
// `dispatch`, which the main loop calls once a frame, so never in the frame that sent it.
//
// Time-outs: connecting may take up to the connect time-out; once connected, the request fails
// when the server sends nothing for the read time-out. A request takes the time-outs in force
// when it is sent.
//
// Destroying the client (`reset`, or the end of the process) cancels every request still
// running or not yet delivered: their call-backs are never called.
//
// Main thread only; the first call fixes which thread that is, and calls from any other
// thread are refused with a log line.
class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 30;
    static constexpr double kDefaultReadTimeout = 60;

    static HttpClient& shared();
    // Tests: cancels everything and starts again with the default time-outs. Not from inside
    // a response call-back.
    static void reset();

    ~HttpClient();

    void send(const HttpRequest& request);

    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return readTimeout_; }

    // Calls the call-backs of the responses that arrived since the last dispatch; returns how
    // many. Responses arriving meanwhile (and those of requests sent by a call-back) wait for
    // the next one.
    int dispatch();

    // Requests sent and not yet delivered.
    size_t pendingCount() const { return pending_.size(); }

private:
    HttpClient();
    bool onMainThread(const char* caller) const;
    void arrived(HttpResult result);  // worker thread

    std::thread::id mainThread_;
    double connectTimeout_ = kDefaultConnectTimeout;
    double readTimeout_ = kDefaultReadTimeout;
    uint64_t nextId_ = 1;
    std::map<uint64_t, HttpRequest> pending_;

    std::mutex arrivedMutex_;
    std::vector<HttpResult> arrived_;

    std::unique_ptr<CurlWorker> worker_;  // last, so it stops before the rest goes
};

}  // namespace engine
