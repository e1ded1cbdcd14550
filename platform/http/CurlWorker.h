#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// What the worker needs to run one request: copied from the caller's request when it is sent.
struct HttpJob {
    uint64_t id = 0;
    std::string url;
    bool post = false;
    std::string body;
    double connectTimeout = 0;  // seconds
    double readTimeout = 0;     // seconds without any byte from the server, once connected
    double totalTimeout = 0;    // seconds from the start to the last byte
    // Once connected, fewer bytes a second than lowSpeedLimit, averaged over lowSpeedTime
    // seconds, fail the request.
    long lowSpeedLimit = 0;
    double lowSpeedTime = 0;
    size_t maxBodySize = 0;  // decoded bytes
    // Tests and fuzzers: a fake transport. Gives the connected socket each connection of the
    // request talks over instead of dialing (ownership passes to libcurl); every host the
    // request or its redirects name then maps to 127.0.0.1 and no proxy is used, so nothing
    // is looked up or reached.
    std::function<int()> openSocket;
};

struct HttpResult {
    uint64_t id = 0;
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

// One thread running every submitted request at once on a libcurl multi handle. Each result
// is handed to the finish call-back, on the worker thread. Destroying the worker stops it:
// requests still running are abandoned and report nothing.
class CurlWorker {
public:
    using Finish = std::function<void(HttpResult result)>;

    explicit CurlWorker(Finish finish);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Safe to call from any thread.
    void submit(HttpJob job);

    struct Transfer;  // one running request, worker thread only

private:
    void run();
    std::vector<HttpJob> takeIncoming();
    void start(HttpJob job);
    void finishDone();
    void finishOverdue();
    void finish(Transfer* transfer, int curlCode, std::string error);
    int pollTimeoutMs() const;

    Finish finish_;
    std::mutex mutex_;
    std::vector<HttpJob> incoming_;
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;           // the CURLM, created before the thread starts
    std::vector<Transfer*> running_;  // worker thread only
    std::thread thread_;
};

}  // namespace engine
