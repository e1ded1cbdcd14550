#pragma once

#include <algorithm>

#include "common/kit/PayloadReader.h"

// The table's popularity notice: a count (word 0), then that many entries of 32 bytes, each
// the user id and the three popularity values first.
namespace popularitynotice {

constexpr int kHeadBytes = 4;
constexpr int kEntryBytes = 32;

// The entries the notice holds: its count, bounded by what its length can carry (the count
// is the peer's word; entries beyond the payload are not there).
inline int entries(const PayloadReader& notice) {
    const int room = (notice.length() - kHeadBytes) / kEntryBytes;
    return std::clamp(notice.word(0), 0, std::max(room, 0));
}

// Where entry i begins.
inline int entryAt(int i) { return kHeadBytes + i * kEntryBytes; }

}  // namespace popularitynotice
