#include "common/text/Cp936.h"

#include "common/text/Cp936ReverseTable.h"
#include "common/text/Cp936Table.h"
#include "common/text/Cp936Utf8Table.h"
#include "common/text/Utf8.h"
#include "common/text/WeCsc.h"

#include <cstring>

namespace {

inline bool isLead(unsigned char byte) {
    return byte >= kCp936LeadFirst && byte <= kCp936LeadLast;
}

inline int decodeGbk(const unsigned char* bytes, int available, uint16_t* unit) {
    unsigned char lead = bytes[0];
    if (!isLead(lead)) {
        *unit = kCp936SingleByte[lead];
        return 1;
    }
    if (available < 2) return 0;
    int trail = bytes[1] - kCp936TrailFirst;
    bool inRow = trail >= 0 && trail < kCp936TrailCount;
    *unit = inRow ? kCp936DoubleByte[lead - kCp936LeadFirst][trail] : kCp936Undefined;
    return 2;
}

inline uint16_t encodeGbk(const Cp936ReverseTable& table, uint16_t unit) {
    uint16_t code = table.code(unit);
    return code == Cp936ReverseTable::kNoCode ? kGbkUnknownChar : code;
}

// The length of the run of ASCII bytes at the start of bytes, looked at eight at a time.
inline int asciiRun(const unsigned char* bytes, int available) {
    int run = 0;
    while (run + 8 <= available) {
        uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        if (word & 0x8080808080808080ULL) break;
        run += 8;
    }
    while (run < available && bytes[run] < 0x80) ++run;
    return run;
}

// Where a conversion member stands: bytes consumed and produced, and the room left (the
// destination is null when the member only measures).
struct Cursor {
    const unsigned char* source;
    int available;
    unsigned char* dest;
    int capacity;
    int position = 0;
    int produced = 0;

    int room() const { return capacity - produced; }

    // Copies the ASCII run at the position as far as it fits; false when the room is used up.
    bool copyAscii() {
        int run = asciiRun(source + position, available - position);
        if (dest) {
            if (run > room()) run = room();
            std::memcpy(dest + produced, source + position, static_cast<size_t>(run));
        }
        position += run;
        produced += run;
        return produced < capacity;
    }
};

// The frame of the two GBK members: ASCII runs are copied; every other character goes to
// step(cursor), which converts one and returns false where it has to stop.
template <typename Step>
int convertWith(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                unsigned char* dest, int* destLength, Step step) {
    if (!handle || !source || !sourceLength || !destLength) return 2;
    if (*sourceLength <= 0) {
        *sourceLength = 0;
        *destLength = 0;
        return 0;
    }
    Cursor cursor{source, *sourceLength, dest, dest ? *destLength : INT32_MAX};
    while (cursor.position < cursor.available) {
        bool ascii = source[cursor.position] < 0x80;
        if (!(ascii ? cursor.copyAscii() : step(cursor))) break;
    }
    *sourceLength = cursor.position;
    *destLength = cursor.produced;
    return 1;
}

}  // namespace

int GBKToUnicode(uint16_t* dest, const unsigned char* gbk, int* length, int* count) {
    int position = 0;
    int produced = 0;
    while (position < *length) {
        int taken = decodeGbk(gbk + position, *length - position, &dest[produced]);
        if (taken == 0) break;
        position += taken;
        ++produced;
    }
    dest[produced] = 0;
    *length = position;
    *count = produced;
    return 1;
}

int UnicodeToGBK(unsigned char* dest, const uint16_t* units, int* length, int* count) {
    const Cp936ReverseTable& table = Cp936ReverseTable::shared();
    int unitCount = *length / 2;
    int produced = 0;
    for (int i = 0; i < unitCount; ++i) {
        uint16_t code = encodeGbk(table, units[i]);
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

int WE_CSC_GbkToUtf8(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    const Cp936Utf8Table& table = Cp936Utf8Table::shared();
    return convertWith(handle, source, sourceLength, dest, destLength, [&](Cursor& at) {
        unsigned char lead = at.source[at.position];
        int taken = isLead(lead) ? 2 : 1;
        if (at.position + taken > at.available) return false;  // a lead byte at the very end
        uint32_t packed =
            taken == 2 ? table.pair(lead, at.source[at.position + 1]) : table.single(lead);
        int size = static_cast<int>(packed >> 24);
        if (at.room() < size) return false;
        if (at.dest) {
            // Three bytes when they fit, so that the common case needs no branch on the size.
            unsigned char* out = at.dest + at.produced;
            out[0] = static_cast<unsigned char>(packed);
            if (at.room() >= 3) {
                out[1] = static_cast<unsigned char>(packed >> 8);
                out[2] = static_cast<unsigned char>(packed >> 16);
            } else if (size > 1) {
                out[1] = static_cast<unsigned char>(packed >> 8);
            }
        }
        at.position += taken;
        at.produced += size;
        return true;
    });
}

int WE_CSC_Utf8ToGbk(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    const Cp936ReverseTable& table = Cp936ReverseTable::shared();
    return convertWith(handle, source, sourceLength, dest, destLength, [&](Cursor& at) {
        uint32_t codePoint;
        int taken = utf8::decode(at.source + at.position, at.available - at.position, &codePoint);
        uint16_t code = kGbkUnknownChar;
        if (taken == 0) {
            taken = 1;  // a byte that starts no character is one unknown character
        } else if (codePoint <= 0xFFFF) {
            code = encodeGbk(table, static_cast<uint16_t>(codePoint));
        }
        int size = code > 0xFF ? 2 : 1;
        if (at.room() < size) return false;
        if (at.dest && size == 2) {
            at.dest[at.produced] = static_cast<unsigned char>(code >> 8);
            at.dest[at.produced + 1] = static_cast<unsigned char>(code);
        } else if (at.dest) {
            at.dest[at.produced] = static_cast<unsigned char>(code);
        }
        at.position += taken;
        at.produced += size;
        return true;
    });
}
