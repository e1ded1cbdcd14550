#pragma once

#include "Classes/network/protobuf_codec.h"
#include "Classes/network/protobuf_codec_delegate.h"
#include "tests/peers/PeerMessage.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace peers {

class Peer;

// One accepted client of a peer: its socket, its codec (the project's, with the test key)
// and what waits to be written. Scripts act on it from the peer's thread.
class Conversation : private zr::mobile_proxy::protobuf_codec_delegate {
public:
    using Clock = std::chrono::steady_clock;
    using Action = std::function<void(Conversation&)>;

    Conversation(Peer& peer, int id, int descriptor);
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    int id() const { return id_; }

    // Frames, written as soon as the socket takes them. A null payload sends none.
    void send(int requestId, int session, const std::string* payload, bool needEcho = false,
              int msgType = 1);
    // The reply to a message: its request id and session, this payload.
    void reply(const PeerMessage& to, const std::string& payload);
    // A server notification: session 0.
    void notify(int requestId, const std::string& payload);
    // The first `count` bytes of an encoded frame only (the rest never follows).
    void sendPart(int requestId, int session, const std::string& payload, size_t count);
    void sendRaw(const std::string& bytes);
    // An encoded frame, as the client would decode it.
    static std::string encode(int requestId, int session, const std::string* payload,
                              bool needEcho = false, int msgType = 1);

    // A graceful close once everything queued is written; a reset (RST) at once.
    void close();
    void reset();
    // Stops sending (a half close) but keeps reading.
    void shutdownWrite();
    // Runs the action on the peer's thread after the delay (real time).
    void after(double seconds, Action action);
    // Reads at most this many bytes per turn of the peer (0: no limit); a slow reader.
    void setReadPerTurn(size_t bytes) { readPerTurn_ = bytes; }
    void setReading(bool reading) { reading_ = reading; }

    // The peer's loop.
    int descriptor() const { return descriptor_; }
    bool wantsWrite() const { return !output_.empty(); }
    bool wantsRead() const;
    bool finished() const { return descriptor_ < 0; }
    void onReadable();
    void onWritable();
    void runDueActions(Clock::time_point now);
    size_t bytesReceived() const { return bytesReceived_; }
    // Bytes that have arrived on the socket and wait to be read.
    size_t unreadBytes() const;

private:
    int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                bool needEcho) override;
    int onProtobufEncodeSuccess(CBuffer* frame) override;
    void closeNow();

    struct Timed {
        Clock::time_point due;
        Action action;
    };

    Peer& peer_;
    int id_;
    int descriptor_;
    zr::mobile_proxy::protobuf_codec codec_;
    std::string output_;
    std::vector<Timed> timed_;
    size_t readPerTurn_ = 0;
    size_t bytesReceived_ = 0;
    Clock::time_point nextReadAt_{};
    bool reading_ = true;
    bool closing_ = false;
};

}  // namespace peers
