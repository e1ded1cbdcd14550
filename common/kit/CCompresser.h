#pragma once

#include <cstddef>

class CBuffer;

// Compression by method flags: 0x400 names zlib; bit 1 compresses, bit 2 decompresses.
class CCompresser {
public:
    static constexpr int kZlib = 0x400;
    static constexpr int kForward = 1;
    static constexpr int kReverse = 2;

    virtual ~CCompresser() = default;

    // Replaces out with the result and returns 1; 0 for a method or direction it does not
    // know, and for a compressed stream that is damaged.
    int Compress(const unsigned char* src, size_t n, CBuffer& out, int flags);
};
