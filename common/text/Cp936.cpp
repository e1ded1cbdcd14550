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

// The room the bulk loops keep at both ends, so that they can read and write words whole.
constexpr int kWord = 8;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// The number of ASCII bytes at the start of a word read from memory (little-endian: the first
// byte is the lowest).
inline int asciiPrefix(uint64_t highBits) {
    return __builtin_ctzll(highBits) / 8;
}

// Runs through the text while a word of input and a word of room are left, with no other
// check on the room: ASCII goes eight bytes at a time (a word with a few ASCII bytes first is
// stored whole and only those counted); at any other byte step(in, out) converts one or more
// characters, moves both pointers past them and produces at most kWord bytes. The exact loop
// then finishes the text. The pointers are locals so that they stay in registers (the stores
// through `out` could alias anything in memory).
template <typename Step>
void convertBulk(Cursor& at, Step step) {
    if (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__ || at.available < kWord) return;
    const unsigned char* in = at.source + at.position;
    const unsigned char* inLast = at.source + at.available - kWord;
    unsigned char* out = at.dest + at.produced;
    unsigned char* outLast = at.dest + at.capacity - kWord;
    while (in <= inLast && out <= outLast) {
        if (*in >= 0x80) {
            step(in, out);
            continue;
        }
        uint64_t word;
        std::memcpy(&word, in, kWord);
        std::memcpy(out, &word, kWord);
        uint64_t high = word & kHighBits;
        int ascii = high == 0 ? kWord : asciiPrefix(high);
        in += ascii;
        out += ascii;
    }
    at.position = static_cast<int>(in - at.source);
    at.produced = static_cast<int>(out - at.dest);
}

// The frame of the two GBK members: ASCII runs are copied; every other character goes to
// step(cursor), which converts one and returns false where it has to stop. A destination goes
// through the bulk loop first.
template <typename Bulk, typename Step>
int convertWith(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                unsigned char* dest, int* destLength, Bulk bulk, Step step) {
    if (!handle || !source || !sourceLength || !destLength) return 2;
    if (*sourceLength <= 0) {
        *sourceLength = 0;
        *destLength = 0;
        return 0;
    }
    Cursor cursor{source, *sourceLength, dest, dest ? *destLength : INT32_MAX};
    if (dest && cursor.capacity >= kWord) convertBulk(cursor, bulk);
    while (cursor.position < cursor.available) {
        bool ascii = source[cursor.position] < 0x80;
        if (!(ascii ? cursor.copyAscii() : step(cursor))) break;
    }
    *sourceLength = cursor.position;
    *destLength = cursor.produced;
    return 1;
}

// The UTF-8 form of the GBK character at `bytes` (a lead byte's pair must be there).
inline uint32_t utf8Form(const Cp936Utf8Table& table, const unsigned char* bytes, int* taken) {
    unsigned char lead = bytes[0];
    *taken = isLead(lead) ? 2 : 1;
    return *taken == 2 ? table.pair(lead, bytes[1]) : table.single(lead);
}

// The GBK code of the UTF-8 character at the position: "?" for a byte that starts no
// character, which is taken alone, and for a character past the 16-bit range.
inline uint16_t gbkCode(const Cp936ReverseTable& table, const unsigned char* bytes, int available,
                        int* taken) {
    uint32_t codePoint;
    // Most of the text: three bytes, whose lead (past E0) cannot start an overlong form.
    if (available >= 3 && bytes[0] > 0xE0 && bytes[0] < 0xF0 &&
        (bytes[1] & 0xC0) == 0x80 && (bytes[2] & 0xC0) == 0x80) {
        codePoint = (bytes[0] & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
        *taken = 3;
    } else {
        *taken = utf8::decode(bytes, static_cast<size_t>(available), &codePoint);
    }
    if (*taken == 0) {
        *taken = 1;
        return kGbkUnknownChar;
    }
    return codePoint <= 0xFFFF ? encodeGbk(table, static_cast<uint16_t>(codePoint))
                               : kGbkUnknownChar;
}

// Writes a GBK code at the produced end: a pair lead byte first.
inline int putGbk(unsigned char* out, uint16_t code) {
    if (code > 0xFF) {
        out[0] = static_cast<unsigned char>(code >> 8);
        out[1] = static_cast<unsigned char>(code);
        return 2;
    }
    out[0] = static_cast<unsigned char>(code);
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
    // Where the text holds pairs, two at a time (each lookup then waits for no other); the
    // bulk loop leaves a word of input and of room, enough for two pairs of three bytes.
    auto bulk = [&](const unsigned char*& in, unsigned char*& out) {
        if (isLead(in[0]) && isLead(in[2])) {
            uint32_t first = table.pair(in[0], in[1]);
            uint32_t second = table.pair(in[2], in[3]);
            std::memcpy(out, &first, 4);  // the length byte is written over
            out += first >> 24;
            std::memcpy(out, &second, 4);
            out += second >> 24;
            in += 4;
            return;
        }
        int taken;
        uint32_t packed = utf8Form(table, in, &taken);
        std::memcpy(out, &packed, 4);
        in += taken;
        out += packed >> 24;
    };
    return convertWith(handle, source, sourceLength, dest, destLength, bulk, [&](Cursor& at) {
        unsigned char lead = at.source[at.position];
        if (isLead(lead) && at.position + 2 > at.available) return false;  // a lead byte at the end
        int taken;
        uint32_t packed = utf8Form(table, at.source + at.position, &taken);
        int size = static_cast<int>(packed >> 24);
        if (at.room() < size) return false;
        if (at.dest) {
            unsigned char* out = at.dest + at.produced;
            for (int i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(packed >> (8 * i));
        }
        at.position += taken;
        at.produced += size;
        return true;
    });
}

int WE_CSC_Utf8ToGbk(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    const Cp936ReverseTable& table = Cp936ReverseTable::shared();
    // Where two characters of three bytes follow one another (leads past E0: never overlong),
    // both at once; the bulk loop leaves a word of input, more than two characters take.
    auto bulk = [&](const unsigned char*& in, unsigned char*& out) {
        constexpr uint64_t kMask = 0x0000C0C0F0C0C0F0ULL, kThreeAndThree = 0x00008080E08080E0ULL;
        uint64_t word;
        std::memcpy(&word, in, kWord);
        if ((word & kMask) == kThreeAndThree && in[0] != 0xE0 && in[3] != 0xE0) {
            auto unit = [](const unsigned char* b) {
                return static_cast<uint16_t>((b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 |
                                             (b[2] & 0x3Fu));
            };
            uint16_t first = encodeGbk(table, unit(in));
            uint16_t second = encodeGbk(table, unit(in + 3));
            out += putGbk(out, first);
            out += putGbk(out, second);
            in += 6;
            return;
        }
        int taken;
        uint16_t code = gbkCode(table, in, kWord, &taken);
        out += putGbk(out, code);
        in += taken;
    };
    return convertWith(handle, source, sourceLength, dest, destLength, bulk, [&](Cursor& at) {
        int taken;
        uint16_t code = gbkCode(table, at.source + at.position, at.available - at.position, &taken);
        int size = code > 0xFF ? 2 : 1;
        if (at.room() < size) return false;
        if (at.dest) putGbk(at.dest + at.produced, code);
        at.position += taken;
        at.produced += size;
        return true;
    });
}
