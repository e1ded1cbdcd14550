#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

// A small HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, for tests and
// benchmarks. Each path has a scripted reply; a stalled reply is held (nothing, or the head
// and half the body, is sent) until `release` or the server's end; a trickled one sends its
// body a byte at a time with a gap between bytes. Connections are kept alive. Every request
// is recorded.
class LoopbackHttpServer {
public:
    enum class Stall { None, BeforeReply, AfterHead };
    struct Reply {
        int status = 200;
        std::string body;
        Stall stall = Stall::None;
        std::chrono::milliseconds trickleGap{0};
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    // Unknown paths answer 404 with an empty body.
    void route(const std::string& path, Reply reply);
    // Header lines the path's reply sends besides its length, each ending in "\r\n".
    void addHeaders(const std::string& path, std::string lines);
    // Lets every held reply go.
    void release();

    std::vector<Request> requests() const;

    // A loopback port where nothing listens.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int socket);
    bool serveOne(int socket, std::string& buffer);
    Reply replyFor(const std::string& path) const;
    std::string headersFor(const std::string& path) const;
    bool holdUntilReleased();
    bool trickle(int socket, const std::string& body, std::chrono::milliseconds gap);

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    bool stopping_ = false;
    std::map<std::string, Reply> routes_;
    std::map<std::string, std::string> headers_;
    std::vector<Request> requests_;
    std::vector<int> sockets_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace httptest
