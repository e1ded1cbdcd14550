// The reader of packed payloads: no read leaves the payload's bytes.
#include "common/kit/PayloadReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Eight bytes: the word 0x04030201, then "ab", a NUL and 'z'.
const char kBytes[] = {1, 2, 3, 4, 'a', 'b', '\0', 'z'};

TEST(PayloadReader, ReadsNothingOutsideThePayload) {
    const PayloadReader payload(kBytes, sizeof kBytes);
    struct Case {
        int offset;
        int32_t word;
    } words[] = {
        {0, 0x04030201},  // inside
        {4, 0x7a006261},  // the last whole word
        {5, 0},           // 3 bytes left
        {8, 0},           // at the end
        {-1, 0},          // before the start
        {INT_MAX, 0},     // far beyond: no overflow into a small offset
    };
    for (const Case& c : words) EXPECT_EQ(payload.word(c.offset), c.word) << c.offset;

    EXPECT_EQ(payload.text(4), "ab");      // ends at its NUL
    EXPECT_EQ(payload.text(4, 1), "a");    // ends at its field
    EXPECT_EQ(payload.text(7), "z");       // ends at the payload's end
    EXPECT_EQ(payload.text(8), "");
    EXPECT_EQ(payload.text(-4), "");
    EXPECT_TRUE(payload.holds(8));
    EXPECT_FALSE(payload.holds(9));
    EXPECT_FALSE(payload.holds(4, -1));
    EXPECT_EQ(PayloadReader(nullptr, 8).length(), 0);
    EXPECT_EQ(PayloadReader(kBytes, -8).length(), 0);
}

TEST(PayloadReader, RecordsAreCopiedWholeOrZeroFilledAndListsAreBoundedByTheBytes) {
    struct Pair {
        int32_t first;
        int32_t second;
    };
    const PayloadReader payload(kBytes, 6);
    Pair pair{7, 7};
    EXPECT_FALSE(payload.read(0, pair));  // 6 of 8 bytes: not read at all
    EXPECT_EQ(pair.first, 7);
    const Pair partial = payload.record<Pair>();  // what there is, the rest zero
    EXPECT_EQ(partial.first, 0x04030201);
    EXPECT_EQ(partial.second, 0x6261);

    const PayloadReader whole(kBytes, sizeof kBytes);
    EXPECT_TRUE(whole.read(0, pair));
    struct Case {
        int32_t count;
        int offset;
        size_t records;
    } lists[] = {
        {5, 0, 2},   // 8 bytes hold two 4-byte records, whatever the count says
        {1, 0, 1},   // the count bounds too
        {-3, 0, 0},  // a negative count reads nothing
        {5, 6, 0},   // 2 bytes left: no whole record
        {5, 9, 0},   // beyond the end
        {5, -4, 0},
    };
    for (const Case& c : lists) {
        EXPECT_EQ(whole.records(c.count, c.offset, 4), c.records) << c.count << " " << c.offset;
    }
    int32_t sum = 0;
    EXPECT_EQ(whole.forEach<int32_t>(9, 0, [&](int32_t w) { sum += w & 0xff; }), 2u);
    EXPECT_EQ(sum, 1 + 0x61);
}

}  // namespace
