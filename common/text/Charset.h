#pragma once

#include <string>

// Conversion between the servers' GBK (code page 936) and the UTF-8 the engine draws.
//
// Undefined GBK pairs become U+FFFE (UTF-8 EF BF BE), a lead byte at the very end is dropped,
// characters GBK lacks (and bytes that are not UTF-8) become "?", and an empty input gives an
// empty result. Conversions never fail loudly.
//
// Main thread only: the converter handles are made on first use of each direction.
class Charset {
public:
    static constexpr int kGbkToUtf8 = 1;  // any other direction converts UTF-8 to GBK

    // The converted bytes of `length` bytes of text.
    static std::string convert(int direction, const char* text, int length);
    // Frees both converter handles; the next conversion makes them again.
    static void purgeCharset();
};
