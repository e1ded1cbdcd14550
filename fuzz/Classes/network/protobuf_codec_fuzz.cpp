// Feeds arbitrary bytes to the frame decoder, cut into chunks as a socket would deliver them.
// Every payload that decodes must survive a second trip through encode and decode.
//
// The first byte steers: its low six bits pick the chunk size, and its top bit asks for the
// CRC of every whole frame to be made right first, so that mutations reach the envelope,
// the cipher and the inflater instead of stopping at the CRC check.
#include "Classes/network/protobuf_codec.h"

#include "common/kit/CBuffer.h"
#include "common/kit/CCRC_32.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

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

void quiet(const char*) {}

uint32_t readBeInt32(const std::string& s, size_t at) {
    auto byte = [&](size_t i) { return uint32_t{static_cast<unsigned char>(s[at + i])}; };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void repairCrcs(std::string& stream) {
    size_t offset = 0;
    while (stream.size() - offset >= protobuf_codec::kHeaderLength) {
        uint32_t length = readBeInt32(stream, offset);
        if (length < protobuf_codec::kHeaderLength || length > stream.size() - offset) return;
        stream.replace(offset + 4, 4, 4, '\0');
        uint32_t crc = CCRC_32().CalcCRC(stream.data() + offset, length);
        for (int i = 0; i < 4; ++i) stream[offset + 4 + i] = static_cast<char>(crc >> (24 - 8 * i));
        offset += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogSink(quiet);
    if (!Settings::shared().loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json")) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t chunk = 1 + (data[0] & 0x3F) * 32;
    std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);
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
    return 0;
}
