#pragma once

// Helpers of the network tests: frames on the main thread until a condition holds (never a
// fixed wait), a listener that records every delivery with its frame and virtual time, and a
// bare channel behind a real pump for the worker's own events.

#include "Classes/network/MCAsyncNobDataSource.h"
#include "Classes/network/MCAsyncNobTask.h"
#include "Classes/network/MCChannelDelegate.h"
#include "Classes/network/MCClient.h"
#include "Classes/network/MCClientImpl.h"
#include "Classes/network/MCNetworkTask.h"
#include "Classes/network/MMCcpChannel.h"
#include "common/kit/CBuffer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "tests/peers/Frames.h"
#include "tests/peers/TestSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

using peers::kDeadline;
using peers::pumpUntil;

inline uint64_t frameNumber() {
    return engine::Director::shared().getTotalFrames();
}
inline double virtualTime() {
    return engine::Director::shared().getTotalTime();
}

inline std::string pattern(size_t length, unsigned seed = 7) {
    std::string bytes(length, '\0');
    uint32_t state = seed;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The fake settings, a fresh engine, and the worker's own waits again afterwards.
class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::Director::shared().reset();
    }
    void TearDown() override { MCAsyncNobTask::setTuning({}); }

    // New sockets get a small send buffer, so a large frame is sure to block in the client
    // (an autotuned buffer can swallow a whole MiB on a busy machine).
    static void useSmallSendBuffers() {
        MCAsyncNobTask::Tuning tuning;
        tuning.sendBufferBytes = 16 * 1024;
        MCAsyncNobTask::setTuning(tuning);
    }
};

// Records what a connection delivers; `react` runs inside the call (where listeners reconnect).
class Recorder : public mc::MCClientNotify {
public:
    struct Delivery {
        int msgType;
        int requestId;
        int session;
        std::string payload;
        uint64_t frame;
        double time;
    };

    std::vector<Delivery> deliveries;
    std::function<void(mc::MCClient*, const Delivery&)> react;

    void onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) override {
        Delivery delivery{request->nMsgType,
                          request->nRequestID,
                          head->nSessionId,
                          std::string(request->pData ? request->pData : "",
                                      static_cast<size_t>(request->nDataLen)),
                          frameNumber(),
                          virtualTime()};
        deliveries.push_back(delivery);
        if (react) react(client, delivery);
    }

    // Connection events carry the small ids 0, 2, 3 and 4; server messages in these tests
    // use ids from 100 on.
    std::vector<int> events() const {
        std::vector<int> ids;
        for (const auto& delivery : deliveries) {
            if (delivery.requestId < 100) ids.push_back(delivery.requestId);
        }
        return ids;
    }
    size_t countOf(int requestId) const {
        size_t count = 0;
        for (const auto& delivery : deliveries) count += delivery.requestId == requestId;
        return count;
    }
    bool has(int requestId) const { return countOf(requestId) > 0; }

    // Reacts like the table: every reported failure asks for a reconnection.
    void reconnectAfterFailures(int maxAttempts) {
        react = [maxAttempts](mc::MCClient* client, const Delivery& delivery) {
            int event = delivery.requestId;
            if (event == mc::kEventError || event == mc::kEventClosed ||
                event == mc::kEventOutcomeUnknown) {
                client->reconnection(maxAttempts);
            }
        };
    }
};

// A connection that the test holds one extra reference to, so that it can tell when the
// worker has let go of it after destroy().
class Client {
public:
    Client(const std::string& host, const std::string& port, Recorder& recorder) {
        client_ = mc::MCClientFactory::createClient(host.c_str(), port.c_str(), &recorder);
        impl_ = static_cast<MCClientImpl*>(client_);
        impl_->retain();
    }
    ~Client() { destroyAndWait(); }

    mc::MCClient* operator->() const { return client_; }
    MCClientImpl* impl() const { return impl_; }

    // destroy(), then frames until only the test's reference is left; true when it got there.
    bool destroyAndWait() {
        if (!impl_) return true;
        if (!destroyed_) client_->destroy();
        destroyed_ = true;
        bool released = pumpUntil([this] { return impl_->referenceCount() == 1; });
        impl_->release();
        impl_ = nullptr;
        return released;
    }
    void destroy() {
        client_->destroy();
        destroyed_ = true;
    }

private:
    mc::MCClient* client_ = nullptr;
    MCClientImpl* impl_ = nullptr;
    bool destroyed_ = false;
};

// Records a bare channel's events, replayed by a real pump: which frame each arrived in.
class ChannelRecorder : public MCChannelDelegate {
public:
    struct Chunk {
        std::string bytes;
        uint64_t frame;
    };
    std::vector<Chunk> chunks;
    std::vector<int> codes;
    std::vector<uint64_t> sentFrames;
    bool connected = false;
    bool removed = false;
    bool detached = false;

    int onDataRecived(const char* data, int length, int) override {
        chunks.push_back({std::string(data, static_cast<size_t>(length)), frameNumber()});
        return 0;
    }
    void onDataSent(int) override { sentFrames.push_back(frameNumber()); }
    void onException(int, int code) override { codes.push_back(code); }
    void onConnected(int) override { connected = true; }
    void onChannelRemoved(int) override { removed = true; }
    void onDetached() override { detached = true; }
    void onResume() override {}
    void onPause() override {}
    bool isPaused() override { return false; }

    std::string received() const {
        std::string all;
        for (const auto& chunk : chunks) all += chunk.bytes;
        return all;
    }
};

// One channel of the worker with its own pump and send queue, as a connection would have.
class BareChannel {
public:
    BareChannel(const std::string& host, const std::string& port) {
        worker_ = MCAsyncNobTask::getSharedAsyncNobTask();
        queue_ = std::make_unique<MCAsyncNobDataSource>(worker_);
        pump_ = MCNetworkTask::create(&recorder);
        pump_->retain();
        MCNetworkTask* pump = pump_;
        engine::Scheduler::shared().scheduleUpdate(pump_, [pump](float dt) { pump->update(dt); });
        id_ = worker_->addChannelAsync(host.c_str(), port.c_str(), pump_, queue_.get());
    }
    ~BareChannel() {
        worker_->removeChannelAsync(id_);
        worker_->detachAsync(pump_);
        pumpUntil([this] { return recorder.detached; });
        engine::Scheduler::shared().unscheduleUpdate(pump_);
        pump_->release();
    }

    int id() const { return id_; }
    void send(const std::string& frame) {
        auto* buffer = new CBuffer;
        buffer->Write(frame.data(), frame.size());
        queue_->dataPushBackAsync(buffer);
    }

    ChannelRecorder recorder;

private:
    MCAsyncNobTask* worker_;
    std::unique_ptr<MCAsyncNobDataSource> queue_;
    MCNetworkTask* pump_;
    int id_;
};

}  // namespace nettest

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

inline int listenOnLoopback(int backlog, uint16_t* port) {
    int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(descriptor, backlog);
    ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return descriptor;
}

// A loopback port nobody listens on: connects to it are refused.
inline std::string refusedPort() {
    uint16_t port = 0;
    ::close(listenOnLoopback(1, &port));
    return std::to_string(port);
}

// A loopback port whose listener never accepts and whose backlog is full: a connect to it
// stays in progress until the client gives up.
class BlackHole {
public:
    BlackHole() {
        uint16_t port = 0;
        listener_ = listenOnLoopback(0, &port);
        port_ = std::to_string(port);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~BlackHole() {
        ::close(filler_);
        ::close(listener_);
    }
    const std::string& port() const { return port_; }

private:
    int listener_;
    int filler_;
    std::string port_;
};

}  // namespace nettest
