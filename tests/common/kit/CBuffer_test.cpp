/*
 * Pins down how a growable byte buffer manages its length and capacity and how it treats requests
 * that do not fit. Bytes are appended at the end or inserted at the front, and Read and Delete
 * take them from the front. The tests keep length and capacity apart, because the limits of
 * different calls depend on one or the other.
 */
#include "common/kit/CBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string text(const CBuffer& buffer) {
    // The length is passed, so zero bytes inside the content do not end the string early.
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

TEST(CBuffer, CapacityGrowsInWholeKilobytesAndNeverShrinks) {
    CBuffer buffer;
    EXPECT_EQ(buffer.GetBufferLen(), 0u);
    EXPECT_EQ(buffer.GetMemSize(), 0u);
    EXPECT_EQ(buffer.GetBuffer(), nullptr);

    buffer.WriteInt8(1);
    EXPECT_EQ(buffer.GetMemSize(), 1024u);
    std::vector<unsigned char> bytes(1024, 7);
    // 1 byte and 1024 more make 1025, which needs a second kilobyte.
    EXPECT_EQ(buffer.Write(bytes.data(), bytes.size()), 1024u);
    EXPECT_EQ(buffer.GetBufferLen(), 1025u);
    EXPECT_EQ(buffer.GetMemSize(), 2048u);

    // 2049 rounds up to 3072, but doubling 2048 gives 4096 and the larger wins. For 10000 the
    // doubled 8192 is too small, so it becomes 10 times 1024.
    buffer.ReAllocateBuffer(2049);
    EXPECT_EQ(buffer.GetMemSize(), 4096u) << "at least doubles";
    buffer.ReAllocateBuffer(10000);
    EXPECT_EQ(buffer.GetMemSize(), 10240u) << "or takes what is asked, in whole kilobytes";

    EXPECT_EQ(buffer.Delete(1000), 1000u);
    EXPECT_EQ(buffer.GetBufferLen(), 25u);
    EXPECT_EQ(buffer.GetMemSize(), 10240u);
    buffer.ClearBuffer();
    EXPECT_EQ(buffer.GetBufferLen(), 0u);
    EXPECT_EQ(buffer.GetMemSize(), 10240u);

    CBuffer empty;
    // Clearing a buffer that was never written gives it its first kilobyte.
    empty.ClearBuffer();
    EXPECT_EQ(empty.GetMemSize(), 1024u);
}

TEST(CBuffer, WritesBigEndianAndOverwritesOnlyWithinTheLength) {
    CBuffer buffer;
    buffer.WriteBeInt32(0x01020304);
    buffer.WriteBeInt16(0x0506);
    buffer.WriteInt8(0x07);
    EXPECT_EQ(text(buffer), std::string("\1\2\3\4\5\6\7"));

    // With an offset the call overwrites and never grows the buffer. Bytes 3 to 6 end exactly at
    // the length of 7, so this still fits.
    EXPECT_EQ(buffer.WriteBeInt32(0xA1A2A3A4, 3), 4u);
    EXPECT_EQ(buffer.WriteInt8(0xFF, 0), 1u);
    EXPECT_EQ(text(buffer), std::string("\xFF\2\3\xA1\xA2\xA3\xA4"));

    EXPECT_EQ(buffer.WriteBeInt32(0, 4), 0u);  // would pass the end
    // An offset equal to the length does not append, not even for a single byte.
    EXPECT_EQ(buffer.WriteBeInt32(0, 7), 0u);
    EXPECT_EQ(buffer.WriteInt8(0, 7), 0u);
    EXPECT_EQ(text(buffer), std::string("\xFF\2\3\xA1\xA2\xA3\xA4"));
}

TEST(CBuffer, ReadsAndDeletesFromTheFront) {
    CBuffer buffer;
    buffer.Write("world", 5);
    buffer.Insert("hello ", 6);
    EXPECT_EQ(text(buffer), "hello world");

    char front[6] = {};
    EXPECT_EQ(buffer.Read(front, 6), 6u);
    EXPECT_EQ(std::string(front, 6), "hello ");
    EXPECT_EQ(text(buffer), "world");

    char rest[16] = {};
    EXPECT_EQ(buffer.Read(rest, 16), 5u);  // min(n, length)
    EXPECT_EQ(buffer.GetBufferLen(), 0u);

    buffer.Write("abc", 3);
    // The capacity is 1024, so 4096 is refused outright, whereas the 16 asked for above exceeded
    // only the length and returned what was there. The small array relies on that refusal.
    EXPECT_EQ(buffer.Read(rest, 4096), 0u);  // more than the capacity: nothing happens
    EXPECT_EQ(buffer.Delete(4096), 0u);
    EXPECT_EQ(text(buffer), "abc");
}

TEST(CBuffer, CopyReplacesTheContent) {
    CBuffer source, copy;
    source.Write("payload", 7);
    // Longer than the new content, so that leftover bytes would show.
    copy.Write("old bytes", 9);
    copy.Copy(source);
    EXPECT_EQ(text(copy), "payload");
    // Copying onto itself must not clear the bytes before they are read.
    copy.Copy(copy);
    EXPECT_EQ(text(copy), "payload");
}

TEST(CBuffer, MoveHandsOverTheBytes) {
    CBuffer source;
    source.Write("moved", 5);
    CBuffer target(std::move(source));
    EXPECT_EQ(text(target), "moved");
    EXPECT_EQ(source.GetBufferLen(), 0u);
    // A buffer that was moved from must still accept new content.
    source = std::move(target);
    EXPECT_EQ(text(source), "moved");
}

TEST(CBuffer, ScanFindsTheEndOfAPattern) {
    CBuffer buffer;
    buffer.Write("GET / HTTP/1.1\r\n\r\nbody", 22);
    struct Case {
        const char* pattern;
        size_t offset;
        // A hit gives the position just past the pattern, counted from the start of the buffer: 14
        // characters and 4 line-end bytes make 18. That is at least 1 for a pattern with text, so
        // 0 can stand for not found, and -1 marks an offset beyond the length.
        int expected;
    };
    const Case cases[] = {
        {"\r\n\r\n", 0, 18},                   // just after the blank line
        {"GET", 0, 3},       {"GET", 1, 0},    // not found from offset 1 on
        {"missing", 0, 0},   {"body", 22, 0},  // offset at the end: nothing left to search
        {"body", 23, -1},                      // offset past the length
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buffer.Scan(c.pattern, c.offset), c.expected) << c.pattern << " @" << c.offset;
    }
}

}  // namespace
