#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One-character UTF-8 steps shared by the converters; inline because they sit in their loops.
namespace utf8 {

// The text cut to at most `limit` bytes, never inside a character: a character that would be
// split is left out whole.
inline std::string cutAtCharacter(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    // Back over continuation bytes to the lead byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The length of the UTF-8 form of a code point: 1 to 4, or 0 above U+1FFFFF.
inline int encodedLength(uint32_t codePoint) {
    if (codePoint < 0x80) return 1;
    if (codePoint < 0x800) return 2;
    if (codePoint < 0x10000) return 3;
    if (codePoint < 0x200000) return 4;
    return 0;
}

// Writes the UTF-8 form of a code point (below U+200000) and returns its length.
inline int encode(uint32_t codePoint, unsigned char* out) {
    int length = encodedLength(codePoint);
    switch (length) {
        case 1:
            out[0] = static_cast<unsigned char>(codePoint);
            break;
        case 2:
            out[0] = static_cast<unsigned char>(0xC0 | codePoint >> 6);
            out[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            out[0] = static_cast<unsigned char>(0xE0 | codePoint >> 12);
            out[1] = static_cast<unsigned char>(0x80 | (codePoint >> 6 & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
            break;
        case 4:
            out[0] = static_cast<unsigned char>(0xF0 | codePoint >> 18);
            out[1] = static_cast<unsigned char>(0x80 | (codePoint >> 12 & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (codePoint >> 6 & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
            break;
    }
    return length;
}

// Decodes the character at bytes (at most `available` of them) into *codePoint and returns
// its length 1 to 4; 0 when the first byte is no lead byte, a continuation byte is wrong, the
// text ends inside the character or the character is written longer than it needs (an
// overlong "/" or NUL would otherwise slip past checks made on the bytes).
// The smallest code point of each UTF-8 length.
constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};

inline int decode(const unsigned char* bytes, size_t available, uint32_t* codePoint) {
    unsigned char lead = bytes[0];
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    int length;
    uint32_t value;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (available < static_cast<size_t>(length)) return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        value = value << 6 | (bytes[i] & 0x3F);
    }
    if (value < kShortest[length]) return 0;
    *codePoint = value;
    return length;
}

}  // namespace utf8
