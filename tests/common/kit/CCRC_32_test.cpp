/*
 * Checks a CRC-32 against known values, with 0 for empty or null input.
 */
#include "common/kit/CCRC_32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CCRC_32, GivesTheStandardCheckValue) {
    CCRC_32 crc;
    EXPECT_EQ(crc.CalcCRC("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc.CalcCRC("123456789", 0), 0u);
    EXPECT_EQ(crc.CalcCRC(nullptr, 9), 0u);
}

TEST(CCRC_32, CalculateContinuesARunningValue) {
    CCRC_32 crc;
    const char* text = "The quick brown fox jumps over the lazy dog";
    size_t n = std::strlen(text);
    EXPECT_EQ(crc.CalcCRC(text, n), 0x414FA339u);
    // Feeding the first part's result into the second must give the whole text's value at every
    // split, including the two with an empty part.
    for (size_t split = 0; split <= n; ++split) {
        uint32_t head = crc.Calculate(text, split, 0);
        EXPECT_EQ(crc.Calculate(text + split, n - split, head), 0x414FA339u) << split;
    }
}

}  // namespace
