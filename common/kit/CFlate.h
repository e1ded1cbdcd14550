#pragma once

#include <cstddef>

class CBuffer;

// zlib compression in pieces, at the default level. Deflate produces a zlib stream (header,
// blocks, a sync-flush marker after each 32 KiB piece of input) that is never finished: no
// final block, no checksum trailer. An empty input gives an empty result.
class CFlate {
public:
    static constexpr size_t kDeflatePiece = 32 * 1024;
    static constexpr size_t kDeflateWindow = 4 * 1024;
    static constexpr size_t kInflatePiece = 4 * 1024;
    static constexpr size_t kInflateWindow = 32 * 1024;
    // Inflating fails past this many bytes: a few KiB of input can claim gigabytes.
    static constexpr size_t kMaxInflatedLength = 16 * 1024 * 1024;

    // Both replace out with the result and consume in. Inflate accepts both our streams and
    // finished ones (it stops at the end of the stream); it fails on a damaged stream and on
    // one that inflates past kMaxInflatedLength.
    bool Deflate(CBuffer& out, CBuffer& in);
    bool Inflate(CBuffer& out, CBuffer& in);

    // The same over n bytes that stay with the caller; 1 on success, 0 on failure.
    int ZekCompressZip(const unsigned char* src, size_t n, CBuffer& out);
    int ZekDecompressZip(const unsigned char* src, size_t n, CBuffer& out);

private:
    bool deflateBytes(const unsigned char* src, size_t n, CBuffer& out);
    bool inflateBytes(const unsigned char* src, size_t n, CBuffer& out);
};
