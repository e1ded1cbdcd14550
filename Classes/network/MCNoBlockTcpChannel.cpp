/*
 * Drives one non-blocking TCP connection through its states. connect resolves the host and starts
 * a socket; serve then acts on readiness flags to finish the connect, hand received bytes to the
 * delegate and write the data source's front frame, while estimateConnectingTime ends a connect
 * that takes too long. sendData and recvData return 0 or a failure code, which serve passes to
 * exception.
 */
#include "Classes/network/MCNoBlockTcpChannel.h"

#include "Classes/network/MCChannelDelegate.h"
#include "Classes/network/MCDataSource.h"
#include "common/kit/CBuffer.h"
#include "platform/base/Log.h"

#include <netinet/in.h>
#include <sys/select.h>

#include <cerrno>

namespace {

// EINPROGRESS is how a non-blocking connect says it is under way; the other two mean that a send
// or receive should be tried later.
bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS;
}

struct AddressListDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

}  // namespace

std::unique_ptr<MCNoBlockTcpChannel> MCNoBlockTcpChannel::createWithHostPort(int channelId,
                                                                             const char* host,
                                                                             const char* port) {
    return std::unique_ptr<MCNoBlockTcpChannel>(new MCNoBlockTcpChannel(channelId, host, port));
}

// Returns 1 only when the name does not resolve, with no exception raised here. When no address
// can be taken it returns 0 and reports kError through exception, so 0 does not mean connected.
int MCNoBlockTcpChannel::connect(const ConnectOptions& options) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    int status = ::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found);
    if (status != 0) {
        platform::log("MCNoBlockTcpChannel::connect() %s:%s does not resolve: %s", host_.c_str(),
                      port_.c_str(), gai_strerror(status));
        return 1;
    }
    std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        if (tryAddress(*address, options)) return 0;
    }
    exception(kError);
    return 0;
}

bool MCNoBlockTcpChannel::tryAddress(const addrinfo& address, const ConnectOptions& options) {
    std::unique_ptr<MCSocket> socket = MCSocket::createWithNoBlockTcp();
    if (!socket) {
        platform::log("MCNoBlockTcpChannel::tryAddress() no socket: errno %d",
                      MCSocket::getError());
        return false;
    }
    // An fd_set has no room for a descriptor of FD_SETSIZE or more: with a size of 1024, 1023 is
    // the last one accepted.
    if (socket->descriptor() >= FD_SETSIZE) {
        platform::log("MCNoBlockTcpChannel::tryAddress() descriptor %d is beyond select's reach",
                      socket->descriptor());
        return false;
    }
    if (options.sendBufferBytes > 0) socket->setSendBuffer(options.sendBufferBytes);
    if (socket->connect(address.ai_addr, address.ai_addrlen) == 0) {
        socket_ = std::move(socket);
        becomeConnected();
        return true;
    }
    // errno still belongs to the connect here; a system call placed in between could overwrite it.
    if (!wouldBlock(MCSocket::getError())) return false;
    // A connect in progress counts as taken and ends the search in connect; its result comes
    // later, through serve or the deadline.
    socket_ = std::move(socket);
    connectDeadline_ = std::chrono::steady_clock::now() + options.timeout;
    state_ = kConnecting;
    return true;
}

// Both an immediate and a delayed connect end here. The rewind precedes any send, so a frame cut
// short on an earlier channel starts again at byte 0.
void MCNoBlockTcpChannel::becomeConnected() {
    state_ = kConnected;
    if (dataSource_) dataSource_->rewind();
    delegate_->onConnected(channelId_);
}

// Writability says only that the connect has ended, not how, so the result is read from the
// socket's pending error. If even that read fails, the outcome is unknown.
bool MCNoBlockTcpChannel::completeConnect() {
    int error = 0;
    if (socket_->pendingError(&error) != 0) {
        exception(kOutcomeUnknown);
        return false;
    }
    if (error != 0) {
        exception(kError);
        return false;
    }
    becomeConnected();
    return true;
}

void MCNoBlockTcpChannel::estimateConnectingTime(TimePoint now) {
    if (state_ == kConnecting && now >= connectDeadline_) {
        platform::log("MCNoBlockTcpChannel::estimateConnectingTime() %s:%s timed out",
                      host_.c_str(), port_.c_str());
        exception(kError);
    }
}

void MCNoBlockTcpChannel::serve(bool readable, bool writable, bool exceptional) {
    if (readable) {
        if (int code = recvData()) {
            exception(code);
            // The channel has failed, so this turn must neither write to it nor raise a second
            // exception.
            return;
        }
    }
    if (writable) {
        if (state_ == kConnecting && !completeConnect()) return;
        // Writable again, so the state goes back to connected; without this the next test would
        // skip the send for good.
        if (state_ == kWriteBlocked) state_ = kConnected;
        if (state_ == kConnected) {
            if (int code = sendData()) {
                exception(code);
                return;
            }
        }
    }
    if (exceptional) exception(kError);
}

// Finishes at most one frame per call. If 60 bytes of a 100-byte frame are taken and the next send
// would block, it returns 0 with the offset at 60; the next writable turn sends bytes 60 to 99,
// pops the frame and reports it.
int MCNoBlockTcpChannel::sendData() {
    CBuffer* frame = dataSource_->waitingData();
    if (!frame) return 0;
    size_t length = frame->GetBufferLen();
    while (dataSource_->waitingOffset() < length) {
        size_t offset = dataSource_->waitingOffset();
        const char* bytes = reinterpret_cast<const char*>(frame->GetBuffer(offset));
        ssize_t written = socket_->send(bytes, length - offset);
        if (written < 0) {
            if (!wouldBlock(MCSocket::getError())) return kError;
            state_ = kWriteBlocked;
            return 0;
        }
        dataSource_->dataWritten(static_cast<size_t>(written));
    }
    dataSource_->dataPopFront();
    delegate_->onDataSent(channelId_);
    return 0;
}

// Reads until the socket would block, which gives 0, or until a failure code. Bytes read before a
// close have already reached the delegate when the close is returned.
int MCNoBlockTcpChannel::recvData() {
    char chunk[kChunkBytes + 1];
    for (;;) {
        ssize_t count = socket_->recv(chunk, kChunkBytes);
        if (count == 0) return kClosedByPeer;
        if (count < 0) return wouldBlock(MCSocket::getError()) ? 0 : kError;
        // A chunk the connection cannot take would leave a hole in the stream.
        if (delegate_->onDataRecived(chunk, static_cast<int>(count), channelId_) != 0) {
            return kError;
        }
    }
}
