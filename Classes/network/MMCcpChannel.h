#pragma once

#include <chrono>
#include <string>

class MCChannelDelegate;
class MCDataSource;

// The base of a channel: one attempt at one TCP conversation with a host and port, served
// by the network worker. A failed channel never recovers; its connection replaces it.
//
// Made on the main thread, then touched only by the worker thread, which frees it.
class MMCcpChannel {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    enum State {
        kFailed = 1,      // failed or closed
        kCreated = 2,     // not connecting yet
        kConnecting = 3,  // a connect is in progress
        kConnected = 4,
        kWriteBlocked = 5,  // the last write would have blocked
    };

    // Failure codes handed to the delegate's onException.
    enum FailureCode {
        kError = 1,         // name lookup, no address, refused, timed out, exception, send, receive
        kClosedByPeer = 2,  // a receive of zero bytes
        kOutcomeUnknown = -1  // the query of a connect's outcome failed
    };

    struct ConnectOptions {
        std::chrono::milliseconds timeout;  // of a connect in progress
        int sendBufferBytes;                // 0: the system's
    };

    MMCcpChannel(int channelId, const char* host, const char* port);
    virtual ~MMCcpChannel() = default;
    MMCcpChannel(const MMCcpChannel&) = delete;
    MMCcpChannel& operator=(const MMCcpChannel&) = delete;

    // Starts connecting (name lookup included); 1 when the name cannot be resolved.
    virtual int connect(const ConnectOptions& options) = 0;
    // Writes the send queue's front frame; 0, or a failure code.
    virtual int sendData() = 0;
    // Reads what has arrived; 0, or a failure code.
    virtual int recvData() = 0;
    // Fails a connect in progress whose deadline has passed.
    virtual void estimateConnectingTime(TimePoint now) = 0;
    // One turn of the worker's select, with what the descriptor was found ready for.
    virtual void serve(bool readable, bool writable, bool exceptional) = 0;
    virtual int descriptor() const = 0;

    // The channel fails: state 1, and the delegate hears it once.
    void exception(int code);

    int channelId() const { return channelId_; }
    int state() const { return state_; }
    MCChannelDelegate* delegate() const { return delegate_; }
    MCDataSource* dataSource() const { return dataSource_; }
    void setDelegate(MCChannelDelegate* delegate) { delegate_ = delegate; }
    void setDataSource(MCDataSource* dataSource) { dataSource_ = dataSource; }

protected:
    int state_ = kCreated;
    MCDataSource* dataSource_ = nullptr;
    MCChannelDelegate* delegate_ = nullptr;
    std::string host_;
    std::string port_;
    int channelId_;
};
