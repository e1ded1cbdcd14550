/*
 * Checks that flags select both a method and a direction: 0x401 compresses, 0x402 restores, and a
 * round trip gives the input back.
 */
#include "common/kit/CCompresser.h"

#include "common/kit/CBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(CCompresser, DispatchesOnTheMethodAndDirectionBits) {
    CCompresser compresser;
    std::string input(3000, 'x');
    CBuffer compressed, restored;
    ASSERT_EQ(compresser.Compress(bytesOf(input), input.size(), compressed, 0x401), 1);
    EXPECT_LT(compressed.GetBufferLen(), input.size());
    ASSERT_EQ(
        compresser.Compress(compressed.GetBuffer(), compressed.GetBufferLen(), restored, 0x402), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(restored.GetBuffer()), restored.GetBufferLen()),
              input);

    CBuffer out;
    // Each value lacks something: 0x400 has no direction, 0x001 and 0x002 no method, and the last
    // two name a method that is not accepted.
    for (int flags : {0x400, 0x001, 0x002, 0x101, 0x800 | 0x001}) {
        EXPECT_EQ(compresser.Compress(bytesOf(input), input.size(), out, flags), 0) << flags;
    }
}

}  // namespace
