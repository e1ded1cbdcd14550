// The simulation's record hash against FNV-1a folded byte by byte.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tools/simulation/RecordHash.h"

namespace {

uint64_t ByteByByte(uint64_t hash, char tag, const std::vector<unsigned char>& bytes) {
    hash = (hash ^ static_cast<unsigned char>(tag)) * sim::kFnvPrime;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * sim::kFnvPrime;
    return hash;
}

// Records of words, many of them empty card slots (-1), long runs of them, bytes of 0xff alone,
// runs that do not start on a word, runs of zeros short and long and words of small numbers,
// from every low byte of the running hash.
TEST(RecordHash, FoldsAsFnvOneAByteByByte) {
    std::mt19937_64 random(1700000000);
    uint64_t hash = sim::kFnvOffset;
    for (int record = 0; record < 4000; ++record) {
        std::vector<unsigned char> bytes(random() % 330);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const uint64_t pick = random() % 8;
            bytes[i] = pick < 4 ? 0xff : pick < 6 ? 0 : static_cast<unsigned char>(random());
        }
        if (record % 3 == 0 && bytes.size() >= 8) std::memset(bytes.data() + 1, 0xff, 7);
        if (record % 5 == 0 && bytes.size() >= 100) std::memset(bytes.data() + 3, 0, 97);
        for (size_t at = 0; record % 4 == 1 && at + 4 <= bytes.size(); at += 8) {
            const int small = static_cast<int>(random() % 256);  // a chair, a count
            std::memcpy(bytes.data() + at, &small, 4);
        }
        if (record % 2 == 0 && !bytes.empty()) {  // a unit's empty slots to the end
            const size_t from = random() % bytes.size();
            std::memset(bytes.data() + from, 0xff, bytes.size() - from);
        }
        const char tag = static_cast<char>('A' + record % 26);
        const uint64_t expected = ByteByByte(hash, tag, bytes);
        ASSERT_EQ(sim::HashRecord(hash, tag, bytes.data(), bytes.size()), expected) << record;
        hash = expected ^ (random() & 0xff);  // every low byte comes round
    }
}

}  // namespace
