/*
 * Tests a converter library used through a handle: find a member by a pair of charset numbers,
 * then call it with source, destination and two in-out lengths. On entry the lengths give the
 * source size and the room, on return the bytes consumed and produced. The cases check that
 * members stop only at whole characters, that both counts stay in step with the output, and how a
 * missing destination, empty input and unconvertible characters are reported.
 */
#include "common/text/WeCsc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class WeCscTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with a handle that
    // was not created.
    void SetUp() override { ASSERT_EQ(0, WE_CSC_Create(&handle_)); }
    void TearDown() override { WE_CSC_Delete(&handle_); }

    // Runs a member into a destination of the given capacity; returns the produced bytes.
    std::string run(WE_CSC_Function function, const std::string& source, int capacity,
                    int* consumed) {
        std::string dest(static_cast<size_t>(capacity), '\0');
        *consumed = static_cast<int>(source.size());
        // The capacity goes in and the byte count comes out. The member's return value is dropped,
        // so tests that need it call the member directly.
        int produced = capacity;
        function(handle_, reinterpret_cast<const unsigned char*>(source.data()), consumed,
                 reinterpret_cast<unsigned char*>(dest.data()), &produced);
        dest.resize(static_cast<size_t>(produced));
        return dest;
    }

    WE_CSC_Handle handle_ = nullptr;
};

TEST_F(WeCscTest, FindsTheMembersOfItsPairsOnly) {
    // As the expected members show, 113 is the GBK side, 106 UTF-8 and 115 the two-byte units.
    // There is no direct member from 113 to 115.
    EXPECT_EQ(&WE_CSC_GbkToUtf8, WE_CSC_FindFunctionByVal(handle_, 113, 106));
    EXPECT_EQ(&WE_CSC_Utf8ToGbk, WE_CSC_FindFunctionByVal(handle_, 106, 113));
    EXPECT_EQ(&WE_CSC_UnicodeToUtf8, WE_CSC_FindFunctionByVal(handle_, 115, 106));
    EXPECT_EQ(&WE_CSC_Utf8ToUnicode, WE_CSC_FindFunctionByVal(handle_, 106, 115));
    EXPECT_EQ(nullptr, WE_CSC_FindFunctionByVal(handle_, 113, 115));
    EXPECT_EQ(nullptr, WE_CSC_FindFunctionByVal(nullptr, 113, 106));
}

TEST_F(WeCscTest, CreateAndDeleteCheckTheirArgument) {
    EXPECT_EQ(3, WE_CSC_Create(nullptr));
    WE_CSC_Handle other = nullptr;
    ASSERT_EQ(0, WE_CSC_Create(&other));
    // Delete takes the handle's address so that it can set the caller's variable to null.
    WE_CSC_Delete(&other);
    EXPECT_EQ(nullptr, other);
}

TEST_F(WeCscTest, OneCharacterFunctions) {
    uint32_t codePoint = 0;
    const unsigned char ni[] = {0xE4, 0xBD, 0xA0};
    // The result is the number of bytes used, 0 for a refusal. E4 BD A0 carries the bits 0100
    // 111101 100000, which is 0x4F60.
    EXPECT_EQ(3, WE_CSC_Char_Utf8ToUnicode(handle_, ni, 3, &codePoint));
    EXPECT_EQ(0x4F60u, codePoint);
    EXPECT_EQ(0, WE_CSC_Char_Utf8ToUnicode(handle_, ni, 2, &codePoint));      // cut short
    EXPECT_EQ(0, WE_CSC_Char_Utf8ToUnicode(handle_, ni + 1, 2, &codePoint));  // no lead byte
    // A character written longer than it needs is no UTF-8: a "/" or a NUL must not hide in one.
    const unsigned char overlong[][4] = {{0xC0, 0xAF},
                                         {0xC1, 0xBF},
                                         {0xE0, 0x80, 0xAF},
                                         {0xE0, 0x9F, 0xBF},
                                         {0xF0, 0x8F, 0xBF, 0xBF}};
    // Each row is zero-filled to four bytes, so a length of 4 stays inside the array for the
    // shorter sequences too.
    for (const unsigned char* bytes : overlong) {
        EXPECT_EQ(0, WE_CSC_Char_Utf8ToUnicode(handle_, bytes, 4, &codePoint)) << int(bytes[0]);
    }
    // The lowest code point of each length, U+0080, U+0800 and U+10000, marks where the overlong
    // check must stop refusing.
    const unsigned char shortest[][4] = {
        {0xC2, 0x80}, {0xE0, 0xA0, 0x80}, {0xF0, 0x90, 0x80, 0x80}};
    for (const unsigned char* bytes : shortest) {
        EXPECT_NE(0, WE_CSC_Char_Utf8ToUnicode(handle_, bytes, 4, &codePoint)) << int(bytes[0]);
    }
    unsigned char out[4];
    EXPECT_EQ(1, WE_CSC_Char_UnicodeToUtf8(handle_, 0x41, out));
    // Without an output buffer the function still returns the length needed.
    EXPECT_EQ(2, WE_CSC_Char_UnicodeToUtf8(handle_, 0x7FF, nullptr));
    EXPECT_EQ(3, WE_CSC_Char_UnicodeToUtf8(handle_, 0xFFFF, out));
    // Four bytes hold 21 bits, so 0x1FFFFF is the largest value encoded and 0x200000 gives 0.
    EXPECT_EQ(4, WE_CSC_Char_UnicodeToUtf8(handle_, 0x1FFFFF, out));
    EXPECT_EQ(0, WE_CSC_Char_UnicodeToUtf8(handle_, 0x200000, out));
}

