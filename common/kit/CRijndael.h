#pragma once

#include "common/kit/CAes.h"

#include <cstddef>
#include <cstdint>

// The AES block cipher (FIPS-197) for keys of 128, 192 and 256 bits, and its buffer driver
// in ECB mode: every 16-byte block on its own, the input padded with zero bytes.
//
// The lookup tables are built once per process on the first set_key (safe from any thread);
// a keyed object is used by one thread at a time.
class CRijndael : public CAes {
public:
    static constexpr size_t kBlockSize = 16;

    const char* name() const { return "rijndael"; }

    bool set_key(const unsigned char* key, int bits) override;
    void encrypt(const unsigned char in[16], unsigned char out[16]) const override;
    void decrypt(const unsigned char in[16], unsigned char out[16]) const override;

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
    int rounds_ = 0;
    uint32_t encryptKeys_[60] = {};
    uint32_t decryptKeys_[60] = {};
};
