#include "tools/simulation/RecordHash.h"

#include <array>
#include <cstring>

namespace sim {

namespace {

// A byte step is h = (h ^ b) * P. With h = H * 256 + l it gives (H * P + q) * 256 + r, where
// q * 256 + r = (l ^ b) * P: the low byte runs its own chain, and the bytes above it only take
// a carry q from it in each step. Over a run of n 0xff bytes (empty card slots, which most
// slots of a record's unit are) that is H * P^n + Q(l) above the low byte R(l): one multiply
// for the whole run. Most other bytes of a record are zeros, whose runs take one multiply too.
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

// A zero byte leaves h ^ b as h: a run of n zero bytes is h * P^n.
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

uint64_t HashRecord(uint64_t hash, char tag, const void* record, size_t bytes) {
    hash = (hash ^ static_cast<unsigned char>(tag)) * kFnvPrime;
    const auto* p = static_cast<const unsigned char*>(record);
    size_t i = 0;
    while (i < bytes) {
        uint32_t word = 0;
        if (i + 4 <= bytes) std::memcpy(&word, p + i, 4);
        if (p[i] == 0) {
            size_t run = 1;
            while (run < kLongestZeroRun && i + run < bytes && p[i + run] == 0) ++run;
            hash *= kPrimePowers[run];
            i += run;
        } else if (word != 0xffffffffu) {
            hash = (hash ^ p[i]) * kFnvPrime;
            ++i;
        } else if (i + kEightSlots.bytes <= bytes && Empty(p + i, kEightSlots.bytes)) {
            hash = kEightSlots.Fold(hash);
            i += kEightSlots.bytes;
        } else {
            hash = kOneSlot.Fold(hash);
            i += kOneSlot.bytes;
        }
    }
    return hash;
}

}  // namespace sim
