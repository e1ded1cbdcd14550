/*
 * Checks how UTF-8 text is counted, null and empty included, and that Base64 encodes and decodes
 * by the RFC 4648 rules.
 */
#include "common/text/MyCharset.h"
#include "common/kit/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MyCharsetTest, CountsCharactersAndAsciiBytes) {
    const char* mixed = "a\xC3\xA9\xE4\xBD\xA0";  // "a", U+00E9, U+4F60
    EXPECT_EQ(3, MyCharset::getUtf8StrLen(mixed));
    EXPECT_EQ(1, MyCharset::getANSIPartLenFromUtf8Str(mixed));
    EXPECT_EQ(6, MyCharset::getGBKStrlen(mixed));
    EXPECT_EQ(0, MyCharset::getUtf8StrLen(""));
    EXPECT_EQ(0, MyCharset::getUtf8StrLen(nullptr));
    EXPECT_EQ(0, MyCharset::getGBKStrlen(nullptr));
    EXPECT_EQ(1, MyCharset::getUtf8StrLen("\xF0\x9F\x82\xA1"));
}

TEST(Base64Test, EncodesTheVectorsOfRfc4648) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        std::string input(bytes);
        EXPECT_EQ(text, base64Encode(reinterpret_cast<const unsigned char*>(input.data()),
                                     static_cast<int>(input.size())));
        // An empty optional becomes a visible mismatch; the empty text must decode to an empty
        // string and not be refused.
        EXPECT_EQ(input, base64Decode(text).value_or("<refused>")) << text;
    }
}

TEST(Base64Test, UsesTheWholeAlphabet) {
    // The first three bytes split into the 6-bit values 62, 63, 62, 63, giving "+/+/"; the last
    // three give 0, 1, 2, 3, so "ABCD".
    const unsigned char bytes[] = {0xFB, 0xFF, 0xBF, 0x00, 0x10, 0x83};
    EXPECT_EQ("+/+/ABCD", base64Encode(bytes, 6));
}

TEST(Base64Test, DecodeRefusesTextThatIsNotBase64) {
    // In order: length not a multiple of four, data after padding, too few bits for a byte, a
    // foreign character, leading padding, and two padded texts joined.
    for (const char* text : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) {
        EXPECT_FALSE(base64Decode(text).has_value()) << text;
    }
}

}  // namespace
