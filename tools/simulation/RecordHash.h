#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// The running FNV-1a hash of the records a hand sends: the tag byte, then the record's bytes.
uint64_t HashRecord(uint64_t hash, char tag, const void* record, size_t bytes);

}  // namespace sim
