#pragma once

#include "common/kit/CAes.h"

#include <cstddef>
#include <cstdint>

// The AES block cipher (FIPS-197) for keys of 128, 192 and 256 bits, and its buffer driver
// in ECB mode: every 16-byte block on its own, the input padded with zero bytes.
//
// Two paths give the same results: the processor's AES instructions where it has them
// (looked up at run time), else lookup tables, built once per process on the first set_key
// (safe from any thread). A keyed object is used by one thread at a time.
class CRijndael : public CAes {
public:
    static constexpr size_t kBlockSize = 16;

    enum class Path {
        kFastest,  // the instructions where the processor has them
        kTable,    // the tables always
    };
    explicit CRijndael(Path path = Path::kFastest);
    // Whether this processor has the instructions, and whether this object uses them.
    static bool hasHardware();
    bool usesHardware() const { return hardware_; }

    const char* name() const { return "rijndael"; }

    bool set_key(const unsigned char* key, int bits) override;
    void encrypt(const unsigned char in[16], unsigned char out[16]) const override;
    void decrypt(const unsigned char in[16], unsigned char out[16]) const override;
    // Whole 16-byte blocks, each on its own (ECB); in and out may be the same.
    void encryptBlocks(const unsigned char* in, unsigned char* out, size_t blocks) const;
    void decryptBlocks(const unsigned char* in, unsigned char* out, size_t blocks) const;

    // n rounded up to whole blocks, plus one block when n is already a multiple of 16
    // (0 gives 16, 16 gives 32, 17 gives 32).
    static size_t CipherLength(size_t n);
    // Both write CipherLength(n) bytes to dest and set destLen to that. AesEncrypt enciphers
    // the input padded with zeros; AesDecrypt deciphers the whole blocks of the input, a
    // trailing part-block padded with zeros (no byte past the input is read), and zeros the
    // rest. The caller keeps only the length it knows.
    void AesEncrypt(const unsigned char* src, size_t n, unsigned char* dest, size_t& destLen) const;
    void AesDecrypt(const unsigned char* src, size_t n, unsigned char* dest, size_t& destLen) const;

private:
    void encryptTable(const unsigned char* in, unsigned char* out) const;
    void decryptTable(const unsigned char* in, unsigned char* out) const;

    bool hardware_;
    int rounds_ = 0;
    // Table path: big-endian words. Hardware path: blocks in the cipher's byte order.
    alignas(16) uint32_t encryptKeys_[60] = {};
    alignas(16) uint32_t decryptKeys_[60] = {};
};
