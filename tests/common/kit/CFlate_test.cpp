/*
 * Exercises compression and inflation against zlib itself, on repeatable generated input.
 * Compressed output is an open stream ending in a sync flush, so the tests compare it with zlib's
 * own sync-flushed bytes and inflate it with both sides. Other tests feed the inflater finished,
 * damaged and oversized streams. The buffers passed to Deflate are emptied as they are read, which
 * is why the original input is kept in a separate string.
 */
#include "common/kit/CFlate.h"

#include "common/kit/CBuffer.h"

#include "tests/support/Oracles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

std::string text(const CBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferLen());
}

// Half text, half noise: compresses, but not to nothing.
std::string sample(size_t n, unsigned seed = 1) {
    // A fixed seed gives the same bytes on every run, so a failing size can be repeated.
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        // Stretches of 64 bytes take turns: bytes 0 to 63 cycle through 'a' to 'w', bytes 64 to
        // 127 are random, and so on.
        s[i] = (i / 64) % 2 ? static_cast<char>(random()) : static_cast<char>('a' + i % 23);
    }
    return s;
}

std::string deflateWithKit(const std::string& input) {
    CFlate flate;
    CBuffer out;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(flate.ZekCompressZip(reinterpret_cast<const unsigned char*>(input.data()),
                                   input.size(), out),
              1);
    return text(out);
}

TEST(CFlate, RoundTripsInputsOfEverySize) {
    CFlate flate;
    // 32 KiB and one byte more lie on either side of a piece boundary. One CFlate serves all the
    // sizes, so anything left over from one would spoil the next.
    for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{4096}, size_t{32 * 1024},
                     size_t{32 * 1024 + 1}, size_t{100 * 1024}, size_t{300 * 1024}}) {
        std::string input = sample(n, static_cast<unsigned>(n));
        CBuffer in, compressed, restored;
        in.Write(input.data(), input.size());
        ASSERT_TRUE(flate.Deflate(compressed, in)) << n;
        EXPECT_EQ(in.GetBufferLen(), 0u) << "the input is consumed";
        ASSERT_TRUE(flate.Inflate(restored, compressed)) << n;
        EXPECT_EQ(text(restored), input) << n;
    }
}

TEST(CFlate, ProducesAnUnfinishedZlibStreamThatZlibReads) {
    std::string input = sample(70 * 1024);  // three pieces
    std::string stream = deflateWithKit(input);
    // Guards the indexing and the substr below: two header bytes plus the four-byte flush marker
    // must be there, and size() - 4 would wrap on a shorter string.
    ASSERT_GT(stream.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);  // zlib header, default level
    EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0x9C);
    // The explicit length 4 is needed because the literal starts with NUL. The bytes are the
    // lengths of an empty stored block, 0x0000 and its complement 0xFFFF.
    EXPECT_EQ(stream.substr(stream.size() - 4), std::string("\0\0\xFF\xFF", 4));  // sync flush
    EXPECT_EQ(testsupport::inflateWithZlib(stream), input);
    // Empty input gives no bytes at all, not even the zlib header.
    EXPECT_EQ(deflateWithKit(""), "");
}

// One deflate call with a sync flush on a new zlib stream: what a peer's zlib sends.
std::string zlibSyncFlushed(const std::string& input) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    // deflateBound reckons with a finishing call, so the extra 64 bytes leave room for the flush
    // marker.
    std::string out(deflateBound(&z, input.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
    out.resize(out.size() - z.avail_out);
    // The result isn't checked: zlib reports a data error when a stream is ended before it is
    // finished, as here.
    deflateEnd(&z);
    return out;
}

TEST(CFlate, EveryCallIsANewStream) {
    const std::string first = sample(20000, 1), second = sample(300, 2);
    std::string expected = zlibSyncFlushed(first);
    // deflateWithKit builds a new CFlate each time, so only state kept outside the object could
    // make the third result differ from the first.
    EXPECT_EQ(deflateWithKit(first), expected);
    EXPECT_EQ(deflateWithKit(second), zlibSyncFlushed(second));
    EXPECT_EQ(deflateWithKit(first), expected) << "nothing of the calls before carries over";
}

// Inflate used to drop the output of the call that reached the end of a finished stream.
TEST(CFlate, InflateKeepsTheOutputThatEndsAFinishedStream) {
    CFlate flate;
    for (size_t n : {size_t{10}, size_t{5000}, size_t{80 * 1024}}) {
        std::string input = sample(n);
        // size goes in as the room available and comes back as the bytes written, hence the resize
        // after the call.
        uLongf size = compressBound(input.size());
        std::string finished(size, '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&finished[0]), &size,
                            reinterpret_cast<const Bytef*>(input.data()), input.size(),
                            Z_DEFAULT_COMPRESSION),
                  Z_OK);
        finished.resize(size);
        finished += "trailing bytes after the end";
        CBuffer out;
        ASSERT_EQ(flate.ZekDecompressZip(reinterpret_cast<const unsigned char*>(finished.data()),
                                         finished.size(), out),
                  1);
        EXPECT_EQ(text(out), input) << n;
    }
}

TEST(CFlate, FailsOnADamagedStream) {
    CFlate flate;
    std::string good = deflateWithKit(sample(2000));
    std::string badHeader = good;
    // The two header bytes, read as one big-endian number, must divide by 31. 0x789C is 30876 = 31
    // * 996; flipping the bit gives 0x789D, which leaves 1.
    badHeader[1] ^= 0x01;  // the header check fails
    std::string badBlock = good.substr(0, 2) + std::string("\xFF\xFF\xFF\xFF", 4);  // block type 3
    for (const std::string& damaged : {std::string("not a zlib stream"), badHeader, badBlock}) {
        CBuffer out;
        EXPECT_EQ(flate.ZekDecompressZip(reinterpret_cast<const unsigned char*>(damaged.data()),
                                         damaged.size(), out),
                  0);
    }
}

TEST(CFlate, RefusesToInflatePastTheBound) {
    // A sync-flushed stream of 1 MiB of zeros; its blocks, repeated, add a MiB each.
    const size_t mebibyte = 1024 * 1024;
    const std::string stream = deflateWithKit(std::string(mebibyte, '\0'));
    // One header serves the whole stream. A sync flush ends on a byte boundary, so copies of the
    // blocks can be joined directly.
    const std::string header = stream.substr(0, 2), blocks = stream.substr(2);
    CFlate flate;
    for (size_t mebibytes : {size_t{16}, size_t{21}}) {
        std::string bomb = header;
        for (size_t i = 0; i < mebibytes; ++i) bomb += blocks;
        CBuffer out;
        int result = flate.ZekDecompressZip(reinterpret_cast<const unsigned char*>(bomb.data()),
                                            bomb.size(), out);
        // The expected result follows kMaxInflatedLength, so the refusal is exercised only while
        // that bound is below 21 MiB.
        EXPECT_EQ(result, mebibytes * mebibyte <= CFlate::kMaxInflatedLength ? 1 : 0) << mebibytes;
        EXPECT_LE(out.GetBufferLen(), CFlate::kMaxInflatedLength + 5 * mebibyte);
    }
}

}  // namespace
