/*
 * Holds the block cipher to published AES vectors and to OpenSSL, and its table and instruction
 * paths to each other. Single-block and multi-block calls need set_key first, and they work on
 * whole 16-byte blocks. The buffer operations accept any length and pad with zeros, so their tests
 * also pin the output size and look for writes past it. Random keys and data come from fixed
 * seeds, which makes a failing trial repeatable.
 */
#include "common/kit/CRijndael.h"

#include "common/kit/PacketUtils.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    // Testing i + 1 keeps the pair inside the string; an odd last digit is ignored, and a pair
    // that doesn't start with a hex digit makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string hexOf(const Bytes& bytes) {
    return to_hex(bytes.data(), static_cast<int>(bytes.size()));
}

// OpenSSL's AES in ECB mode without padding, the oracle for ours.
Bytes openSslEcb(const Bytes& key, const Bytes& input, bool encipher) {
    // Any size other than 16 or 24 falls through to AES-256, so the caller must then pass 32 key
    // bytes.
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_ecb()
                               : key.size() == 24 ? EVP_aes_192_ecb()
                                                  : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), nullptr, encipher ? 1 : 0);
    // Without this OpenSSL would add its own padding when enciphering and expect it when
    // deciphering. With it off, the input must be a multiple of 16 bytes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // EVP_CipherUpdate may write up to a block more than it is given, so the buffer has one spare
    // until the resize below.
    Bytes out(input.size() + 16);
    int n = 0, tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, input.data(), static_cast<int>(input.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// All values are hex; the length of the key picks the variant, so 48 digits mean 24 bytes and
// AES-192.
struct KnownAnswer {
    const char* name;
    const char* key;
    const char* plaintext;
    const char* ciphertext;
};

// FIPS-197, Appendix B and Appendix C.1 to C.3.
const KnownAnswer kFips197[] = {
    {"B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"C.2", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

// The paths this processor can run: the tables, and its AES instructions where it has them.
std::vector<CRijndael::Path> paths() {
    std::vector<CRijndael::Path> all{CRijndael::Path::kTable};
    if (CRijndael::hasHardware()) all.push_back(CRijndael::Path::kFastest);
    return all;
}

TEST(CRijndael, MatchesTheFips197Vectors) {
    for (CRijndael::Path path : paths()) {
        for (const KnownAnswer& v : kFips197) {
            Bytes key = fromHex(v.key), plain = fromHex(v.plaintext), out(16), back(16);
            CRijndael aes(path);
            // Names the vector and the path in a failure, since the same assertions run for both.
            SCOPED_TRACE(std::string(v.name) + (aes.usesHardware() ? " hardware" : " tables"));
            ASSERT_TRUE(aes.set_key(key.data(), static_cast<int>(key.size() * 8)));
            aes.encrypt(plain.data(), out.data());
            EXPECT_EQ(hexOf(out), v.ciphertext);
            aes.decrypt(out.data(), back.data());
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(CRijndael, UsesTheInstructionsExactlyWhereAskedAndPresent) {
    EXPECT_FALSE(CRijndael(CRijndael::Path::kTable).usesHardware());
    // A default-constructed cipher takes the instructions wherever the processor has them; the
    // tests below rely on that.
    EXPECT_EQ(CRijndael().usesHardware(), CRijndael::hasHardware());
}

// Runs of 1 to 40 blocks cover the eight-block groups of the instruction path and the blocks
// left over; working in place must give the same.
TEST(CRijndael, BothPathsAgreeOnRandomKeysAndBlocks) {
    if (!CRijndael::hasHardware()) GTEST_SKIP() << "no AES instructions on this processor";
    std::mt19937 random(20261227);
    for (int bits : {128, 192, 256}) {
        for (int trial = 0; trial < 40; ++trial) {
            SCOPED_TRACE(std::to_string(bits) + " bits, trial " + std::to_string(trial));
            Bytes key(bits / 8), data(16 * (1 + random() % 40));
            for (auto& b : key) b = static_cast<unsigned char>(random());
            for (auto& b : data) b = static_cast<unsigned char>(random());
            // The skip above ensures that the default-constructed object really runs on the
            // instructions.
            CRijndael table(CRijndael::Path::kTable), hardware;
            ASSERT_TRUE(table.set_key(key.data(), bits));
            ASSERT_TRUE(hardware.set_key(key.data(), bits));
            size_t blocks = data.size() / 16;
            // Starts as a copy of data, so that the in-place run below leaves data itself
            // unchanged for the decipher check.
            Bytes expected(data.size()), ours = data;
            table.encryptBlocks(data.data(), expected.data(), blocks);
            hardware.encryptBlocks(ours.data(), ours.data(), blocks);
            ASSERT_EQ(ours, expected);
            // Deciphers the random data rather than the ciphertext. Any block is valid input, so
            // this checks deciphering on its own, and a matching error in enciphering can't hide
            // one here.
            table.decryptBlocks(data.data(), expected.data(), blocks);
            hardware.decryptBlocks(data.data(), ours.data(), blocks);
            ASSERT_EQ(ours, expected);
        }
    }
}

TEST(CRijndael, AgreesWithOpenSslOnRandomKeysAndData) {
    std::mt19937 random(20240611);
    for (int bits : {128, 192, 256}) {
        for (int trial = 0; trial < 50; ++trial) {
            Bytes key(bits / 8), data(16 * (1 + random() % 8));
            for (auto& b : key) b = static_cast<unsigned char>(random());
            for (auto& b : data) b = static_cast<unsigned char>(random());
            CRijndael aes;
            ASSERT_TRUE(aes.set_key(key.data(), bits));
            Bytes ours(data.size()), plain(data.size());
            // ECB treats each block by itself, so single-block calls in a loop must match
            // OpenSSL's one call over all the data.
            for (size_t i = 0; i < data.size(); i += 16) aes.encrypt(&data[i], &ours[i]);
            ASSERT_EQ(ours, openSslEcb(key, data, true)) << bits << " bits, trial " << trial;
            for (size_t i = 0; i < data.size(); i += 16) aes.decrypt(&data[i], &plain[i]);
            ASSERT_EQ(plain, openSslEcb(key, data, false)) << bits << " bits, trial " << trial;
        }
    }
}

TEST(CRijndael, RefusesOtherKeyLengths) {
    unsigned char key[32] = {};
    CRijndael aes;
    // 160 bits is a Rijndael key size that AES leaves out, so it must be refused too.
    for (int bits : {0, 64, 127, 160, 512}) EXPECT_FALSE(aes.set_key(key, bits)) << bits;
    EXPECT_STREQ(aes.name(), "rijndael");
}

TEST(CRijndael, BufferOperationsPadToWholeBlocksPlusOneOnAnExactFit) {
    const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
    CRijndael aes;
    ASSERT_TRUE(aes.set_key(key.data(), 128));
    struct Case {
        size_t input, output;
    };
    // The output is (n / 16 + 1) * 16 bytes: 15 gives 16, 16 gives 32, and 1000 gives 63 * 16 =
    // 1008. Empty input still yields one block.
    for (Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{32, 48},
                   Case{1000, 1008}}) {
        Bytes data(c.input);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + 1);
        EXPECT_EQ(CRijndael::CipherLength(c.input), c.output);

        Bytes cipher(c.output + 1, 0xEE);  // one guard byte past the output
        size_t length = 0;
        aes.AesEncrypt(data.data(), data.size(), cipher.data(), length);
        EXPECT_EQ(length, c.output);
        EXPECT_EQ(cipher.back(), 0xEE);

        // The padding is zero bytes, enciphered with the rest.
        Bytes padded = data;
        padded.resize(c.output, 0);
        EXPECT_EQ(Bytes(cipher.begin(), cipher.end() - 1), openSslEcb(key, padded, true));

        // Deciphering sizes its output by the same rule, so 16 cipher bytes need room for 32. A
        // buffer of only c.output bytes would be overrun.
        Bytes plain(CRijndael::CipherLength(c.output));
        aes.AesDecrypt(cipher.data(), c.output, plain.data(), length);
        EXPECT_EQ(length, CRijndael::CipherLength(c.output));
        // Only the first c.input bytes are compared. Zero padding can't be told from data that
        // ends in zeros, so a caller must keep the original length elsewhere.
        EXPECT_EQ(Bytes(plain.begin(), plain.begin() + c.input), data) << c.input;
    }
}

TEST(CRijndael, DecipheringAPartBlockReadsNothingPastTheInput) {
    const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
    CRijndael aes;
    ASSERT_TRUE(aes.set_key(key.data(), 128));
    // 20 bytes on the heap: AddressSanitizer catches any read past them.
    std::unique_ptr<unsigned char[]> input(new unsigned char[20]);
    for (int i = 0; i < 20; ++i) input[i] = static_cast<unsigned char>(i);
    // 20 input bytes round up to 32 of output; the bytes after that are guards, and out[32] is
    // checked last.
    Bytes out(48, 0xEE);
    size_t length = 0;
    aes.AesDecrypt(input.get(), 20, out.data(), length);
    EXPECT_EQ(length, 32u);

    // The expected second block is made from input bytes 16 to 19 followed by twelve zeros.
    Bytes whole(32, 0);  // the input, its part-block padded with zeros
    std::copy(input.get(), input.get() + 20, whole.begin());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 32), openSslEcb(key, whole, false));
    EXPECT_EQ(out[32], 0xEE);
}

}  // namespace
