#pragma once

#include "tests/peers/Conversation.h"
#include "tests/peers/PeerMessage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

// What a peer does with its conversations; every hook runs on the peer's thread.
struct Script {
    std::function<void(Conversation&)> onAccept;
    std::function<void(Conversation&, const PeerMessage&)> onMessage;
};

struct PeerOptions {
    // The peer stops on its own after this long (real time), whatever the test does; from
    // then on connects to its port are refused.
    double lifetimeSeconds = 60;
    // The receive buffer of accepted sockets in bytes (0: the system's); small values make a
    // client's writes block.
    int receiveBuffer = 0;
};

// A stand-in server on 127.0.0.1: it listens on a port the test picks (0: any free port,
// read back with port()), serves every accepted client on one thread of its own with the
// project's frame format, and records what it received. It never talks to anything but
// loopback, and stops on its own (see PeerOptions) or when destroyed; a stopped peer no
// longer listens.
//
// The public operations are safe to call from any thread.
class Peer {
public:
    explicit Peer(Script script = {}, PeerOptions options = {});
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Listens and starts the thread; false when the port cannot be had.
    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return port_; }
    bool isRunning() const;
    std::string portText() const { return std::to_string(port_); }

    // Refusals: stop listening (connects to the port are refused), and listen again on the
    // same port. Both return once done.
    void refuse();
    bool listenAgain();

    // Runs the action on the peer's thread for each live conversation (or the one with this
    // id), and returns once it has run.
    void forEach(const Conversation::Action& action);
    void with(int conversationId, const Conversation::Action& action);

    // What happened so far.
    int accepted() const { return accepted_; }
    int open() const { return open_; }  // conversations not yet finished
    std::vector<PeerMessage> received() const;
    size_t receivedCount() const;
    size_t bytesReceived() const { return bytesReceived_; }

    // For conversations (peer thread).
    void record(const PeerMessage& message);
    void addBytes(size_t count) { bytesReceived_ += count; }
    const Script& script() const { return script_; }

private:
    void run();
    bool openListener(uint16_t port);
    void closeListener();
    void acceptAll();
    void call(std::function<void()> task);
    void runTasks();
    void wake();

    Script script_;
    PeerOptions options_;
    uint16_t port_ = 0;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::vector<std::unique_ptr<Conversation>> conversations_;  // peer thread only
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    bool running_ = false;  // guarded by mutex_
    std::atomic<int> accepted_{0};
    std::atomic<int> open_{0};
    std::atomic<size_t> bytesReceived_{0};

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::vector<PeerMessage> received_;
    std::vector<std::function<void()>> tasks_;
    uint64_t tasksPosted_ = 0;
    uint64_t tasksRun_ = 0;
};

}  // namespace peers
