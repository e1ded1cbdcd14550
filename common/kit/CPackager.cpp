/*
 * Packs a buffer by compressing and then enciphering it, and unpacks it in the reverse order. Each
 * step reads its method from the members SetParam stores, puts its own 20-byte header in front
 * when packing, and takes off and checks that header when unpacking. A method of 0 skips the
 * transformation but keeps the header, so a packet has two nested headers whatever the settings.
 */
#include "common/kit/CPackager.h"

#include "common/kit/CBuffer.h"
#include "common/kit/CCompresser.h"
#include "common/kit/CEncrypter.h"
#include "common/kit/CRijndael.h"

#include <cstring>
#include <utility>

namespace {

struct StepHeader {
    uint32_t method;
    uint32_t length;
};

void putHeader(CBuffer& out, uint32_t method, uint32_t length) {
    unsigned char header[CPackager::kHeaderLength] = {};
    std::memcpy(header, &method, 4);
    std::memcpy(header + 16, &length, 4);
    out.Write(header, sizeof header);
}

// Leaves the buffer and header untouched when fewer than 20 bytes remain; on success the buffer
// holds just what follows the header.
bool takeHeader(CBuffer& buffer, StepHeader& header) {
    if (buffer.GetBufferLen() < CPackager::kHeaderLength) return false;
    std::memcpy(&header.method, buffer.GetBuffer(), 4);
    std::memcpy(&header.length, buffer.GetBuffer(16), 4);
    buffer.Delete(CPackager::kHeaderLength);
    return true;
}

// The step was not applied: only the header goes on or comes off.
int passThrough(CBuffer& buffer, int direction) {
    if (direction == CPackager::kPack) {
        CBuffer out;
        // The length is taken before the header goes in front. With both steps off, 5 bytes become
        // 25 (header says 5), then 45 (header says 25).
        putHeader(out, 0, static_cast<uint32_t>(buffer.GetBufferLen()));
        buffer.Insert(out.GetBuffer(), out.GetBufferLen());
        return 1;
    }
    StepHeader header;
    if (!takeHeader(buffer, header) || header.method != 0) return 0;
    return header.length == buffer.GetBufferLen() ? 1 : 0;
}

}  // namespace

CPackager::CPackager(const unsigned char* key, int keyBits, int encryptMethod, int compressMethod) {
    SetParam(key, keyBits, encryptMethod, compressMethod);
}

void CPackager::SetParam(const unsigned char* key, int keyBits, int encryptMethod,
                         int compressMethod) {
    size_t keyBytes = keyBits > 0 ? static_cast<size_t>(keyBits) / 8 : 0;
    // A null key leaves key_ empty. Nothing is reported here; Encrypt refuses a key that does not
    // fit keyBits_.
    key_.assign(key, key + (key != nullptr ? keyBytes : 0));
    keyBits_ = keyBits;
    encryptMethod_ = encryptMethod;
    compressMethod_ = compressMethod;
}

int CPackager::Package(CBuffer& buffer, int direction) {
    // && stops at the first failed step, and its result converts to 1 or 0.
    if (direction == kPack) return Compress(buffer, kPack) && Encrypt(buffer, kPack);
    if (direction == kUnpack) return Encrypt(buffer, kUnpack) && Compress(buffer, kUnpack);
    return 0;
}

int CPackager::Compress(CBuffer& buffer, int direction) {
    if (compressMethod_ == 0) return passThrough(buffer, direction);
    CCompresser compresser;
    CBuffer out;
    if (direction == kPack) {
        CBuffer compressed;
        if (!compresser.Compress(buffer.GetBuffer(), buffer.GetBufferLen(), compressed,
                                 compressMethod_ | CCompresser::kForward)) {
            return 0;
        }
        putHeader(out, static_cast<uint32_t>(compressMethod_),
                  static_cast<uint32_t>(compressed.GetBufferLen()));
        out.Write(compressed.GetBuffer(), compressed.GetBufferLen());
    } else {
        StepHeader header;
        // takeHeader must come first: it fills header and strips it, so the length is compared
        // with the payload alone.
        if (!takeHeader(buffer, header) ||
            header.method != static_cast<uint32_t>(compressMethod_) ||
            header.length != buffer.GetBufferLen() ||
            !compresser.Compress(buffer.GetBuffer(), buffer.GetBufferLen(), out,
                                 compressMethod_ | CCompresser::kReverse)) {
            return 0;
        }
    }
    buffer = std::move(out);
    return 1;
}

int CPackager::Encrypt(CBuffer& buffer, int direction) {
    if (encryptMethod_ == 0) return passThrough(buffer, direction);
    CEncrypter encrypter;
    const auto method = static_cast<unsigned long>(encryptMethod_);
    size_t plainLength = buffer.GetBufferLen();
    if (direction == kUnpack) {
        StepHeader header;
        // The header holds the plaintext length, so the ciphertext must be that length after
        // padding: 20 demands exactly 32 bytes.
        if (!takeHeader(buffer, header) || header.method != static_cast<uint32_t>(encryptMethod_) ||
            CRijndael::CipherLength(header.length) != buffer.GetBufferLen()) {
            return 0;
        }
        plainLength = header.length;
    }
    // When unpacking, 32 bytes of ciphertext get 48 bytes of room, because Encrypt writes
    // CipherLength of its input in both directions.
    std::vector<unsigned char> result(CRijndael::CipherLength(buffer.GetBufferLen()));
    int length = 0;
    unsigned long flags =
        method | (direction == kPack ? CEncrypter::kForward : CEncrypter::kReverse);
    // Catches a null key, a negative bit count and one that is not a multiple of 8: 130 bits store
    // 16 bytes, and 128 differs from 130.
    if (key_.size() * 8 != static_cast<size_t>(keyBits_) ||
        !encrypter.Encrypt(key_.data(), keyBits_, buffer.GetBuffer(), buffer.GetBufferLen(),
                           result.data(), length, flags)) {
        return 0;
    }
    // The source bytes may go now that the output is in result.
    buffer.ClearBuffer();
    if (direction == kPack) {
        putHeader(buffer, static_cast<uint32_t>(encryptMethod_),
                  static_cast<uint32_t>(plainLength));
        buffer.Write(result.data(), static_cast<size_t>(length));
    } else {
        // Drops the zero padding, which cannot be told from data by its value; the header's length
        // decides.
        buffer.Write(result.data(), plainLength);
    }
    return 1;
}
