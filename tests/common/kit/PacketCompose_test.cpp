/*
 * Follows a message through its framing: a body is cut into pieces, each behind a 4-byte length,
 * then joined again under a bound on piece size. The request tests add the layers around that,
 * packing eight words and a payload, then putting a plain head before the composed pieces. Reading
 * undoes these steps in reverse with the same packager. A refused message must leave the caller's
 * head and request as they were.
 */
#include "common/kit/PacketCompose.h"

#include "common/kit/CBuffer.h"
#include "common/kit/CPackager.h"
#include "common/kit/Request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string text(const CBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

TEST(PacketCompose, CutsIntoPiecesAndJoinsThemBack) {
    CBuffer source;
    const std::string input = "0123456789abcdefghij";  // 20 bytes
    source.Write(input.data(), input.size());
    struct Case {
        size_t chunk;
        int pieces;
    };
    // With a chunk of 7, 20 bytes become pieces of 7, 7 and 6, and the composed buffer holds 20 +
    // 3 * 4 = 32 bytes.
    for (Case c : {Case{1, 20}, Case{7, 3}, Case{20, 1}, Case{64, 1}}) {
        CBuffer composed, joined;
        EXPECT_EQ(ZekComposePacket(source, composed, c.chunk), c.pieces) << c.chunk;
        EXPECT_EQ(composed.GetBufferLen(), input.size() + 4u * c.pieces);
        EXPECT_EQ(ZekDecomposePacket(composed, joined, c.chunk), 1) << c.chunk;
        EXPECT_EQ(text(joined), input);
        if (c.chunk > 1) {
            CBuffer refused;
            // The bound applies to the real piece, not the chunk asked for: chunk 7 fails under a
            // bound of 6, but chunk 64 made one piece of 20 bytes, which passes under 63.
            EXPECT_EQ(ZekDecomposePacket(composed, refused, c.chunk - 1),
                      c.chunk > input.size() ? 1 : 0)
                << "a piece longer than the bound, chunk " << c.chunk;
        }
    }
    CBuffer empty, out;
    EXPECT_EQ(ZekComposePacket(empty, out, 8), 0);
    EXPECT_EQ(ZekComposePacket(source, out, 0), 0);
}

TEST(PacketCompose, RefusesAPieceCutShort) {
    CBuffer source, composed, joined;
    source.Write("abcdef", 6);
    ZekComposePacket(source, composed, 4);
    // The explicit count is needed because the second byte is NUL. Two good pieces come before it,
    // so the whole call fails on a bad tail.
    composed.Write("\x09\x00", 2);  // half of a length
    EXPECT_EQ(ZekDecomposePacket(composed, joined, 16), 0);

    CBuffer lying, out;
    // 10 is within the bound of 16, so the refusal comes from having only 5 bytes after the
    // length.
    const uint32_t length = 10;
    lying.Write(&length, 4);
    lying.Write("short", 5);
    EXPECT_EQ(ZekDecomposePacket(lying, out, 16), 0);
}

class ConstructRequest : public ::testing::Test {
protected:
    // A message of the older format: head, then the composed, packaged body.
    CBuffer message(int32_t payloadLength, const std::string& payload) {
        CBuffer body;
        // The first word is read back as nMsgType, the third as nRequestID and the last as
        // nDataLen. payloadLength is separate from the payload so that a test can make them
        // disagree.
        const int32_t words[8] = {1, 0, 30100, 0, 0, 0, 0, payloadLength};
        body.Write(words, sizeof words);
        body.Write(payload.data(), payload.size());
        EXPECT_EQ(packager.Package(body, CPackager::kPack), 1);
        CBuffer out;
        _tagCONTEXT_HEAD head;
        head.nSessionId = 12;
        out.Write(&head, sizeof head);
        // Appends after the head, which therefore stays outside both the packing and the pieces.
        ZekComposePacket(body, out, 64);
        return out;
    }

    // Must stay declared before packager: members are initialised in declaration order, and
    // packager is built from this key.
    const unsigned char key[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    CPackager packager{key, 128, 0x100, 0x400};
};

TEST_F(ConstructRequest, ReadsTheHeadTheWordsAndThePayload) {
    const std::string payload(150, 'p');
    _tagCONTEXT_HEAD head;
    REQUEST request;
    ASSERT_EQ(ZekConstructRequest(message(150, payload), packager, 64, &head, &request), 1);
    EXPECT_EQ(head.nSessionId, 12);
    EXPECT_EQ(request.nMsgType, 1);
    EXPECT_EQ(request.nRequestID, 30100);
    ASSERT_EQ(request.nDataLen, 150);
    EXPECT_EQ(std::string(request.pData, 150), payload);
    // Clears the first payload before the same request is filled again.
    ZekClearRequest(&request);

    ASSERT_EQ(ZekConstructRequest(message(0, ""), packager, 64, &head, &request), 1);
    EXPECT_EQ(request.pData, nullptr);
}

TEST_F(ConstructRequest, RefusesAMessageThatDoesNotCheckOut) {
    _tagCONTEXT_HEAD head;
    // A value that no message here carries, so any write to head by a refused call would show.
    head.nSessionId = -5;
    REQUEST request;
    EXPECT_EQ(
        ZekConstructRequest(message(151, std::string(150, 'p')), packager, 64, &head, &request), 0);
    // A negative length must be refused by itself, before it could be taken for a huge unsigned
    // size.
    EXPECT_EQ(ZekConstructRequest(message(-1, ""), packager, 64, &head, &request), 0);
    EXPECT_EQ(ZekConstructRequest(message(4, "abcd"), packager, 16, &head, &request), 0)
        << "pieces longer than the bound";
    CBuffer tooShort;
    tooShort.Write("head", 4);
    EXPECT_EQ(ZekConstructRequest(tooShort, packager, 64, &head, &request), 0);
    // The refused messages carried session 12 and request 30100, and neither may have reached the
    // outputs.
    EXPECT_EQ(head.nSessionId, -5);
    EXPECT_EQ(request.nRequestID, 0);
}

}  // namespace
