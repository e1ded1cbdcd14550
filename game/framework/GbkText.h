#pragma once

#include <cstddef>
#include <string>

// The longest prefix of a GBK text that fits in `limit` bytes without splitting a character
// (a lead byte 0x81..0xFE and the byte after it are one character).
inline size_t gbkPrefix(const std::string& text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[end]);
        size_t width = (lead >= 0x81 && lead <= 0xFE && end + 1 < text.size()) ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return end;
}
