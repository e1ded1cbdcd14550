/*
 * Checks hex text, time-dependent digits and byte swaps under a fixed clock. The digit generator
 * repeats itself while the clock stands still, so the tests move time by hand to see the output
 * change. Refused requests must leave the caller's memory untouched.
 */
#include "common/kit/PacketUtils.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

class PacketUtilsTest : public ::testing::Test {
protected:
    // The clock setting is shared by the whole process, so TearDown puts the system clock back for
    // later tests.
    void SetUp() override { platform::Clock::setFixed(1700000000); }
    void TearDown() override { platform::Clock::useSystem(); }
};

TEST_F(PacketUtilsTest, WritesLowerCaseHex) {
    const unsigned char bytes[] = {0x00, 0xAB, 0x5F};
    EXPECT_EQ(to_hex(bytes, 2), "00ab");
    EXPECT_EQ(to_hex(bytes, 0), "");
    std::string text = "id=";
    // Appends to the string, so the text already in it is kept.
    ZekConvertHexToStr(bytes, 3, text);
    EXPECT_EQ(text, "id=00ab5f");
}

TEST_F(PacketUtilsTest, RandomDigitsRepeatWithinOneSecond) {
    // The zeroed 33rd byte ends the string after 32 digits.
    char first[33] = {}, second[33] = {};
    ASSERT_EQ(ZekCreateRandomBytes(first, 32), 1);
    ASSERT_EQ(ZekCreateRandomBytes(second, 32), 1);
    EXPECT_EQ(std::strlen(first), 32u);
    for (char c : std::string(first)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
    EXPECT_STREQ(first, second);

    platform::Clock::advance(1);
    ZekCreateRandomBytes(second, 32);
    EXPECT_STRNE(first, second);

    // Far smaller than the 33 asked for, so the refusal has to come before anything is written.
    char untouched[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(ZekCreateRandomBytes(untouched, 33), 0);
    EXPECT_EQ(untouched[0], 'x');
}

TEST_F(PacketUtilsTest, RandomNumbersHaveAtMostEightDigits) {
    for (int n = 1; n <= 8; ++n) {
        // Starts negative, so the check below also proves that a value was stored.
        int value = -1;
        ASSERT_EQ(ZekCreateRandomNumbers(&value, n), 1) << n;
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n == 8 ? 100000000 : static_cast<int>(std::pow(10, n))) << n;
    }
    int value = 42;
    EXPECT_EQ(ZekCreateRandomNumbers(&value, 9), 0);
    EXPECT_EQ(value, 42);
}

TEST_F(PacketUtilsTest, UniqueIdIsThirtyOneCharactersOfThreeAndADigit) {
    char id[32];
    // The caller gets no terminator and must add one to use the id as a C string.
    std::memset(id, '#', sizeof id);
    ASSERT_EQ(ZekCreateUniqueID(id), 1);
    EXPECT_EQ(id[31], '#') << "only 31 characters are written";
    for (int i = 0; i < 31; ++i) {
        if (i % 2 == 0) {
            EXPECT_EQ(id[i], '3') << i;
        } else {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i]))) << i;
        }
    }
}

TEST_F(PacketUtilsTest, ByteSwapsReverseTheOrder) {
    EXPECT_EQ(ByteSwap32(0x11223344u), 0x44332211u);
    EXPECT_EQ(ByteSwap16(0xA1B2), 0xB2A1);
}

}  // namespace
