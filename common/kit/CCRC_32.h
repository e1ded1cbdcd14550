#pragma once

#include <cstddef>
#include <cstdint>

// The standard CRC-32 (ISO-HDLC, IEEE 802.3; reflected polynomial 0xEDB88320, start
// 0xFFFFFFFF, final complement), the one zlib's crc32 gives: CalcCRC("123456789") is
// 0xCBF43926.
class CCRC_32 {
public:
    // 0 for null bytes or n = 0.
    uint32_t CalcCRC(const void* bytes, size_t n) const;
    // Continues crc, the CRC-32 of the bytes before: Calculate(b, CalcCRC(a)) is the
    // CRC-32 of a followed by b.
    uint32_t Calculate(const void* bytes, size_t n, uint32_t crc) const;
};
