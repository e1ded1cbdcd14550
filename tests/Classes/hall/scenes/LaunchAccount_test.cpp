/*
 * Checks that launchaccount::decipher takes a text only when its base64 gives exactly 32 bytes,
 * and otherwise returns false and leaves the output alone, with either of the two UserData
 * decipher functions passed in.
 */
#include "Classes/hall/scenes/LaunchAccount.h"

#include "Classes/hall/core/UserData.h"
#include "common/kit/Base64.h"
#include "tests/peers/TestSettings.h"

#include <gtest/gtest.h>

namespace {

std::string base64Of(size_t bytes, unsigned char fill) {
    std::string raw(bytes, static_cast<char>(fill));
    return base64Encode(reinterpret_cast<const unsigned char*>(raw.data()), int(raw.size()));
}

// Regression: a launcher value that was not one 32-byte block was deciphered past its end.
TEST(LaunchAccount, OnlyTheBase64OfOne32ByteBlockIsDeciphered) {
    ASSERT_TRUE(peers::loadTestSettings());
    struct Case {
        std::string text;
        bool used;
    } cases[] = {
        {base64Of(32, 0x41), true},
        {base64Of(31, 0x41), false},
        {base64Of(33, 0x41), false},
        {base64Of(64, 0x41), false},
        {"not base64!", false},
        {"", false},
    };
    for (launchaccount::Decipher decrypt : {&UserData::decryptInfoFromVmo, &UserData::decryptName}) {
        for (const Case& c : cases) {
            // A marker value: a refused text must not even clear the output.
            std::string out = "untouched";
            EXPECT_EQ(launchaccount::decipher(c.text, decrypt, out), c.used) << c.text;
            if (c.used) {
                // The block is just a repeated byte with no known plain text, so only the length
                // of the result is checked.
                EXPECT_LE(out.size(), launchaccount::kBlock);
            } else {
                EXPECT_EQ(out, "untouched");
            }
        }
    }
}

}  // namespace
