#include "common/Cp936.h"

#include "common/Cp936Table.h"
#include "common/Utf8.h"
#include "common/WeCsc.h"

#include <array>
#include <cstring>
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
        rowOf_.fill(&empty_);
        for (int byte = 0; byte < kCp936LeadFirst; ++byte) {
            add(kCp936SingleByte[byte], static_cast<uint16_t>(byte));
        }
        for (int lead = 0; lead < kCp936LeadCount; ++lead) {
            for (int trail = 0; trail < kCp936TrailCount; ++trail) {
                uint16_t code = static_cast<uint16_t>((lead + kCp936LeadFirst) << 8 |
                                                      (trail + kCp936TrailFirst));
                add(kCp936DoubleByte[lead][trail], code);
            }
        }
    }

    uint16_t code(uint16_t unit) const { return (*rowOf_[unit >> 8])[unit & 0xFF]; }

private:
    using Row = std::array<uint16_t, 256>;

    void add(uint16_t unit, uint16_t code) {
        if (unit == kCp936Undefined) return;
        Row*& row = rowOf_[unit >> 8];
        if (row == &empty_) {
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
    static const ReverseTable table;
    return table;
}

// The UTF-8 form of every GBK character, packed as its bytes (first byte lowest) and its length
// in the top byte, so that the conversion to UTF-8 is one lookup a character.
class Utf8Table {
public:
    Utf8Table() {
        for (int byte = 0; byte < 256; ++byte) single_[byte] = pack(kCp936SingleByte[byte]);
        for (int lead = 0; lead < kCp936LeadCount; ++lead) {
            for (int trail = 0; trail < kCp936TrailCount; ++trail) {
                pair_[lead][trail] = pack(kCp936DoubleByte[lead][trail]);
            }
        }
        undefined_ = pack(kCp936Undefined);
    }

    uint32_t single(unsigned char byte) const { return single_[byte]; }
    uint32_t pair(unsigned char lead, unsigned char trail) const {
        int column = trail - kCp936TrailFirst;
        bool inRow = column >= 0 && column < kCp936TrailCount;
        return inRow ? pair_[lead - kCp936LeadFirst][column] : undefined_;
    }

private:
    static uint32_t pack(uint16_t unit) {
        unsigned char bytes[4] = {};
        uint32_t length = static_cast<uint32_t>(utf8::encode(unit, bytes));
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | length << 24;
    }

    uint32_t single_[256];
    uint32_t pair_[kCp936LeadCount][kCp936TrailCount];
    uint32_t undefined_;
};

const Utf8Table& utf8Table() {
    static const Utf8Table table;
    return table;
}

inline bool isLead(unsigned char byte) {
    return byte >= kCp936LeadFirst && byte <= kCp936LeadLast;
}

inline int decodeGbk(const unsigned char* bytes, int available, uint16_t* unit) {
    unsigned char lead = bytes[0];
    if (lead < kCp936LeadFirst || lead > kCp936LeadLast) {
        *unit = kCp936SingleByte[lead];
        return 1;
    }
    if (available < 2) return 0;
    int trail = bytes[1] - kCp936TrailFirst;
    bool inRow = trail >= 0 && trail < kCp936TrailCount;
    *unit = inRow ? kCp936DoubleByte[lead - kCp936LeadFirst][trail] : kCp936Undefined;
    return 2;
}

inline uint16_t encodeGbk(const ReverseTable& table, uint16_t unit) {
    uint16_t code = table.code(unit);
    return code == kNoCode ? kGbkUnknownChar : code;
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

// Copies an ASCII run, as far as the destination (capacity left, or none when measuring)
// holds it; returns the bytes copied.
inline int copyAscii(const unsigned char* source, int available, unsigned char* dest, int room) {
    int run = asciiRun(source, available);
    if (dest) {
        if (run > room) run = room;
        std::memcpy(dest, source, static_cast<size_t>(run));
    }
    return run;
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
    const ReverseTable& table = reverseTable();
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
    if (!handle || !source || !sourceLength || !destLength) return 2;
    int available = *sourceLength;
    if (available <= 0) return 0;
    const Utf8Table& table = utf8Table();
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    while (position < available) {
        unsigned char lead = source[position];
        if (lead < 0x80) {
            int run = copyAscii(source + position, available - position,
                                dest ? dest + produced : nullptr, capacity - produced);
            position += run;
            produced += run;
            if (produced == capacity) break;
            continue;
        }
        int taken = isLead(lead) ? 2 : 1;
        if (position + taken > available) break;  // a lead byte at the very end
        uint32_t packed = taken == 2 ? table.pair(lead, source[position + 1]) : table.single(lead);
        int size = static_cast<int>(packed >> 24);
        int room = capacity - produced;
        if (room < size) break;
        if (dest) {
            unsigned char* out = dest + produced;
            out[0] = static_cast<unsigned char>(packed);
            if (room >= 3) {
                out[1] = static_cast<unsigned char>(packed >> 8);
                out[2] = static_cast<unsigned char>(packed >> 16);
            } else if (size > 1) {
                out[1] = static_cast<unsigned char>(packed >> 8);
            }
        }
        position += taken;
        produced += size;
    }
    *sourceLength = position;
    *destLength = produced;
    return 1;
}

int WE_CSC_Utf8ToGbk(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength) {
    if (!handle || !source || !sourceLength || !destLength) return 2;
    int available = *sourceLength;
    if (available <= 0) return 0;
    const ReverseTable& table = reverseTable();
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    while (position < available) {
        if (source[position] < 0x80) {
            int run = copyAscii(source + position, available - position,
                                dest ? dest + produced : nullptr, capacity - produced);
            position += run;
            produced += run;
            if (produced == capacity) break;
            continue;
        }
        uint32_t codePoint;
        int taken = utf8::decode(source + position, available - position, &codePoint);
        uint16_t code = kGbkUnknownChar;
        if (taken == 0) {
            taken = 1;  // a byte that starts no character is one unknown character
        } else if (codePoint <= 0xFFFF) {
            code = encodeGbk(table, static_cast<uint16_t>(codePoint));
        }
        int size = code > 0xFF ? 2 : 1;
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
