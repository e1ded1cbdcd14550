#include "tools/simulation/RecordHash.h"

#include <array>
#include <cstring>

namespace sim {

namespace {

// A byte step is h = (h ^ b) * P. With h = H * 256 + l it gives (H * P + q) * 256 + r, where
// q * 256 + r = (l ^ b) * P: the low byte runs its own chain, and the bytes above it only take
// a carry q from it in each step. Over a run of n 0xff bytes (empty card slots, which most
// slots of a record's unit are) that is H * P^n + Q(l) above the low byte R(l): one multiply
// for the whole run. Most other bytes of a record are zeros: h ^ 0 is h, so a run of n zeros is
// h * P^n, one multiply as well.
struct EmptyRun {
    struct Step {
        uint64_t carry = 0;  // Q(l)
        uint64_t low = 0;    // R(l)
    };
    size_t bytes = 0;
    uint64_t primePower = 1;  // P^n
    std::array<Step, 256> steps{};

    uint64_t Fold(uint64_t hash) const {
        const Step& step = steps[hash & 0xff];
        return (((hash >> 8) * primePower + step.carry) << 8) | step.low;
    }
};

constexpr EmptyRun MakeEmptyRun(size_t bytes) {
    EmptyRun run;
    run.bytes = bytes;
    for (size_t i = 0; i < bytes; ++i) run.primePower *= kFnvPrime;
    for (uint64_t l = 0; l < 256; ++l) {
        uint64_t carry = 0;
        uint64_t low = l;
        for (size_t i = 0; i < bytes; ++i) {
            const uint64_t t = (low ^ 0xff) * kFnvPrime;
            carry = carry * kFnvPrime + (t >> 8);
            low = t & 0xff;
        }
        run.steps[l] = {carry, low};
    }
    return run;
}

constexpr size_t kLongestZeroRun = 64;

constexpr std::array<uint64_t, kLongestZeroRun + 1> PrimePowers() {
    std::array<uint64_t, kLongestZeroRun + 1> powers{};
    powers[0] = 1;
    for (size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * kFnvPrime;
    return powers;
}

constexpr std::array<uint64_t, kLongestZeroRun + 1> kPrimePowers = PrimePowers();

constexpr EmptyRun kEightSlots = MakeEmptyRun(32);
constexpr EmptyRun kOneSlot = MakeEmptyRun(4);

uint32_t WordAt(const unsigned char* p) {
    uint32_t word = 0;
    std::memcpy(&word, p, 4);
    return word;
}

bool Empty(const unsigned char* p, size_t bytes) {
    uint64_t all = ~uint64_t{0};
    for (size_t i = 0; i < bytes; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        all &= word;
    }
    return all == ~uint64_t{0};
}

}  // namespace

// The record is read a word at a time (a grouping of its bytes, whatever its layout): a word
// of zeros, a run of them or an empty card slot takes one step; a word whose bytes above the
// lowest are zero (a small number) is its low byte's step and three zero bytes.
uint64_t HashRecord(uint64_t hash, char tag, const void* record, size_t bytes) {
    hash = (hash ^ static_cast<unsigned char>(tag)) * kFnvPrime;
    const auto* p = static_cast<const unsigned char*>(record);
    size_t i = 0;
    while (i + 4 <= bytes) {
        const uint32_t word = WordAt(p + i);
        if (word == 0) {
            size_t run = 4;
            while (run < kLongestZeroRun && i + run + 4 <= bytes && WordAt(p + i + run) == 0) {
                run += 4;
            }
            hash *= kPrimePowers[run];
            i += run;
        } else if (word == 0xffffffffu) {
            const bool eight = i + kEightSlots.bytes <= bytes && Empty(p + i, kEightSlots.bytes);
            hash = eight ? kEightSlots.Fold(hash) : kOneSlot.Fold(hash);
            i += eight ? kEightSlots.bytes : kOneSlot.bytes;
        } else if ((word >> 8) == 0) {
            hash = (hash ^ word) * kPrimePowers[4];
            i += 4;
        } else {
            for (int k = 0; k < 4; ++k) hash = (hash ^ p[i + k]) * kFnvPrime;
            i += 4;
        }
    }
    for (; i < bytes; ++i) hash = (hash ^ p[i]) * kFnvPrime;
    return hash;
}

}  // namespace sim
