/*
 * Checks the flag-driven cipher call and the password digest through one encrypter object. Cipher
 * output is compared with the bare block cipher, and the digest with a known MD5 value. The length
 * argument of both calls is passed by reference and comes back holding the real size, so a caller
 * sets it again before reusing it.
 */
#include "common/kit/CEncrypter.h"

#include "common/kit/CRijndael.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 32 bytes long so that the 256-bit call has a whole key to read; the 128-bit calls use the first
// 16.
const unsigned char kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(CEncrypter, SizesFirstThenEnciphersAndDeciphers) {
    CEncrypter encrypter;
    std::vector<unsigned char> plain(33);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i);

    int length = -1;
    // A null output asks for the size alone: 33 bytes need three 16-byte blocks, so 48.
    ASSERT_EQ(encrypter.Encrypt(kKey, 128, plain.data(), plain.size(), nullptr, length, 0x101), 1);
    EXPECT_EQ(length, 48);
    std::vector<unsigned char> cipher(static_cast<size_t>(length));
    ASSERT_EQ(
        encrypter.Encrypt(kKey, 128, plain.data(), plain.size(), cipher.data(), length, 0x101), 1);

    // The first cipher block must equal plain AES of the first 16 bytes, so nothing is put before
    // it or mixed into it.
    CRijndael aes;
    aes.set_key(kKey, 128);
    unsigned char first[16];
    aes.encrypt(plain.data(), first);
    EXPECT_EQ(std::vector<unsigned char>(cipher.begin(), cipher.begin() + 16),
              std::vector<unsigned char>(first, first + 16));

    // Deciphering also reports one block more than an exact fit: 48 bytes in, 64 out. A 48-byte
    // buffer would be too small.
    std::vector<unsigned char> back(CRijndael::CipherLength(cipher.size()));
    ASSERT_EQ(
        encrypter.Encrypt(kKey, 128, cipher.data(), cipher.size(), back.data(), length, 0x102), 1);
    EXPECT_EQ(length, 64);
    EXPECT_EQ(std::vector<unsigned char>(back.begin(), back.begin() + 33), plain);
}

TEST(CEncrypter, RefusesUnknownMethodsDirectionsAndKeyLengths) {
    CEncrypter encrypter;
    // An exact block of 16 bytes grows to 32, hence the larger output.
    unsigned char data[16] = {}, out[32];
    int length = 0;
    for (unsigned long flags : {0x100ul, 0x001ul, 0x401ul, 0x200ul | 0x001ul}) {
        EXPECT_EQ(encrypter.Encrypt(kKey, 128, data, 16, out, length, flags), 0) << flags;
    }
    EXPECT_EQ(encrypter.Encrypt(kKey, 100, data, 16, out, length, 0x101), 0);
    EXPECT_EQ(encrypter.Encrypt(kKey, 256, data, 16, out, length, 0x101), 1);
}

TEST(CEncrypter, EncodePasswordIsTheHexMd5CutToTheAskedLength) {
    CEncrypter encrypter;
    char dest[40];
    // The fill shows that no terminator is written after the 32 digits.
    std::memset(dest, '#', sizeof dest);
    int length = 100;  // more than a digest has
    ASSERT_EQ(encrypter.EncodePassword(nullptr, "abc", 3, dest, length), 1);
    EXPECT_EQ(length, 32);
    EXPECT_EQ(std::string(dest, 33), "900150983cd24fb0d6963f7d28e17f72#");

    length = 8;
    encrypter.EncodePassword(nullptr, "abc", 3, dest, length);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(std::string(dest, 8), "90015098");

    const unsigned int start[4] = {1, 2, 3, 4};
    length = 32;
    encrypter.EncodePassword(start, "abc", 3, dest, length);
    EXPECT_NE(std::string(dest, 32), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
