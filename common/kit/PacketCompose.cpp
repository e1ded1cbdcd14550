/*
 * Cuts a byte buffer into length-prefixed pieces, joins such pieces again, and reads a whole
 * message built on them. ZekConstructRequest skips the context head, joins the pieces with
 * ZekDecomposePacket, unpacks the joined bytes through the packager and splits the result into
 * request fields and payload. Each stage checks its input before the next one uses it.
 */
#include "common/kit/PacketCompose.h"

#include "common/kit/CBuffer.h"
#include "common/kit/CPackager.h"
#include "common/kit/Request.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kPieceHeader = 4;
constexpr size_t kRequestWords = 28;  // words 0 to 6 of a REQUEST

}  // namespace

int ZekComposePacket(const CBuffer& src, CBuffer& dest, size_t chunk) {
    if (chunk == 0) return 0;
    int pieces = 0;
    // With 10 bytes and a chunk of 4, the pieces hold 4, 4 and 2 bytes; dest grows by 22 bytes and
    // the result is 3.
    for (size_t offset = 0; offset < src.GetBufferLen(); offset += chunk, ++pieces) {
        auto length = static_cast<uint32_t>(std::min(chunk, src.GetBufferLen() - offset));
        dest.Write(&length, kPieceHeader);
        dest.Write(src.GetBuffer(offset), length);
    }
    return pieces;
}

// On failure dest keeps the pieces joined before the bad one, so a caller must discard it. An
// empty src succeeds and adds nothing.
int ZekDecomposePacket(const CBuffer& src, CBuffer& dest, size_t maxChunk) {
    size_t offset = 0;
    while (offset < src.GetBufferLen()) {
        uint32_t length = 0;
        if (src.GetBufferLen() - offset < kPieceHeader) return 0;
        std::memcpy(&length, src.GetBuffer(offset), kPieceHeader);
        offset += kPieceHeader;
        // Comparing with the bytes left, rather than adding length to offset, cannot overflow.
        if (length > maxChunk || length > src.GetBufferLen() - offset) return 0;
        dest.Write(src.GetBuffer(offset), length);
        offset += length;
    }
    return 1;
}

int ZekConstructRequest(const CBuffer& src, CPackager& packager, size_t maxChunk,
                        _tagCONTEXT_HEAD* head, REQUEST* request) {
    if (src.GetBufferLen() < sizeof(_tagCONTEXT_HEAD)) return 0;
    CBuffer composed, body;
    composed.Write(src.GetBuffer(sizeof(_tagCONTEXT_HEAD)),
                   src.GetBufferLen() - sizeof(_tagCONTEXT_HEAD));
    if (!ZekDecomposePacket(composed, body, maxChunk) ||
        !packager.Package(body, CPackager::kUnpack) || body.GetBufferLen() < kRequestWords + 4) {
        return 0;
    }
    int32_t words[8];
    std::memcpy(words, body.GetBuffer(), sizeof words);
    const int32_t length = words[7];
    // The payload must fill the rest exactly: a 40-byte body needs a length of 8, after 32 bytes
    // of words.
    if (length < 0 || static_cast<size_t>(length) != body.GetBufferLen() - sizeof words) return 0;

    std::memcpy(head, src.GetBuffer(), sizeof(_tagCONTEXT_HEAD));
    REQUEST result;
    result.nMsgType = words[0];
    result.nReserved0 = words[1];
    result.nRequestID = words[2];
    std::memcpy(result.nReserved1, words + 3, sizeof result.nReserved1);
    result.nDataLen = length;
    if (length > 0) {
        result.pData = new char[static_cast<size_t>(length)];
        std::memcpy(result.pData, body.GetBuffer(sizeof words), static_cast<size_t>(length));
    }
    *request = result;
    return 1;
}
