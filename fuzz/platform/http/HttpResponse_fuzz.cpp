// The HTTP client's response handling (status line, headers, chunked and compressed bodies,
// redirects, the body cap) on arbitrary bytes, through a fake transport: each connection the
// request opens is one end of a socket pair whose other end holds the next server reply of
// the input and then ends. Replies are separated by "@@@@"; the first byte picks the body
// cap. A request that succeeds has a 2xx status and a body within its cap.
#include "platform/http/CurlWorker.h"

#include "fuzz/FuzzSupport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeparator = "@@@@";

std::vector<std::string> repliesOf(const std::string& input) {
    std::vector<std::string> replies;
    size_t start = 0;
    while (replies.size() < 6) {
        size_t end = input.find(kSeparator, start);
        replies.push_back(input.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 4;
    }
    return replies;
}

// Hands out one socket a connection, its peer already holding the next reply.
class FakeServer {
public:
    explicit FakeServer(std::vector<std::string> replies) : replies_(std::move(replies)) {}
    ~FakeServer() {
        for (int peer : peers_) ::close(peer);
    }
    int open() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (next_ >= replies_.size()) return -1;  // libcurl: cannot connect
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
        const std::string& reply = replies_[next_++];
        if (!reply.empty()) (void)::send(ends[1], reply.data(), reply.size(), MSG_NOSIGNAL);
        ::shutdown(ends[1], SHUT_WR);
        peers_.push_back(ends[1]);
        return ends[0];
    }

private:
    std::mutex mutex_;
    std::vector<std::string> replies_;
    size_t next_ = 0;
    std::vector<int> peers_;
};

std::mutex doneMutex;
std::condition_variable doneSignal;
bool done = false;
engine::HttpResult outcome;

engine::CurlWorker& worker() {
    static engine::CurlWorker* instance = new engine::CurlWorker([](engine::HttpResult result) {
        std::lock_guard<std::mutex> lock(doneMutex);
        outcome = std::move(result);
        done = true;
        doneSignal.notify_all();
    });
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    worker();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FakeServer server(repliesOf(std::string(reinterpret_cast<const char*>(data + 1), size - 1)));
    engine::HttpJob job;
    job.id = 1;
    job.url = data[0] & 0x80 ? "http://fuzz.invalid/path?q=1" : "http://127.0.0.1:8080/";
    job.post = data[0] & 0x40;
    job.body = job.post ? "a=1&b=2" : "";
    job.connectTimeout = 5;
    job.readTimeout = 5;
    job.totalTimeout = 10;
    job.lowSpeedLimit = 1;
    job.lowSpeedTime = 5;
    job.maxBodySize = size_t{1} << (data[0] & 0x1F);
    job.openSocket = [&server] { return server.open(); };
    {
        std::lock_guard<std::mutex> lock(doneMutex);
        done = false;
    }
    worker().submit(std::move(job));
    std::unique_lock<std::mutex> lock(doneMutex);
    doneSignal.wait(lock, [] { return done; });
    fuzzsupport::require(outcome.body.size() <= (size_t{1} << (data[0] & 0x1F)), "within the cap");
    if (outcome.succeeded) {
        fuzzsupport::require(outcome.code >= 200 && outcome.code <= 299, "success is 2xx");
        fuzzsupport::require(outcome.error.empty(), "success has no error");
    } else {
        fuzzsupport::require(!outcome.error.empty(), "a failure says why");
    }
    return 0;
}
