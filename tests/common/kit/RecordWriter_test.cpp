// The writer of packed request records: no write leaves the record.
#include "common/kit/RecordWriter.h"

#include "common/kit/PayloadReader.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordWriter, WritesStayInTheRecordAndTextsKeepTheirTerminatorWhenAsked) {
    RecordWriter record(12);
    record.word(0, 0x11223344).word(10, 5);  // the second passes the end: dropped whole
    record.text(4, 3, "abcdef");             // cut to its field, no terminator kept
    record.terminatedText(7, 3, "xyz");      // at most 2 bytes, the third stays NUL
    record.text(10, 4, "pq");                // the field passes the end: dropped
    const PayloadReader written(record.data(), record.size());
    EXPECT_EQ(written.word(0), 0x11223344);
    EXPECT_EQ(written.text(4, 3), "abc");
    EXPECT_EQ(written.text(7), "xy");
    EXPECT_EQ(written.text(10), "");
    EXPECT_EQ(RecordText(record.data() + 4, 3), "abc");
}

}  // namespace
