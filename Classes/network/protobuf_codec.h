#pragma once

#include "Classes/network/protobuf_codec_delegate.h"
#include "common/kit/CBuffer.h"
#include "common/kit/CCompresser.h"
#include "common/kit/CEncrypter.h"

#include <cstddef>
#include <cstdint>

namespace zr {
class Request;
}

namespace zr::mobile_proxy {

// The wire codec of every TCP connection. One frame, all integers big-endian:
//
//   | offset | size  | content                                                        |
//   |--------|-------|----------------------------------------------------------------|
//   | 0      | 4     | frame length L, the whole frame: 8 + the message bytes         |
//   | 4      | 4     | CRC-32 of the L bytes of the frame with these four bytes zero  |
//   | 8      | L - 8 | the serialised zr.Request (proto/request.proto)                |
//
// The envelope's fields, as decode reads them:
//
//   | field | name            | on decode                                                  |
//   |-------|-----------------|------------------------------------------------------------|
//   | 1-5   | version ...     | version, session, need_echo, msg_type, request_id: as read |
//   | 6     | encrypt_method  | holds 0x100 (other bits are not read): decipher field 10   |
//   | 7     | encrypt_len     | the plaintext bytes kept after deciphering                 |
//   | 8     | compress_method | holds 0x400 (other bits are not read): inflate             |
//   | 9     | compress_len    | not compared: the payload is what inflates                 |
//   | 10    | data            | the payload; absent when there is none                     |
//
// The payload travels in the envelope's data field, deflated with a sync flush (a zlib
// stream that is never finished) and then enciphered with AES-128 in ECB mode.
// A payload of zero bytes is sent as an empty deflate output enciphered into one block of
// zeros, with both lengths 0; it is decoded back into an empty (not null) payload buffer.
//
// Decoding drops a frame whose CRC, cipher or compression does not check out and goes on
// with the next one; a method field without its method's bit drops the frame. An envelope
// that parses only in part (cut inside a varint or inside field 10) is delivered with the
// whole fields before the cut. A length below 8 or above kMaxFrameLength cannot be
// resynchronised: decode then discards what it holds and returns kStreamBroken, after
// delivering the frames that came before; the connection should drop the stream.
//
// Main thread only (one codec per connection).
class protobuf_codec {
public:
    static constexpr uint32_t kHeaderLength = 8;
    // Far above any record of the protocols (the largest are a few KiB).
    static constexpr uint32_t kMaxFrameLength = 8u * 1024 * 1024;
    static constexpr int kCompressMethod = 0x400;
    static constexpr int kEncryptMethod = 0x100;
    static constexpr int kKeyBlockLength = 128;
    static constexpr int kKeyBits = 128;

    enum DecodeResult { kDecodeOk = 0, kStreamBroken = -1 };

    // The key block comes from the "codec_key" setting (hexadecimal, 128 bytes).
    explicit protobuf_codec(protobuf_codec_delegate* delegate);

    // Whether the "codec_key" setting holds a key the cipher can use: at least the 16 bytes
    // AES-128 takes, not all zero. Without one no connection may open.
    static bool hasUsableKeySetting();
    bool keyed() const { return keyed_; }

    // Builds one frame and hands it to the delegate; returns 1, or 0 (nothing sent) for a
    // negative length. A null data means a message without payload.
    int encode(int version, int requestId, const char* data, int length, int msgType, int session,
               bool needEcho);
    // Appends received bytes and delivers every complete, valid frame in stream order.
    // Returns kDecodeOk, or kStreamBroken as described above.
    int decode(const char* data, int length);
    // Forgets buffered bytes, for a new stream (a new channel of the connection).
    void reset();

private:
    enum Direction { kOutgoing = 1, kIncoming = 2 };

    void decodeFrame(unsigned char* frame, uint32_t length);
    bool package(Request& request, const char* data, int length);
    // Leaves payload null when the request carries none; false when the frame must be dropped.
    bool unpackage(CBuffer*& payload, Request& request);
    bool compress(Request& request, CBuffer& buffer, Direction direction);
    bool encrypt(Request& request, CBuffer& buffer, Direction direction);
    bool verifydata(const unsigned char* bytes, size_t length, uint32_t crc) const;

    CBuffer buffer_;
    protobuf_codec_delegate* delegate_;
    int compressMethod_ = kCompressMethod;
    int encryptMethod_ = kEncryptMethod;
    CCompresser compresser_;
    CEncrypter encrypter_;
    unsigned char key_[kKeyBlockLength] = {};
    bool keyed_ = false;
};

}  // namespace zr::mobile_proxy
