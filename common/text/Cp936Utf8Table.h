#pragma once

#include "common/text/Cp936Table.h"

#include <cstdint>

// The UTF-8 form of every GBK byte and pair, made once from the code page 936 table and
// packed as its bytes (first byte lowest) with its length in the top byte, so that turning
// GBK into UTF-8 takes one lookup a character.
class Cp936Utf8Table {
public:
    // Built on first use (thread-safe), kept for the process.
    static const Cp936Utf8Table& shared();

    uint32_t single(unsigned char byte) const { return single_[byte]; }
    // A pair of a lead byte (0x81 to 0xFE) and any trail byte; a trail outside the page's
    // rows gives the form of U+FFFE.
    uint32_t pair(unsigned char lead, unsigned char trail) const {
        int column = trail - kCp936TrailFirst;
        bool inRow = column >= 0 && column < kCp936TrailCount;
        return inRow ? pair_[lead - kCp936LeadFirst][column] : undefined_;
    }

private:
    Cp936Utf8Table();
    static uint32_t pack(uint16_t unit);

    uint32_t single_[256];
    uint32_t pair_[kCp936LeadCount][kCp936TrailCount];
    uint32_t undefined_;
};
