// FIPS 180-4's example vectors and RFC 4231's HMAC vectors pin the digest; OpenSSL is the
// oracle for every length around the block and for input fed in pieces.
#include "common/kit/Sha256.h"

#include "common/kit/PacketUtils.h"

#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Turns the 32 bytes into 64 lower-case digits, the form in which the expected values are written.
std::string hex(const Sha256::Digest& digest) {
    return to_hex(digest.data(), static_cast<int>(digest.size()));
}

TEST(Sha256Test, MatchesTheStandardsVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The lengths are 0, 3, 56 and a million bytes. Padding needs at least 9 bytes, so 56 no
    // longer fits in one 64-byte block and forces a second.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.digest, hex(Sha256::hash(c.text.data(), c.text.size()))) << c.text.size();
    }
}

TEST(Sha256Test, HmacMatchesTheRfcVectors) {
    struct Case {
        std::string key, text;
        const char* mac;
    };
    // Keys of 20 and 4 bytes are padded with zeros to the 64-byte block. The 131-byte key is
    // longer than a block, so it is hashed to 32 bytes first.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mac,
                  hex(Sha256::hmac(c.key.data(), c.key.size(), c.text.data(), c.text.size())))
            << c.text;
    }
}

TEST(Sha256Test, AgreesWithOpenSslForEveryLengthAndPiece) {
    // The fixed seed makes a failing length repeat with the same bytes.
    std::mt19937 random(7);
    for (size_t length = 0; length <= 200; ++length) {
        std::string text(length, '\0');
        for (char& c : text) c = static_cast<char>(random());
        unsigned char expected[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), expected);
        const std::string want = to_hex(expected, SHA256_DIGEST_LENGTH);
        Sha256 pieces;
        // Pieces run from 1 to 13 bytes, so block edges fall inside them. Length 20 gives pieces
        // of 8, 8 and 4, the last cut by the min; length 0 makes no update at all.
        const size_t piece = 1 + length % 13;
        for (size_t at = 0; at < length; at += piece) {
            pieces.update(text.data() + at, std::min(piece, length - at));
        }
        EXPECT_EQ(want, hex(pieces.final())) << length;

        // Key lengths run from 0 to 79, on both sides of the 64-byte block. Length 79 uses the
        // whole text as key, and length 80 an empty one.
        const std::string key = text.substr(0, length % 80);
        unsigned int macLength = 0;
        // This overwrites expected, which is possible because want already holds the plain digest
        // as text.
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), expected,
             &macLength);
        EXPECT_EQ(to_hex(expected, static_cast<int>(macLength)),
                  hex(Sha256::hmac(key.data(), key.size(), text.data(), text.size())))
            << length;
    }
}

TEST(Sha256Test, ConstantTimeCompareSeesEveryByte) {
    const unsigned char a[4] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        unsigned char b[4] = {1, 2, 3, 4};
        EXPECT_TRUE(equalInConstantTime(a, b, 4));
        // One bit of one byte differs, and b is rebuilt each round, so a compare that skips byte i
        // fails in round i. Only the answer is tested, not the time taken.
        b[i] ^= 0x80;
        EXPECT_FALSE(equalInConstantTime(a, b, 4)) << i;
    }
}

}  // namespace
