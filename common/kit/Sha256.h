#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104) over it.
class Sha256 {
public:
    static constexpr size_t kDigestSize = 32;
    static constexpr size_t kBlockSize = 64;
    using Digest = std::array<unsigned char, kDigestSize>;

    Sha256();
    void update(const void* data, size_t size);
    // Pads and gives the digest; the object is spent afterwards.
    Digest final();

    static Digest hash(const void* data, size_t size);
    static Digest hmac(const void* key, size_t keySize, const void* data, size_t size);

private:
    void transform(const unsigned char* block);

    uint32_t state_[8];
    uint64_t length_ = 0;  // bytes hashed so far
    unsigned char block_[kBlockSize];
    size_t filled_ = 0;
};

// Whether two byte runs of the same length are equal, in a time that depends on the length only.
bool equalInConstantTime(const unsigned char* a, const unsigned char* b, size_t size);
