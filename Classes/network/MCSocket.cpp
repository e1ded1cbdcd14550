/*
 * Owns one descriptor, closes it on destruction and passes on the system calls' own results;
 * getError reads errno, so ask it straight after the failed call.
 */
#include "Classes/network/MCSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>

std::unique_ptr<MCSocket> MCSocket::createWithNoBlockTcp() {
    int descriptor = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (descriptor < 0) return nullptr;
    std::unique_ptr<MCSocket> socket(new MCSocket(descriptor));
    // The descriptor already has its owner, so a failure here closes it. The existing flags are
    // kept and O_NONBLOCK is added.
    int flags = ::fcntl(descriptor, F_GETFL, 0);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) < 0) return nullptr;
    return socket;
}

MCSocket::~MCSocket() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

ssize_t MCSocket::send(const char* data, size_t length) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed could raise SIGPIPE, which
    // ends the process by default; with it the call fails with EPIPE.
    return ::send(descriptor_, data, length, MSG_NOSIGNAL);
}

ssize_t MCSocket::recv(char* data, size_t length) {
    return ::recv(descriptor_, data, length, 0);
}

int MCSocket::connect(const sockaddr* address, socklen_t length) {
    return ::connect(descriptor_, address, length);
}

int MCSocket::pendingError(int* error) {
    socklen_t length = sizeof *error;
    return ::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, error, &length);
}

int MCSocket::setSendBuffer(int bytes) {
    return ::setsockopt(descriptor_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

int MCSocket::getError() {
    return errno;
}
