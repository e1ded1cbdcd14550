/*
 * These tests pin the converters between GBK bytes and 16-bit units: what is written, how much
 * input is used up, and what stands in for characters without a counterpart.
 */
#include "common/text/Cp936.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(Cp936Test, GbkToUnicodeMarksUndefinedPairsAndDropsALoneLeadByte) {
    const unsigned char gbk[] = {'A', 0xC4, 0xE3, 0x81, 0x30, 0x80, 0xBA};
    // One unit more than there are input bytes, prefilled with 0xAAAA so that the closing 0 at
    // index 4 proves to be written; count leaves it out.
    std::vector<uint16_t> units(sizeof gbk + 1, 0xAAAA);
    int length = sizeof gbk;
    int count = -1;
    EXPECT_EQ(1, GBKToUnicode(units.data(), gbk, &length, &count));
    EXPECT_EQ(6, length);  // the lead byte 0xBA at the end is not consumed
    ASSERT_EQ(4, count);
    EXPECT_EQ(std::vector<uint16_t>({0x41, 0x4F60, 0xFFFE, 0x20AC, 0}),
              std::vector<uint16_t>(units.begin(), units.begin() + 5));
}

TEST(Cp936Test, UnicodeToGbkWritesPairsHighByteFirstAndMeasuresWithoutDestination) {
    const uint16_t units[] = {0x41, 0x4F60, 0x2603, 0x20AC};
    // The source length is in bytes, 8 for four units.
    int length = sizeof units;
    int count = 0;
    EXPECT_EQ(1, UnicodeToGBK(nullptr, units, &length, &count));
    EXPECT_EQ(5, count);
    unsigned char gbk[5] = {};
    length = sizeof units;
    UnicodeToGBK(gbk, units, &length, &count);
    EXPECT_EQ(8, length);
    const unsigned char expected[] = {'A', 0xC4, 0xE3, '?', 0x80};
    EXPECT_EQ(0, memcmp(expected, gbk, sizeof expected));
}

}  // namespace
