#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <memory>

// One socket descriptor, closed with the object. Only the network worker uses sockets.
class MCSocket {
public:
    // An IPv4 TCP stream socket in non-blocking mode; null when it cannot be made.
    static std::unique_ptr<MCSocket> createWithNoBlockTcp();

    ~MCSocket();
    MCSocket(const MCSocket&) = delete;
    MCSocket& operator=(const MCSocket&) = delete;

    int descriptor() const { return descriptor_; }

    // The system calls, with their results. A write to a peer that has gone raises no signal.
    ssize_t send(const char* data, size_t length);
    ssize_t recv(char* data, size_t length);
    int connect(const sockaddr* address, socklen_t length);
    // The outcome of a connect in progress (SO_ERROR) into *error; -1 when the query fails.
    int pendingError(int* error);
    int setSendBuffer(int bytes);

    static int getError();  // errno of the last failed call on this thread

private:
    explicit MCSocket(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};
