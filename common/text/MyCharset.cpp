/*
 * Counts by walking bytes up to the terminating zero, without checking that the text is well
 * formed; a null text counts as 0.
 */
#include "common/text/MyCharset.h"

#include <cstring>

int MyCharset::getUtf8StrLen(const char* text) {
    int count = 0;
    for (const char* p = text; p && *p; ++p) {
        // The bytes E4 B8 80 count once, at E4.
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

int MyCharset::getANSIPartLenFromUtf8Str(const char* text) {
    int count = 0;
    for (const char* p = text; p && *p; ++p) {
        if (static_cast<unsigned char>(*p) < 0x80) ++count;
    }
    return count;
}

int MyCharset::getGBKStrlen(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}
