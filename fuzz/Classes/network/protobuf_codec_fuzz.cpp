// Feeds arbitrary bytes to the frame decoder, cut into chunks as a socket would deliver them.
// Every payload that decodes must survive a second trip through encode and decode, and the
// same stream decoded as one piece and in pieces cut at points the input picks must give the
// same frames.
//
// The first byte steers: its low six bits pick the chunk size; bit 6 picks the structured
// mode; the top bit asks for the CRC of every whole frame to be made right first, so that
// mutations reach the envelope, the cipher and the inflater instead of stopping at the CRC
// check. In the structured mode the rest of the input is not the stream but what a frame is
// built of (see structuredFrame): the envelope's fields and a payload that is enciphered
// with the codec key, so that the inflater and the envelope parser see meaningful input.
#include "Classes/network/protobuf_codec.h"

#include "common/config/Settings.h"
#include "common/kit/CBuffer.h"
#include "common/kit/CCRC_32.h"
#include "common/kit/CCompresser.h"
#include "common/kit/CEncrypter.h"
#include "platform/base/Log.h"
#include "proto/request.pb.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using zr::mobile_proxy::protobuf_codec;
using zr::mobile_proxy::protobuf_codec_delegate;

std::string text(const CBuffer* buffer) {
    if (buffer == nullptr || buffer->GetBufferLen() == 0) return {};
    return std::string(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetBufferLen());
}

// Decodes a frame that the codec encoded; remembers the one payload it gets.
class Echo : public protobuf_codec_delegate {
public:
    int onProtobufDecodeSuccess(int, CBuffer* payload, int, int, bool) override {
        std::unique_ptr<CBuffer> owned(payload);
        ++count;
        hasPayload = payload != nullptr;
        payloadText = text(payload);
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* frame) override {
        std::unique_ptr<CBuffer> owned(frame);
        frameText = text(frame);
        return 1;
    }

    int count = 0;
    bool hasPayload = false;
    std::string payloadText, frameText;
};

class RoundTrip : public protobuf_codec_delegate {
public:
    int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                bool needEcho) override {
        std::unique_ptr<CBuffer> owned(payload);
        Echo echo;
        protobuf_codec codec(&echo);
        std::string bytes = text(payload);
        codec.encode(1, requestId, payload ? bytes.data() : nullptr, static_cast<int>(bytes.size()),
                     msgType, session, needEcho);
        if (codec.decode(echo.frameText.data(), static_cast<int>(echo.frameText.size())) != 0 ||
            echo.count != 1 || echo.hasPayload != (payload != nullptr) ||
            echo.payloadText != bytes) {
            std::abort();
        }
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* frame) override {
        delete frame;
        return 1;
    }
};

// Remembers every frame it is given, for the split check.
class Recorder : public protobuf_codec_delegate {
public:
    using Frame = std::tuple<int, int, int, bool, bool, std::string>;
    int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                bool needEcho) override {
        std::unique_ptr<CBuffer> owned(payload);
        frames.emplace_back(msgType, requestId, session, needEcho, payload != nullptr,
                            text(payload));
        return 1;
    }
    int onProtobufEncodeSuccess(CBuffer* frame) override {
        delete frame;
        return 1;
    }
    std::vector<Frame> frames;
};

void quiet(const char*) {}

