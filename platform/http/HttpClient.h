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
// once. Each response is delivered to its request's call-back on the main thread by an update
// of the scheduler, in a frame after the one that sent the request; the update is scheduled
// only while requests are outstanding.
//
// Limits: connecting may take up to the connect time-out; once connected, the request fails
// when the server sends nothing for the read time-out, or fewer bytes a second than the
// low-speed limit over its period (a server that drips a byte now and then); and the whole
// request fails when it is not done within the total time-out. Each failure says which limit
// it met. A request takes the limits in force when it is sent; its body cap is its own
// (HttpRequest::setMaxBodySize).
//
// Destroying the client (`reset`, or the end of the process) cancels every request still
// running or not yet delivered: their call-backs are never called.
//
// Main thread only; the thread that first uses the client is taken as the main thread, and
// calls from any other thread are refused with a log line. A test that resets the scheduler
// (or the director) resets the client too: the client's update goes with the scheduler's.
class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 30;
    static constexpr double kDefaultReadTimeout = 60;
    // Loose enough for a slow mobile network: 16 MiB at 64 KiB a second takes about 260 s.
    static constexpr double kDefaultTotalTimeout = 600;
    static constexpr long kDefaultLowSpeedLimit = 64;  // bytes a second
    static constexpr double kDefaultLowSpeedTime = 30;
    // Responses are handed out before the frame's other updates (the scene's among them).
    static constexpr int kUpdatePriority = -1000;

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
    void setTimeoutForTotal(double seconds);
    double getTimeoutForTotal() const { return totalTimeout_; }
    // A limit of 0 turns the check off.
    void setLowSpeedLimit(long bytesPerSecond, double seconds);
    long getLowSpeedLimit() const { return lowSpeedLimit_; }
    double getLowSpeedTime() const { return lowSpeedTime_; }

    // Requests sent and not yet delivered.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        HttpRequest request;
        uint64_t sentInFrame;
    };

    HttpClient();
    bool onMainThread(const char* caller) const;
    void arrived(HttpResult result);  // worker thread
    void deliver();                   // the scheduler's update
    bool deliverOne(HttpResult& result, uint64_t frame);

    std::thread::id mainThread_;
    double connectTimeout_ = kDefaultConnectTimeout;
    double readTimeout_ = kDefaultReadTimeout;
    double totalTimeout_ = kDefaultTotalTimeout;
    long lowSpeedLimit_ = kDefaultLowSpeedLimit;
    double lowSpeedTime_ = kDefaultLowSpeedTime;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Pending> pending_;
    std::vector<HttpResult> held_;  // arrived within the frame that sent them

    std::mutex arrivedMutex_;
    std::vector<HttpResult> arrived_;

    std::unique_ptr<CurlWorker> worker_;  // last, so it stops before the rest goes
};

}  // namespace engine
