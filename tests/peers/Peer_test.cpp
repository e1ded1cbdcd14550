// The stand-in server's own lifecycle: what a client meets once the peer has stopped.
#include "tests/peers/Peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// A blocking connect to the loopback port: 0 when it is taken, else the errno.
int connectError(uint16_t port) {
    int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int result = ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int error = result == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

template <class Condition>
bool waitUntil(Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Regression: a long benchmark's peer stopped at the end of its lifetime with its listener
// still open; the kernel completed the next connect into the backlog, nothing accepted it,
// and the client waited for a server that was gone.
TEST(Peer, OnceItsLifetimeIsOverConnectsAreRefused) {
    peers::PeerOptions options;
    options.lifetimeSeconds = 0.05;
    peers::Peer peer({}, options);
    ASSERT_TRUE(peer.start());
    EXPECT_EQ(connectError(peer.port()), 0);
    ASSERT_TRUE(waitUntil([&] { return !peer.isRunning(); }));
    EXPECT_EQ(connectError(peer.port()), ECONNREFUSED);
}

TEST(Peer, ServesConnectsOneAfterAnotherAndRefusesThemOnceStopped) {
    peers::Peer peer;
    ASSERT_TRUE(peer.start());
    // More connects one after another than select() could watch if descriptors were kept.
    constexpr int kConnects = 1100;
    for (int i = 1; i <= kConnects; ++i) {
        ASSERT_EQ(connectError(peer.port()), 0) << i;
        ASSERT_TRUE(waitUntil([&] { return peer.accepted() == i; })) << i;
    }
    EXPECT_TRUE(waitUntil([&] { return peer.open() == 0; }));
    uint16_t port = peer.port();
    peer.stop();
    EXPECT_EQ(connectError(port), ECONNREFUSED);
}

}  // namespace
