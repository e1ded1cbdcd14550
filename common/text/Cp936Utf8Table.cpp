/*
 * Encodes the forward table to UTF-8 once; an undefined entry becomes the three bytes of U+FFFE.
 */
#include "common/text/Cp936Utf8Table.h"

#include "common/text/Utf8.h"

const Cp936Utf8Table& Cp936Utf8Table::shared() {
    static const Cp936Utf8Table table;
    return table;
}

Cp936Utf8Table::Cp936Utf8Table() {
    for (int byte = 0; byte < 256; ++byte) single_[byte] = pack(kCp936SingleByte[byte]);
    for (int lead = 0; lead < kCp936LeadCount; ++lead) {
        for (int trail = 0; trail < kCp936TrailCount; ++trail) {
            pair_[lead][trail] = pack(kCp936DoubleByte[lead][trail]);
        }
    }
    undefined_ = pack(kCp936Undefined);
}

// A 16-bit unit takes at most three bytes, which leaves the top byte free for the length: U+4E00
// is E4 B8 80 and packs to 0x0380B8E4.
uint32_t Cp936Utf8Table::pack(uint16_t unit) {
    unsigned char bytes[4] = {};
    uint32_t length = static_cast<uint32_t>(utf8::encode(unit, bytes));
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | length << 24;
}
