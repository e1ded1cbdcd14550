/*
 * Runs a scripted HTTP/1.1 server over plain sockets, with one accepting thread and one thread for
 * each connection. The constructor binds and starts acceptLoop, which hands each accepted socket
 * to serve; serve repeats serveOne over one buffer until that returns false. Routes, header lines,
 * recorded requests, sockets and the two flags are shared under mutex_, and released_ wakes
 * threads held in a stalled or trickled reply. A route is looked up once its request has been
 * read, so it has to be set before the request is sent.
 */
#include "tests/platform/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace httptest {

namespace {

int listenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the buffer holds at least `size` bytes; false when the peer closes first.
bool readAtLeast(int socket, std::string& buffer, size_t size) {
    char chunk[8192];
    while (buffer.size() < size) {
        ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// Searches the buffer before receiving, since the last read may already have brought in this whole
// head; a recv first could then block for good. On success headEnd is just past the blank line,
// and the buffer may hold body bytes beyond it.
bool readHead(int socket, std::string& buffer, size_t& headEnd) {
    char chunk[8192];
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    headEnd += 4;
    return true;
}

std::string headerValue(const std::string& head, const char* name) {
    std::istringstream lines(head);
    std::string line;
    const size_t length = std::char_traits<char>::length(name);
    while (std::getline(lines, line)) {
        // The size test guards the index, and the colon test keeps a longer header name with the
        // same beginning from matching. In "Content-Length: 12\r" the colon is at 14, start is 16
        // and end is 17, which gives "12".
        if (line.size() > length && line[length] == ':' &&
            ::strncasecmp(line.c_str(), name, length) == 0) {
            size_t start = line.find_first_not_of(' ', length + 1);
            size_t end = line.find_last_not_of("\r ");
            return start == std::string::npos ? "" : line.substr(start, end - start + 1);
        }
    }
    return "";
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = listenOnLoopback(port_);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a socket accepted meanwhile is either listed already and shut
        // down here, or met by acceptLoop with stopping_ set and closed there. The shutdown wakes
        // threads blocked in recv or send.
        stopping_ = true;
        for (int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    }
    released_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // acceptLoop appends to connections_ and sockets_, so it must have ended before they are
    // walked without the lock.
    acceptor_.join();
    ::close(listener_);
    for (std::thread& connection : connections_) connection.join();
    // Closed only after every connection thread has been joined, as those threads still use the
    // descriptors.
    for (int socket : sockets_) ::close(socket);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

void LoopbackHttpServer::addHeaders(const std::string& path, std::string lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    headers_[path] = std::move(lines);
}

std::string LoopbackHttpServer::headersFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = headers_.find(path);
    return found == headers_.end() ? std::string() : found->second;
}

void LoopbackHttpServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays set, so replies that would stall after this go out without waiting.
        releasing_ = true;
    }
    released_.notify_all();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Binds a port and closes it at once, so the number was free a moment ago; nothing reserves it
// afterwards.
int LoopbackHttpServer::closedPort() {
    int port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        // Fails once the destructor shuts the listener down, which ends the loop.
        int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard<std::mutex> lock(mutex_);
        if (socket < 0 || stopping_) {
            if (socket >= 0) ::close(socket);
            return;
        }
        // Without this, small writes such as trickled bytes could be held back and merged into one
        // packet.
        int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockets_.push_back(socket);
        connections_.emplace_back([this, socket] { serve(socket); });
    }
}

void LoopbackHttpServer::serve(int socket) {
    std::string buffer;
    while (serveOne(socket, buffer)) {
    }
    ::shutdown(socket, SHUT_RDWR);
    // The descriptor stays open until the server ends, so its number is not reused under the
    // shutdown in the destructor.
}

bool LoopbackHttpServer::serveOne(int socket, std::string& buffer) {
    size_t headEnd = 0;
    if (!readHead(socket, buffer, headEnd)) return false;
    const std::string head = buffer.substr(0, headEnd);
    Request request;
    std::istringstream firstLine(head.substr(0, head.find("\r\n")));
    firstLine >> request.method >> request.path;
    // A missing header gives "", which strtoul reads as 0, so the request has no body.
    const size_t length = std::strtoul(headerValue(head, "Content-Length").c_str(), nullptr, 10);
    if (::strcasecmp(headerValue(head, "Expect").c_str(), "100-continue") == 0 &&
        !sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n")) {
        return false;
    }
    if (!readAtLeast(socket, buffer, headEnd + length)) return false;
    request.body = buffer.substr(headEnd, length);
    // Drops this request alone; bytes of a following one that came in the same read stay for the
    // next call.
    buffer.erase(0, headEnd + length);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the reply, so a test can see a request whose reply is still held.
        requests_.push_back(request);
    }

    // A copy made under the lock, so a later route call can't change a reply being sent.
    const Reply reply = replyFor(request.path);
    if (reply.stall == Stall::BeforeReply && !holdUntilReleased()) return false;
    const std::string top = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                            reason(reply.status) + "\r\n" + headersFor(request.path) +
                            "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    if (reply.stall == Stall::AfterHead) {
        // A body of 5 bytes goes out as 2, then 3 after the release, while the head has already
        // declared 5.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        if (!sendAll(socket, top + half) || !holdUntilReleased()) return false;
        return sendAll(socket, reply.body.substr(half.size()));
    }
    if (reply.trickleGap.count() > 0) {
        return sendAll(socket, top) && trickle(socket, reply.body, reply.trickleGap);
    }
    return sendAll(socket, top + reply.body);
}

bool LoopbackHttpServer::trickle(int socket, const std::string& body,
                                 std::chrono::milliseconds gap) {
    for (char byte : body) {
        std::unique_lock<std::mutex> lock(mutex_);
        // True only when stopping; a gap that runs out gives false and the byte is sent. A release
        // doesn't shorten the gaps.
        if (released_.wait_for(lock, gap, [this] { return stopping_; })) return false;
        // Sending may block, and the destructor needs this mutex to shut the socket down.
        lock.unlock();
        if (!sendAll(socket, std::string(1, byte))) return false;
    }
    return true;
}

LoopbackHttpServer::Reply LoopbackHttpServer::replyFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // "/a?b=1" is looked up as "/a"; with no '?', find returns npos and substr keeps the whole
    // path.
    auto found = routes_.find(path.substr(0, path.find('?')));
    return found == routes_.end() ? Reply{404, ""} : found->second;
}

bool LoopbackHttpServer::holdUntilReleased() {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [this] { return releasing_ || stopping_; });
    // Stopping wins when both flags are set, so the caller drops the connection instead of
    // finishing the reply.
    return !stopping_;
}

}  // namespace httptest
