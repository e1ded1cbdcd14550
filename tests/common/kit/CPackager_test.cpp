/*
 * Packs a buffer in place and unpacks it again, for each pairing of cipher and compression with
 * none. The tests read the outer header directly, then damage copies of a packed buffer to see
 * which changes make unpacking fail. Key and methods belong to the packager, so both directions
 * must run with the same settings.
 */
#include "common/kit/CPackager.h"

#include "common/kit/CBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const unsigned char kKey[16] = {0xF, 0xA, 0xC, 0xE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

std::string text(const CBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

uint32_t wordAt(const CBuffer& buffer, size_t offset) {
    uint32_t word;
    // memcpy reads the word at any alignment, in the byte order of the machine.
    std::memcpy(&word, buffer.GetBuffer(offset), 4);
    return word;
}

TEST(CPackager, PacksAndUnpacksWithEveryMethodPair) {
    const std::string input = std::string(500, 'r') + "ecord";
    struct Case {
        int cipher, compression;
    };
    for (Case c : {Case{0, 0}, Case{0x100, 0}, Case{0, 0x400}, Case{0x100, 0x400}}) {
        CPackager packager(kKey, 128, c.cipher, c.compression);
        CBuffer buffer;
        buffer.Write(input.data(), input.size());
        ASSERT_EQ(packager.Package(buffer, CPackager::kPack), 1)
            << c.cipher << "/" << c.compression;
        // The outer header is the cipher step's; with no cipher it tells the inner length.
        EXPECT_EQ(wordAt(buffer, 0), static_cast<uint32_t>(c.cipher));
        // OR-ing the three words checks them at once: the result is zero only if each of them is.
        EXPECT_EQ(wordAt(buffer, 4) | wordAt(buffer, 8) | wordAt(buffer, 12), 0u);
        if (c.cipher == 0) {
            // The header is five 4-byte words, 20 bytes, and the last one, at offset 16, counts
            // what follows it.
            EXPECT_EQ(wordAt(buffer, 16), buffer.GetBufferLen() - 20);
        }
        ASSERT_EQ(packager.Package(buffer, CPackager::kUnpack), 1);
        EXPECT_EQ(text(buffer), input);
    }
}

TEST(CPackager, UnpackingFailsWhenAHeaderDoesNotMatchItsBytes) {
    CPackager packager(kKey, 128, 0x100, 0x400);
    CBuffer packed;
    packed.Write("some payload", 12);
    ASSERT_EQ(packager.Package(packed, CPackager::kPack), 1);

    // Each damage works on a fresh copy, so the changes don't add up and packed stays good for the
    // next case.
    auto unpacks = [&](auto damage) {
        CBuffer buffer;
        buffer.Copy(packed);
        damage(buffer);
        return packager.Package(buffer, CPackager::kUnpack);
    };
    EXPECT_EQ(unpacks([](CBuffer&) {}), 1);
    // Overwrites the first byte of the length word at offset 16, so the length no longer fits the
    // deciphered bytes.
    EXPECT_EQ(unpacks([](CBuffer& b) { b.WriteInt8(0x7F, 16); }), 0);            // plaintext length
    EXPECT_EQ(unpacks([](CBuffer& b) { b.WriteInt8(0x01, 0); }), 0);             // another method
    EXPECT_EQ(unpacks([](CBuffer& b) { b.Delete(b.GetBufferLen() - 10); }), 0);  // cut short
    EXPECT_EQ(unpacks([](CBuffer& b) { b.WriteInt8(0, 5); }), 1) << "zero words are not read";

    // With neither cipher nor compression, a null key of 0 bits is enough.
    CPackager plain(nullptr, 0, 0, 0);
    CBuffer buffer;
    buffer.Write("abc", 3);
    ASSERT_EQ(plain.Package(buffer, CPackager::kPack), 1);
    buffer.WriteInt8('!');  // one byte more than the header says
    EXPECT_EQ(plain.Package(buffer, CPackager::kUnpack), 0);
}

TEST(CPackager, SetParamReplacesKeyAndMethods) {
    CPackager packager(kKey, 128, 0x100, 0);
    CBuffer packed;
    packed.Write("secret", 6);
    ASSERT_EQ(packager.Package(packed, CPackager::kPack), 1);

    CBuffer buffer;
    // Unpacking replaces the buffer's content, so the packed original is kept apart for the second
    // attempt.
    buffer.Copy(packed);
    const unsigned char otherKey[16] = {};
    packager.SetParam(otherKey, 128, 0x100, 0);
    EXPECT_EQ(packager.Package(buffer, CPackager::kUnpack), 0) << "the wrong key";

    // Copied again, since the buffer can't be relied on after a failed unpack.
    buffer.Copy(packed);
    packager.SetParam(kKey, 128, 0x100, 0);
    ASSERT_EQ(packager.Package(buffer, CPackager::kUnpack), 1);
    EXPECT_EQ(text(buffer), "secret");
}

}  // namespace
