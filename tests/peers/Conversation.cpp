/*
 * Carries one client's socket through its life on the peer's loop. Bytes from recv go to codec_,
 * whose callback records each decoded message with the peer and then runs the script's handler.
 * What a script sends is encoded into output_, and onWritable() drains it as the socket allows. A
 * descriptor_ of -1 marks the end: closeNow() sets it, later sends are dropped, and the peer
 * erases the object afterwards.
 */
#include "tests/peers/Conversation.h"

#include "common/kit/CBuffer.h"
#include "tests/peers/Peer.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace peers {

namespace {

constexpr size_t kReadBytes = 64 * 1024;
// With a limit of 100 bytes per turn, one read every 5 ms at the most gives about 20,000 bytes a
// second.
constexpr auto kPacedReadInterval = std::chrono::milliseconds(5);

// Collects the one frame an encode call produces.
class FrameCollector : public zr::mobile_proxy::protobuf_codec_delegate {
public:
    std::string frame;

    int onProtobufDecodeSuccess(int, CBuffer* payload, int, int, bool) override {
        delete payload;
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* buffer) override {
        // The buffer belongs to this callback; its bytes are copied before it is freed on return.
        std::unique_ptr<CBuffer> owned(buffer);
        frame.assign(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetBufferLen());
        return 1;
    }
};

}  // namespace

Conversation::Conversation(Peer& peer, int id, int descriptor)
    : peer_(peer), id_(id), descriptor_(descriptor), codec_(this) {}

Conversation::~Conversation() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string Conversation::encode(int requestId, int session, const std::string* payload,
                                 bool needEcho, int msgType) {
    // A codec of its own keeps this apart from the decoding state in codec_. The frame is taken
    // right after encode(), so it stays empty if that call delivers none.
    FrameCollector collector;
    zr::mobile_proxy::protobuf_codec codec(&collector);
    codec.encode(1, requestId, payload ? payload->data() : nullptr,
                 payload ? static_cast<int>(payload->size()) : 0, msgType, session, needEcho);
    return collector.frame;
}

void Conversation::send(int requestId, int session, const std::string* payload, bool needEcho,
                        int msgType) {
    sendRaw(encode(requestId, session, payload, needEcho, msgType));
}

void Conversation::reply(const PeerMessage& to, const std::string& payload) {
    send(to.requestId, to.session, &payload);
}

void Conversation::notify(int requestId, const std::string& payload) {
    send(requestId, 0, &payload);
}

void Conversation::sendPart(int requestId, int session, const std::string& payload, size_t count) {
    std::string frame = encode(requestId, session, &payload);
    // The min keeps resize() from padding: of a 40-byte frame, a count of 10 sends 10 bytes and a
    // count of 100 sends 40.
    frame.resize(std::min(count, frame.size()));
    sendRaw(frame);
}

void Conversation::sendRaw(const std::string& bytes) {
    // Bytes offered after close() are dropped; those queued before it still go out.
    if (descriptor_ >= 0 && !closing_) output_ += bytes;
}

void Conversation::close() {
    closing_ = true;
    if (output_.empty()) closeNow();
}

void Conversation::reset() {
    if (descriptor_ < 0) return;
    // Lingering on with a time of zero makes the close drop unsent data and send RST.
    linger hard{1, 0};
    ::setsockopt(descriptor_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    closeNow();
}

size_t Conversation::unreadBytes() const {
    int count = 0;
    if (descriptor_ < 0 || ::ioctl(descriptor_, FIONREAD, &count) != 0) return 0;
    return static_cast<size_t>(count);
}

void Conversation::shutdownWrite() {
    if (descriptor_ >= 0) ::shutdown(descriptor_, SHUT_WR);
}

void Conversation::closeNow() {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    descriptor_ = -1;
    output_.clear();
    timed_.clear();
}

void Conversation::after(double seconds, Action action) {
    auto delay =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    timed_.push_back({Clock::now() + delay, std::move(action)});
}

bool Conversation::wantsRead() const {
    return reading_ && !closing_ && Clock::now() >= nextReadAt_;
}

void Conversation::onReadable() {
    char bytes[kReadBytes];
    // 0 means a full buffer; a limit of 100 stays 100, and 200000 becomes 65536.
    size_t limit = readPerTurn_ ? std::min(readPerTurn_, kReadBytes) : kReadBytes;
    ssize_t count = ::recv(descriptor_, bytes, limit, 0);
    if (count == 0) {
        closeNow();
        return;
    }
    if (count < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) closeNow();
        return;
    }
    bytesReceived_ += static_cast<size_t>(count);
    peer_.addBytes(static_cast<size_t>(count));
    if (readPerTurn_) nextReadAt_ = Clock::now() + kPacedReadInterval;
    codec_.decode(bytes, static_cast<int>(count));
}

void Conversation::onWritable() {
    if (descriptor_ < 0 || output_.empty()) return;
    // MSG_NOSIGNAL turns a write to a gone client into an error instead of a SIGPIPE that would
    // end the process. A partial write keeps the rest queued.
    ssize_t count = ::send(descriptor_, output_.data(), output_.size(), MSG_NOSIGNAL);
    if (count < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) closeNow();
        return;
    }
    output_.erase(0, static_cast<size_t>(count));
    if (output_.empty() && closing_) closeNow();
}

void Conversation::runDueActions(Clock::time_point now) {
    // Due actions are moved out first, since an action may call after() or close the conversation,
    // and both change timed_. They run in the order they were added, not by due time.
    std::vector<Timed> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (Timed& timed : due) {
        if (descriptor_ < 0) return;
        timed.action(*this);
    }
}

int Conversation::onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                          bool needEcho) {
    std::unique_ptr<CBuffer> owned(payload);
    PeerMessage message;
    message.msgType = msgType;
    message.requestId = requestId;
    message.session = session;
    message.needEcho = needEcho;
    message.conversation = id_;
    if (payload) {
        message.hasPayload = true;
        message.payload.assign(reinterpret_cast<const char*>(payload->GetBuffer()),
                               payload->GetBufferLen());
    }
    // Recorded before the script runs, so a reply to the message cannot reach the client before
    // received() shows it.
    peer_.record(message);
    if (peer_.script().onMessage) peer_.script().onMessage(*this, message);
    return 1;
}

int Conversation::onProtobufEncodeSuccess(CBuffer* frame) {
    delete frame;
    return 1;
}

}  // namespace peers
