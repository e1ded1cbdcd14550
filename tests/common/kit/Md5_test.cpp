// OpenSSL's low-level MD5 is the oracle for a caller-given start state; its context type is
// renamed on the way in, since ours carries the same name.
#define OPENSSL_SUPPRESS_DEPRECATED
// The macro must be gone again before Md5.h is included, or that header's type would be renamed as
// well and clash with OpenSSL's.
#define MD5_CTX OpenSslMd5Context
#include <openssl/md5.h>
#undef MD5_CTX

#include "common/kit/Md5.h"
#include "common/kit/PacketUtils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// piece must not be 0, or the loop would never advance. The default npos takes the whole text in
// one update, and adding it to i = 0 then ends the loop.
std::string md5(const std::string& text, const unsigned int* start = nullptr,
                size_t piece = std::string::npos) {
    MD5_CTX ctx;
    ZekMD5Init(&ctx, start);
    // Empty text skips the loop, so its digest comes from Init and Final alone.
    for (size_t i = 0; i < text.size(); i += piece) {
        std::string part = text.substr(i, piece);
        ZekMD5Update(&ctx, reinterpret_cast<const unsigned char*>(part.data()),
                     static_cast<unsigned int>(part.size()));
    }
    ZekMD5Final(&ctx);
    return to_hex(ctx.digest, 16);
}

std::string openSslMd5(const std::string& text, const unsigned int* start) {
    OpenSslMd5Context ctx;
    // Runs even when a start state is given: it also clears the length count, and only the four
    // chaining words are then replaced.
    MD5_Init(&ctx);
    if (start != nullptr) {
        ctx.A = start[0];
        ctx.B = start[1];
        ctx.C = start[2];
        ctx.D = start[3];
    }
    MD5_Update(&ctx, text.data(), text.size());
    unsigned char digest[16];
    MD5_Final(digest, &ctx);
    return to_hex(digest, 16);
}

TEST(Md5, MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        EXPECT_EQ(md5(text), digest) << '"' << text << '"';
        // Pieces of 7 don't divide the 64-byte block, so longer texts make an update straddle a
        // block boundary.
        EXPECT_EQ(md5(text, nullptr, 7), digest) << "in pieces of 7: \"" << text << '"';
    }
}

TEST(Md5, AgreesWithOpenSslAtEveryLengthAndStartState) {
    const unsigned int start[4] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};
    std::mt19937 random(7);
    std::string text;
    // The text grows by a byte each round, from 0 to 299, passing the lengths where the padding
    // spills into another block.
    for (size_t n = 0; n < 300; ++n) {
        ASSERT_EQ(md5(text), openSslMd5(text, nullptr)) << n;
        // Pieces run from 1 to 65 bytes, and so fall short of, fill and exceed a 64-byte block.
        ASSERT_EQ(md5(text, start, 1 + n % 65), openSslMd5(text, start)) << n;
        text += static_cast<char>(random());
    }
    EXPECT_NE(md5("abc", start), md5("abc"));
}

}  // namespace
