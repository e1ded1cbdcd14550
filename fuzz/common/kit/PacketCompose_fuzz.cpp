// The older format's request reading: the decomposition of pieces, the whole request (head,
// packaged body, words, payload) and the copy of what it gives. The first byte picks the
// largest piece.
#include "common/kit/PacketCompose.h"

#include "common/kit/CBuffer.h"
#include "common/kit/CPackager.h"
#include "common/kit/Request.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstring>

namespace {

const unsigned char kKey[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The factor and the added 1 keep the limit between 1 and 2041, never zero: a first byte of 0
    // gives 1, 3 gives 25 and 255 gives 2041.
    const size_t maxChunk = 1 + size_t{data[0]} * 8;
    CBuffer source;
    source.Write(data + 1, size - 1);

    CBuffer joined;
    if (ZekDecomposePacket(source, joined, maxChunk) == 1) {
        // What was joined is split again under the same limit, so both directions must agree on
        // it; only the lengths are compared, not the bytes.
        CBuffer again;
        ZekComposePacket(joined, again, maxChunk);
        CBuffer rejoined;
        fuzzsupport::require(ZekDecomposePacket(again, rejoined, maxChunk) == 1, "recompose");
        fuzzsupport::require(rejoined.GetBufferLen() == joined.GetBufferLen(), "same length");
    }

    // The two low bits of the byte that sized the pieces also pick the methods: 3 turns on both,
    // with pieces of up to 25.
    CPackager packager(kKey, 128, data[0] & 1 ? 0x100 : 0, data[0] & 2 ? 0x400 : 0);
    _tagCONTEXT_HEAD head;
    REQUEST request;
    if (ZekConstructRequest(source, packager, maxChunk, &head, &request) != 1) return 0;
    fuzzsupport::require(request.nDataLen >= 0, "a payload length that is no count");
    fuzzsupport::require((request.nDataLen == 0) == (request.pData == nullptr), "payload block");
    REQUEST copy;
    ZekCopyRequest(&copy, &request);
    fuzzsupport::require(copy.nDataLen == request.nDataLen, "copied length");
    // The length test comes first so that memcmp never gets the null pointer of an empty payload.
    fuzzsupport::require(
        copy.nDataLen == 0 || std::memcmp(copy.pData, request.pData, copy.nDataLen) == 0,
        "copied payload");
    ZekClearRequest(&copy);
    ZekClearRequest(&request);
    return 0;
}
