/*
 * Computes CRC-32 by feeding the input to zlib's crc32 in pieces of at most 2^30 bytes, each call
 * continuing from the value the previous one returned.
 */
#include "common/kit/CCRC_32.h"

#include <zlib.h>

#include <algorithm>

uint32_t CCRC_32::CalcCRC(const void* bytes, size_t n) const {
    if (bytes == nullptr || n == 0) return 0;
    return Calculate(bytes, n, 0);
}

uint32_t CCRC_32::Calculate(const void* bytes, size_t n, uint32_t crc) const {
    // zlib takes at most a uInt per call.
    const auto* p = static_cast<const Bytef*>(bytes);
    uLong value = crc;
    while (n > 0) {
        auto piece = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
        value = crc32(value, p, piece);
        p += piece;
        n -= piece;
    }
    return static_cast<uint32_t>(value);
}
