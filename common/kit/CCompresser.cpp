/*
 * Turns method and direction flags into one CFlate call; when both direction bits are set,
 * compression wins.
 */
#include "common/kit/CCompresser.h"

#include "common/kit/CFlate.h"

int CCompresser::Compress(const unsigned char* src, size_t n, CBuffer& out, int flags) {
    if ((flags & kZlib) == 0) return 0;
    CFlate flate;
    if (flags & kForward) return flate.ZekCompressZip(src, n, out);
    if (flags & kReverse) return flate.ZekDecompressZip(src, n, out);
    return 0;
}
