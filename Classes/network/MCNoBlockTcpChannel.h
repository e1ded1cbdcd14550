#pragma once

#include "Classes/network/MCSocket.h"
#include "Classes/network/MMCcpChannel.h"

#include <netdb.h>

#include <memory>

// A channel over a non-blocking IPv4 TCP socket.
//
//   state 2 --connect--> 3 (in progress) --writable, no error--> 4 (connected)
//                     \-> 4 at once                               4 <--> 5 (a write blocked)
//   any state --failure--> 1 (failed, unwatched until the connection removes it)
//
// Each address of the host is tried on a fresh socket (a socket whose connect failed is
// unusable). A connect in progress fails when its deadline passes. While connected the
// channel is read whenever data or a close arrives, also while frames wait to be written.
//
// Worker thread only, after construction.
class MCNoBlockTcpChannel : public MMCcpChannel {
public:
    static constexpr int kChunkBytes = 2047;  // the most one receive hands on

    static std::unique_ptr<MCNoBlockTcpChannel> createWithHostPort(int channelId, const char* host,
                                                                   const char* port);

    int connect(const ConnectOptions& options) override;
    int sendData() override;
    int recvData() override;
    void estimateConnectingTime(TimePoint now) override;
    void serve(bool readable, bool writable, bool exceptional) override;
    int descriptor() const override { return socket_ ? socket_->descriptor() : -1; }

private:
    using MMCcpChannel::MMCcpChannel;

    // True when the address was taken: connected at once or connecting.
    bool tryAddress(const addrinfo& address, const ConnectOptions& options);
    // The writable turn of a connect in progress; false when the channel failed.
    bool completeConnect();
    void becomeConnected();

    std::unique_ptr<MCSocket> socket_;
    TimePoint connectDeadline_{};
};