uint32_t readBeInt32(const std::string& s, size_t at) {
    auto byte = [&](size_t i) { return uint32_t{static_cast<unsigned char>(s[at + i])}; };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void putBeInt32(std::string& s, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void repairCrcs(std::string& stream) {
    size_t offset = 0;
    while (stream.size() - offset >= protobuf_codec::kHeaderLength) {
        uint32_t length = readBeInt32(stream, offset);
        if (length < protobuf_codec::kHeaderLength || length > stream.size() - offset) return;
        stream.replace(offset + 4, 4, 4, '\0');
        uint32_t crc = CCRC_32().CalcCRC(stream.data() + offset, length);
        putBeInt32(stream, offset + 4, crc);
        offset += length;
    }
}

// Reads the structured input front to back; what is missing reads as zero.
class Fields {
public:
    Fields(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t word() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return static_cast<int32_t>(value);
    }
    std::string rest() {
        std::string all(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return all;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::vector<unsigned char>& codecKey() {
    static std::vector<unsigned char> key;
    return key;
}

// One frame from the structured input:
//   flags (1 byte): bit 0 need_echo; bit 1 the payload is deflated here (else its bytes are
//     taken as the compressed stream); bit 2 no encrypt fields; bit 3 no compress fields;
//     bit 4 no data field; bits 5-7 a small change of encrypt_len (-4 to 3)
//   msg_type, request_id, session (4 bytes each, big-endian)
//   the payload: the rest of the input
std::string structuredFrame(Fields fields) {
    const uint8_t flags = fields.byte();
    zr::Request request;
    request.set_version(1);
    request.set_need_echo(flags & 1);
    request.set_msg_type(fields.word());
    request.set_request_id(fields.word());
    request.set_session(fields.word());
    std::string payload = fields.rest();

    std::string compressed = payload;
    if (flags & 2) {
        CBuffer out;
        CCompresser().Compress(reinterpret_cast<const unsigned char*>(payload.data()),
                               payload.size(), out, CCompresser::kZlib | CCompresser::kForward);
        compressed = text(&out);
    }
    if (!(flags & 8)) {
        request.set_compress_method(protobuf_codec::kCompressMethod);
        request.set_compress_len(static_cast<int>(payload.size()));
    }
    std::string data = compressed;
    if (!(flags & 4)) {
        int length = 0;
        CEncrypter encrypter;
        const auto* plain = reinterpret_cast<const unsigned char*>(compressed.data());
        encrypter.Encrypt(codecKey().data(), protobuf_codec::kKeyBits, plain, compressed.size(),
                          nullptr, length, CEncrypter::kAes | CEncrypter::kForward);
        data.assign(static_cast<size_t>(length), '\0');
        encrypter.Encrypt(codecKey().data(), protobuf_codec::kKeyBits, plain, compressed.size(),
                          reinterpret_cast<unsigned char*>(data.data()), length,
                          CEncrypter::kAes | CEncrypter::kForward);
        request.set_encrypt_method(protobuf_codec::kEncryptMethod);
        request.set_encrypt_len(static_cast<int>(compressed.size()) + (flags >> 5) - 4);
    }
    if (!(flags & 16)) request.set_data(data);

    std::string frame(protobuf_codec::kHeaderLength, '\0');
    frame += request.SerializeAsString();
    putBeInt32(frame, 0, static_cast<uint32_t>(frame.size()));
    putBeInt32(frame, 4, CCRC_32().CalcCRC(frame.data(), frame.size()));
    return frame;
}

// Feeds the stream in pieces until it ends or the stream breaks, as a connection would.
template <class Pieces>
int feed(protobuf_codec& codec, const std::string& stream, Pieces nextPiece) {
    for (size_t offset = 0; offset < stream.size();) {
        size_t n = std::min(nextPiece(), stream.size() - offset);
        int result = codec.decode(stream.data() + offset, static_cast<int>(n));
        if (result != protobuf_codec::kDecodeOk && result != protobuf_codec::kStreamBroken) {
            std::abort();
        }
        if (result == protobuf_codec::kStreamBroken) return result;
        offset += n;
    }
    return protobuf_codec::kDecodeOk;
}

// The stream decoded in one piece and in pieces of 1 to 64 bytes drawn from a seed must give
// the same frames and the same end.
void checkSplits(const std::string& stream, uint32_t seed) {
    Recorder whole, pieces;
    protobuf_codec wholeCodec(&whole), piecesCodec(&pieces);
    int wholeEnd = feed(wholeCodec, stream, [&] { return stream.size(); });
    uint32_t state = seed | 1;
    int piecesEnd = feed(piecesCodec, stream, [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return size_t{1} + state % 64;
    });
    if (wholeEnd != piecesEnd || whole.frames != pieces.frames) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogSink(quiet);
    if (!Settings::shared().loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json")) {
        std::abort();
    }
    codecKey() = Settings::shared().getBytes("codec_key");
    if (codecKey().size() != protobuf_codec::kKeyBlockLength) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t chunk = 1 + (data[0] & 0x3F) * 32;
    std::string stream = data[0] & 0x40
                             ? structuredFrame(Fields(data + 1, size - 1))
                             : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80) repairCrcs(stream);

    RoundTrip delegate;
    protobuf_codec codec(&delegate);
    for (size_t offset = 0; offset < stream.size(); offset += chunk) {
        size_t n = stream.size() - offset < chunk ? stream.size() - offset : chunk;
        int result = codec.decode(stream.data() + offset, static_cast<int>(n));
        if (result != protobuf_codec::kDecodeOk && result != protobuf_codec::kStreamBroken) {
            std::abort();
        }
    }
    checkSplits(stream, CCRC_32().CalcCRC(data, size));
    return 0;
}
