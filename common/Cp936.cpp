/*
 * Converts text between GBK, UCS-2 and UTF-8 one character at a time, using fixed forward tables
 * and a reverse table derived from them. The four conversion functions loop over cp936::decode or
 * cp936::encode and report through their length pointers how much input they used and how much
 * output they made. GBK input that ends in the middle of a character stops the loop, and the
 * leftover byte is not counted as used. The UTF-8 functions also stop at a full buffer, so a
 * caller has to compare the used length with what it passed in.
 */
#include "common/Cp936.h"

#include "common/Cp936Table.h"
#include "common/Utf8.h"
#include "common/WeCsc.h"

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr uint16_t kNoCode = 0xFFFF;  // never a GBK code: the unit is missing from the page

// The GBK code of every UCS-2 unit, by high byte and then low byte; rows without any
// character share one row of kNoCode.
class ReverseTable {
public:
    ReverseTable() {
        empty_.fill(kNoCode);
        // These pointers aim at this object's own empty_, so the table has to stay at the address
        // where it was built.
        rowOf_.fill(&empty_);
        for (int byte = 0; byte < kCp936LeadFirst; ++byte) {
            add(kCp936SingleByte[byte], static_cast<uint16_t>(byte));
        }
        for (int lead = 0; lead < kCp936LeadCount; ++lead) {
            for (int trail = 0; trail < kCp936TrailCount; ++trail) {
                // Lead byte in the high half, trail byte in the low half: 0xB0 and 0xA1 give
                // 0xB0A1.
                uint16_t code = static_cast<uint16_t>((lead + kCp936LeadFirst) << 8 |
                                                      (trail + kCp936TrailFirst));
                add(kCp936DoubleByte[lead][trail], code);
            }
        }
    }

    // Unit 0x4E00 reads row 0x4E, column 0x00. No null test is needed, since every row pointer
    // starts at the shared row.
    uint16_t code(uint16_t unit) const { return (*rowOf_[unit >> 8])[unit & 0xFF]; }

private:
    using Row = std::array<uint16_t, 256>;

    // Gives a high byte its own row on the first character that needs it. If two codes share a
    // unit, the one added later wins.
    void add(uint16_t unit, uint16_t code) {
        if (unit == kCp936Undefined) return;
        // A reference, so that assigning to it below replaces the pointer in rowOf_ itself.
        Row*& row = rowOf_[unit >> 8];
        if (row == &empty_) {
            // Copying empty_ presets the other 255 columns to kNoCode. The row lives on the heap,
            // so its address survives growth of rows_.
            rows_.push_back(std::make_unique<Row>(empty_));
            row = rows_.back().get();
        }
        (*row)[unit & 0xFF] = code;
    }

    Row empty_;
    std::array<Row*, 256> rowOf_;
    std::vector<std::unique_ptr<Row>> rows_;
};

const ReverseTable& reverseTable() {
    // Built on the first call and kept until the program ends; C++ makes this initialization
    // happen once even with several threads.
    static const ReverseTable table;
    return table;
}

}  // namespace

namespace cp936 {

// Returns the bytes used: 1, 2, or 0 when a lead byte has no trail byte yet, which leaves *unit
// unset. The first byte is read before any length test, so available must be at least 1.
int decode(const unsigned char* bytes, int available, uint16_t* unit) {
    unsigned char lead = bytes[0];
    if (lead < kCp936LeadFirst || lead > kCp936LeadLast) {
        *unit = kCp936SingleByte[lead];
        return 1;
    }
    if (available < 2) return 0;
    // Signed, so that a trail byte below the first valid one turns negative and fails the range
    // test.
    int trail = bytes[1] - kCp936TrailFirst;
    bool inRow = trail >= 0 && trail < kCp936TrailCount;
    *unit = inRow ? kCp936DoubleByte[lead - kCp936LeadFirst][trail] : kCp936Undefined;
    // A bad trail byte is consumed together with its lead byte.
    return 2;
}

uint16_t encode(uint16_t unit) {
    uint16_t code = reverseTable().code(unit);
    return code == kNoCode ? kGbkUnknownChar : code;
}

}  // namespace cp936

// dest needs one unit per input byte plus one for the closing zero, which *count leaves out.
int GBKToUnicode(uint16_t* dest, const unsigned char* gbk, int* length, int* count) {
    int position = 0;
    int produced = 0;
    while (position < *length) {
        int taken = cp936::decode(gbk + position, *length - position, &dest[produced]);
        if (taken == 0) break;
        position += taken;
        ++produced;
    }
    dest[produced] = 0;
    *length = position;
    *count = produced;
    return 1;
}

// *length counts bytes, so 7 means three units and comes back as 6. A null dest only measures;
// otherwise it needs up to two bytes per unit, and no terminator is added.
int UnicodeToGBK(unsigned char* dest, const uint16_t* units, int* length, int* count) {
    int unitCount = *length / 2;
    int produced = 0;
    for (int i = 0; i < unitCount; ++i) {
        uint16_t code = cp936::encode(units[i]);
        if (code > 0xFF) {
            if (dest) {
                dest[produced] = static_cast<unsigned char>(code >> 8);
                dest[produced + 1] = static_cast<unsigned char>(code);
            }
            produced += 2;
        } else {
            if (dest) dest[produced] = static_cast<unsigned char>(code);
            produced += 1;
        }
    }
    *length = unitCount * 2;
    *count = produced;
    return 1;
}

// Returns 2 for a missing argument, 0 for no input with both lengths untouched, and 1 otherwise,
// even after an early stop.
int WE_CSC_GbkToUtf8(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    if (!handle || !source || !sourceLength || !destLength) return 2;
    int available = *sourceLength;
    if (available <= 0) return 0;
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    while (position < available) {
        uint16_t unit;
        int taken = cp936::decode(source + position, available - position, &unit);
        if (taken == 0) break;
        int size = utf8::encodedLength(unit);
        // Subtracting avoids overflow when capacity is INT32_MAX. With capacity 5, produced 3 and
        // size 3, the test 3 > 2 stops before a partial character is written.
        if (produced > capacity - size) break;
        if (dest) utf8::encode(unit, dest + produced);
        position += taken;
        produced += size;
    }
    *sourceLength = position;
    *destLength = produced;
    return 1;
}

// Unlike the GBK direction, undecodable input does not end the loop. Code points above 0xFFFF also
// become kGbkUnknownChar.
int WE_CSC_Utf8ToGbk(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    if (!handle || !source || !sourceLength || !destLength) return 2;
    int available = *sourceLength;
    if (available <= 0) return 0;
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    while (position < available) {
        uint32_t codePoint;
        int taken = utf8::decode(source + position, available - position, &codePoint);
        uint16_t code = kGbkUnknownChar;
        if (taken == 0) {
            taken = 1;  // a byte that starts no character is one unknown character
        } else if (codePoint <= 0xFFFF) {
            code = cp936::encode(static_cast<uint16_t>(codePoint));
        }
        int size = code > 0xFF ? 2 : 1;
        // Tested before position moves, so the character that did not fit is still reported as
        // unused.
        if (produced > capacity - size) break;
        if (dest && size == 2) {
            dest[produced] = static_cast<unsigned char>(code >> 8);
            dest[produced + 1] = static_cast<unsigned char>(code);
        } else if (dest) {
            dest[produced] = static_cast<unsigned char>(code);
        }
        position += taken;
        produced += size;
    }
    *sourceLength = position;
    *destLength = produced;
    return 1;
}
