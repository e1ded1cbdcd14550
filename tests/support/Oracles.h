#pragma once

// Small outside references the tests compare our code with.

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Bytes as upper-case hex pairs separated by spaces: "08 01 10 01".
inline std::string spacedHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// zlib's own inflate over a stream that may end in a sync flush rather than a finish.
inline std::string inflateWithZlib(const std::string& stream) {
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    std::string out;
    char window[4096];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int status;
    do {
        z.next_out = reinterpret_cast<Bytef*>(window);
        z.avail_out = sizeof window;
        status = inflate(&z, Z_SYNC_FLUSH);
        out.append(window, sizeof window - z.avail_out);
    } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
    EXPECT_TRUE(status == Z_OK || status == Z_BUF_ERROR) << status;
    inflateEnd(&z);
    return out;
}

}  // namespace testsupport
