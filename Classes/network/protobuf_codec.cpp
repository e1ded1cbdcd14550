/*
 * Turns messages into framed, checksummed bytes and back. On the way out the payload is deflated,
 * then enciphered into the request, which is serialised behind the header and handed to the
 * delegate. On the way in, received bytes gather in buffer_, whole frames are cut off its front,
 * checked and parsed, and the payload is deciphered, then inflated, before the delegate gets it.
 * buffer_ carries an unfinished frame from one decode call to the next, so a new stream needs a
 * reset first.
 */
#include "Classes/network/protobuf_codec.h"

#include "common/kit/CCRC_32.h"
#include "common/kit/CRijndael.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"
#include "proto/request.pb.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zr::mobile_proxy {

namespace {

// A method field names its step when it holds the method's bit; other bits are not read.
bool holdsMethod(int value, int method) {
    // With method 0x100, a value of 0x101 passes and 0x400 does not.
    return (value & method) != 0;
}

// The length of the whole fields an envelope starts with: the part that parses when a field
// is cut short (inside a varint, or inside the payload's bytes).
int wholeFieldsLength(const unsigned char* bytes, int size) {
    using google::protobuf::internal::WireFormatLite;
    google::protobuf::io::CodedInputStream input(bytes, size);
    int whole = 0;
    // ReadTag gives 0 at the end of the input or on a bad tag. The position is noted only after a
    // field was skipped in full, so for the bytes 08 01 52 05 61 the result is 2: the second field
    // promises five bytes and has one.
    for (uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) {
        if (!WireFormatLite::SkipField(&input, tag)) break;
        whole = input.CurrentPosition();
    }
    return whole;
}

constexpr const char* kKeySetting = "codec_key";

// Only the first 128 / 8 = 16 bytes are judged, whatever follows them. The size test must come
// first, as it keeps begin() + 16 inside the vector.
bool usableKey(const std::vector<unsigned char>& key) {
    constexpr size_t kCipherBytes = protobuf_codec::kKeyBits / 8;
    return key.size() >= kCipherBytes &&
           std::any_of(key.begin(), key.begin() + kCipherBytes, [](unsigned char b) { return b; });
}

// The bytes are widened to unsigned before the shift, so a first byte of 0x80 or more does not run
// into an int's sign bit. 00 00 01 2C reads as 300.
uint32_t readBeInt32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

protobuf_codec::protobuf_codec(protobuf_codec_delegate* delegate) : delegate_(delegate) {
    std::vector<unsigned char> key = Settings::shared().getBytes(kKeySetting);
    keyed_ = usableKey(key);
    if (!keyed_) {
        platform::log(
            "protobuf_codec: the codec_key setting is missing, too short or zero; "
            "set %d hexadecimal bytes",
            kKeyBlockLength);
    }
    // key_ starts as zeros, so a short setting leaves its tail zero, and bytes past the 128th are
    // not copied.
    if (!key.empty()) std::memcpy(key_, key.data(), std::min<size_t>(key.size(), sizeof key_));
}

bool protobuf_codec::hasUsableKeySetting() {
    return usableKey(Settings::shared().getBytes(kKeySetting));
}

int protobuf_codec::encode(int version, int requestId, const char* data, int length, int msgType,
                           int session, bool needEcho) {
    // The length is ignored when data is null. With data, a negative one would turn into a huge
    // size_t in package.
    if (data != nullptr && length < 0) return 0;
    Request request;
    if (!package(request, data, length)) return 0;
    request.set_version(version);
    request.set_session(session);
    request.set_need_echo(needEcho);
    request.set_msg_type(msgType);
    request.set_request_id(requestId);

    size_t size = request.ByteSizeLong();
    // The zero fill matters beyond making room: it leaves the CRC field at zero for the checksum
    // below.
    std::string bytes(kHeaderLength + size, '\0');
    request.SerializeToArray(&bytes[kHeaderLength], static_cast<int>(size));
    auto* frame = new CBuffer;
    frame->Write(bytes.data(), bytes.size());
    // The length goes in before the CRC is taken, because the CRC covers it. A message of 20 bytes
    // gives a length of 28, and the CRC runs over all 28 bytes.
    frame->WriteBeInt32(static_cast<uint32_t>(bytes.size()), 0);
    frame->WriteBeInt32(CCRC_32().CalcCRC(frame->GetBuffer(), bytes.size()), 4);
    delegate_->onProtobufEncodeSuccess(frame);
    return 1;
}

int protobuf_codec::decode(const char* data, int length) {
    if (data != nullptr && length > 0) buffer_.Write(data, static_cast<size_t>(length));
    size_t offset = 0;
    int result = kDecodeOk;
    // Four bytes are enough to read a length. The offset stands at the start of a frame on each
    // turn.
    while (offset + 4 <= buffer_.GetBufferLen()) {
        uint32_t frameLength = readBeInt32(buffer_.GetBuffer(offset));
        // The range is checked before the length is used: a length of 0 would never move the
        // offset on, and one below 8 would make the message size in decodeFrame wrap around.
        if (frameLength < kHeaderLength || frameLength > kMaxFrameLength) {
            platform::log(
                "protobuf_codec::decode: frame length %u is out of range, "
                "the stream is broken",
                frameLength);
            // Moving the offset to the end makes the Delete below drop the bad bytes along with
            // the frames already delivered.
            offset = buffer_.GetBufferLen();
            result = kStreamBroken;
            break;
        }
        // An unfinished frame waits for more bytes. With 100 bytes held and two frames of 60, the
        // first is delivered and 40 bytes stay for the next call.
        if (buffer_.GetBufferLen() - offset < frameLength) break;
        // The frames are removed together after the loop: the rest moves down only once.
        decodeFrame(buffer_.GetBuffer(offset), frameLength);
        offset += frameLength;
    }
    buffer_.Delete(offset);
    return result;
}

void protobuf_codec::reset() {
    buffer_.Delete(buffer_.GetBufferLen());
}

// Works in place on the bytes inside buffer_, and needs a length that decode has already checked
// to be from 8 to kMaxFrameLength.
void protobuf_codec::decodeFrame(unsigned char* frame, uint32_t length) {
    // The received CRC must be read before its field is zeroed. The zeros restore the bytes the
    // sender's checksum was taken over.
    uint32_t crc = readBeInt32(frame + 4);
    std::memset(frame + 4, 0, 4);
    if (!verifydata(frame, length, crc)) {
        platform::log("protobuf_codec::decode: frame of %u bytes dropped, CRC mismatch", length);
        return;
    }
    Request request;
    // A message that lacks required fields, or whose last field is cut short, is still
    // delivered with the fields it has.
    const unsigned char* message = frame + kHeaderLength;
    const int size = static_cast<int>(length - kHeaderLength);
    if (!request.ParsePartialFromArray(message, size)) {
        const int whole = wholeFieldsLength(message, size);
        platform::log("protobuf_codec::decode: frame of %u bytes parses only in part, "
                      "%d of %d envelope bytes used",
                      length, whole, size);
        // Parsing starts the request afresh, so nothing of the failed attempt remains. A whole
        // length of 0 gives a request with no fields set, which still goes on to the delegate.
        request.ParsePartialFromArray(message, whole);
    }
    CBuffer* payload = nullptr;
    if (!unpackage(payload, request)) {
        platform::log("protobuf_codec::decode: request %d dropped, its payload does not unpack",
                      request.request_id());
        return;
    }
    delegate_->onProtobufDecodeSuccess(request.msg_type(), payload, request.request_id(),
                                       request.session(), request.need_echo());
}

// With null data no method, length or data field is set, and unpackage on the other side then
// yields a null payload. Otherwise compress leaves its output in the local buffer and encrypt
// moves it into the request.
bool protobuf_codec::package(Request& request, const char* data, int length) {
    if (data == nullptr) return true;
    CBuffer buffer;
    buffer.Write(data, static_cast<size_t>(length));
    return compress(request, buffer, kOutgoing) && encrypt(request, buffer, kOutgoing);
}

bool protobuf_codec::unpackage(CBuffer*& payload, Request& request) {
    payload = nullptr;
    if (!request.has_data()) return true;
    // The buffer stays owned here until both steps have succeeded, so an early return frees it and
    // leaves payload null.
    auto buffer = std::make_unique<CBuffer>();
    buffer->Write(request.data().data(), request.data().size());
    // The steps undo package in reverse order. An absent method field skips its step, while a
    // present one without the method's bit fails it.
    if (request.has_encrypt_method() && !encrypt(request, *buffer, kIncoming)) return false;
    if (request.has_compress_method() && !compress(request, *buffer, kIncoming)) return false;
    payload = buffer.release();
    return true;
}

bool protobuf_codec::compress(Request& request, CBuffer& buffer, Direction direction) {
    CBuffer result;
    if (direction == kOutgoing) {
        if (!compresser_.Compress(buffer.GetBuffer(), buffer.GetBufferLen(), result,
                                  compressMethod_ | CCompresser::kForward)) {
            return false;
        }
        request.set_compress_method(compressMethod_);
        // The buffer still holds the input here, so this records the length before compression;
        // the result replaces it only at the end.
        request.set_compress_len(static_cast<int>(buffer.GetBufferLen()));
    } else {
        if (!holdsMethod(request.compress_method(), compressMethod_)) return false;
        // The length before compression is not compared: the payload is what inflates.
        if (!compresser_.Compress(buffer.GetBuffer(), buffer.GetBufferLen(), result,
                                  compressMethod_ | CCompresser::kReverse)) {
            return false;
        }
    }
    buffer = std::move(result);
    return true;
}

// The directions leave their result in different places: outgoing writes the ciphertext into the
// request and leaves the buffer alone, incoming replaces the buffer's content with the plaintext.
bool protobuf_codec::encrypt(Request& request, CBuffer& buffer, Direction direction) {
    const unsigned long method = static_cast<unsigned long>(encryptMethod_);
    int size = 0;
    std::vector<unsigned char> result(CRijndael::CipherLength(buffer.GetBufferLen()));
    if (direction == kOutgoing) {
        encrypter_.Encrypt(key_, kKeyBits, buffer.GetBuffer(), buffer.GetBufferLen(), result.data(),
                           size, method | CEncrypter::kForward);
        request.set_encrypt_method(encryptMethod_);
        // This is the length before enciphering, which the receiver needs to cut off the block
        // padding.
        request.set_encrypt_len(static_cast<int>(buffer.GetBufferLen()));
        request.set_data(result.data(), static_cast<size_t>(size));
        return true;
    }
    if (!holdsMethod(request.encrypt_method(), encryptMethod_)) return false;
    // Deciphering gives the received bytes rounded up to whole blocks (a part-block is
    // padded): the plaintext length must fit in them, and no bytes give no plaintext.
    size_t received = buffer.GetBufferLen();
    // With blocks of 16 bytes, 20 received bytes round up to 32, so a plaintext length of 30 is
    // accepted and 33 is refused.
    size_t deciphered =
        (received + CRijndael::kBlockSize - 1) / CRijndael::kBlockSize * CRijndael::kBlockSize;
    // The sign is tested before the cast, which would turn a negative length into a very large
    // one.
    if (received == 0 || request.encrypt_len() < 0 ||
        static_cast<size_t>(request.encrypt_len()) > deciphered) {
        return false;
    }
    encrypter_.Encrypt(key_, kKeyBits, buffer.GetBuffer(), received, result.data(), size,
                       method | CEncrypter::kReverse);
    buffer.ClearBuffer();
    buffer.Write(result.data(), static_cast<size_t>(request.encrypt_len()));
    return true;
}

// Matches only if the caller has zeroed the CRC field inside the bytes.
bool protobuf_codec::verifydata(const unsigned char* bytes, size_t length, uint32_t crc) const {
    return CCRC_32().CalcCRC(bytes, length) == crc;
}

}  // namespace zr::mobile_proxy