TEST_F(WeCscTest, LittleEndianUcs2MembersRoundTrip) {
    // The explicit length keeps the zero byte inside "A\0", which would otherwise end the string.
    const std::string units("A\0\x60\x4F", 4);  // "A" U+4F60
    int consumed = 0;
    std::string text = run(WE_CSC_UnicodeToUtf8, units, 16, &consumed);
    EXPECT_EQ("A\xE4\xBD\xA0", text);
    EXPECT_EQ(4, consumed);
    EXPECT_EQ(units, run(WE_CSC_Utf8ToUnicode, text, 16, &consumed));
    EXPECT_EQ(4, consumed);
}

TEST_F(WeCscTest, MembersStopBeforeACharacterThatWouldNotFit) {
    int consumed = 0;
    // The second character would need 6 bytes of the 5, so only the first is written and only its
    // 2 source bytes count as consumed.
    EXPECT_EQ("\xE4\xBD\xA0", run(WE_CSC_GbkToUtf8, "\xC4\xE3\xBA\xC3", 5, &consumed));
    EXPECT_EQ(2, consumed);
    EXPECT_EQ("a", run(WE_CSC_Utf8ToGbk, "a\xE4\xBD\xA0", 2, &consumed));
    EXPECT_EQ(1, consumed);
    EXPECT_EQ("A", run(WE_CSC_UnicodeToUtf8, std::string("A\0\x60\x4F", 4), 3, &consumed));
    EXPECT_EQ(2, consumed);
    // Long texts, where the room runs out inside the word-at-a-time loop or after it.
    std::string pairs, units;
    for (int i = 0; i < 40; ++i) pairs += "\xC4\xE3", units += "\xE4\xBD\xA0";
    for (int room : {20, 50, 100, 119}) {
        SCOPED_TRACE(room);
        // For room 20, 6 characters fit as UTF-8 (18 bytes from 12 of GBK) and 10 as GBK. The cap
        // of 40 matters for GBK at rooms 100 and 119, where the text ends first.
        size_t fit = std::min(40, room / 3);
        EXPECT_EQ(units.substr(0, 3 * fit), run(WE_CSC_GbkToUtf8, pairs, room, &consumed));
        EXPECT_EQ(static_cast<int>(2 * fit), consumed);
        fit = std::min(40, room / 2);
        EXPECT_EQ(pairs.substr(0, 2 * fit), run(WE_CSC_Utf8ToGbk, units, room, &consumed));
        EXPECT_EQ(static_cast<int>(3 * fit), consumed);
    }
}

TEST_F(WeCscTest, MembersMeasureWithoutADestination) {
    const unsigned char gbk[] = {0xC4, 0xE3, 'a'};
    int consumed = 3;
    // With a null destination this 0 is not taken as the room; the call replaces it with the size
    // needed, 3 + 1 = 4.
    int produced = 0;
    EXPECT_EQ(1, WE_CSC_GbkToUtf8(handle_, gbk, &consumed, nullptr, &produced));
    EXPECT_EQ(4, produced);
    EXPECT_EQ(2, WE_CSC_GbkToUtf8(handle_, nullptr, &consumed, nullptr, &produced));
}

TEST_F(WeCscTest, EmptySourceFailsWithNothingConsumedOrProduced) {
    const unsigned char gbk[] = {'a'};
    for (WE_CSC_Function member : {WE_CSC_GbkToUtf8, WE_CSC_Utf8ToGbk}) {
        unsigned char dest[8];
        int consumed = 0;
        // Starts at 8 so that the expected 0 must come from the call.
        int produced = sizeof dest;
        EXPECT_EQ(0, member(handle_, gbk, &consumed, dest, &produced));
        EXPECT_EQ(0, consumed);
        EXPECT_EQ(0, produced);
    }
}

TEST_F(WeCscTest, Ucs2MemberFailsAtACharacterAboveTheBasicPlane) {
    int consumed = 0;
    std::string dest = "xxxxxxxx";
    // U+1F0A1 does not fit one 16-bit unit. The "a" before it stays converted, hence 1 byte
    // consumed and 2 produced despite the failure.
    const std::string text = "a\xF0\x9F\x82\xA1";
    consumed = static_cast<int>(text.size());
    int produced = static_cast<int>(dest.size());
    EXPECT_EQ(0, WE_CSC_Utf8ToUnicode(handle_, reinterpret_cast<const unsigned char*>(text.data()),
                                      &consumed, reinterpret_cast<unsigned char*>(dest.data()),
                                      &produced));
    EXPECT_EQ(1, consumed);
    EXPECT_EQ(2, produced);
}

}  // namespace
