/*
 * Looks conversions up by a pair of charset numbers and holds the two that go between UTF-8 and
 * UCS-2. Both walk the source a character at a time with a read position and an output count, and
 * write these back through the length arguments at the end. A full dest still returns 1, so a
 * caller tells a partial conversion by comparing the consumed length with the one it passed.
 */
#include "common/text/WeCsc.h"

#include "common/text/Utf8.h"

#include <new>

namespace {

// The zero row ends the search, so it must stay last; an entry after it would not be found.
const WE_CSC_Entry kEntries[] = {
    {WE_CSC_GBK, WE_CSC_UTF8, WE_CSC_GbkToUtf8},
    {WE_CSC_UTF8, WE_CSC_GBK, WE_CSC_Utf8ToGbk},
    {WE_CSC_UCS2_LE_INTERNAL, WE_CSC_UTF8, WE_CSC_UnicodeToUtf8},
    {WE_CSC_UTF8, WE_CSC_UCS2_LE_INTERNAL, WE_CSC_Utf8ToUnicode},
    {0, 0, nullptr},
};

bool missing(const unsigned char* source, const int* sourceLength, const int* destLength) {
    return !source || !sourceLength || !destLength;
}

}  // namespace

// Returns 1 and leaves *handle untouched when memory runs out.
int WE_CSC_Create(WE_CSC_Handle* handle) {
    if (!handle) return 3;
    WE_CSC_Table* table = new (std::nothrow) WE_CSC_Table{kEntries};
    if (!table) return 1;
    *handle = table;
    return 0;
}

void WE_CSC_Delete(WE_CSC_Handle* handle) {
    if (!handle) return;
    delete *handle;
    *handle = nullptr;
}

WE_CSC_Function WE_CSC_FindFunctionByVal(WE_CSC_Handle handle, int32_t from, int32_t to) {
    if (!handle) return nullptr;
    for (const WE_CSC_Entry* entry = handle->entries; entry->from != 0; ++entry) {
        if (entry->from == from && entry->to == to) return entry->function;
    }
    return nullptr;
}

int WE_CSC_Char_Utf8ToUnicode(WE_CSC_Handle, const unsigned char* bytes, int length,
                              uint32_t* codePoint) {
    if (!bytes || !codePoint || length <= 0) return 0;
    return utf8::decode(bytes, static_cast<size_t>(length), codePoint);
}

int WE_CSC_Char_UnicodeToUtf8(WE_CSC_Handle, uint32_t codePoint, unsigned char* out) {
    return out ? utf8::encode(codePoint, out) : utf8::encodedLength(codePoint);
}

int WE_CSC_UnicodeToUtf8(WE_CSC_Handle, const unsigned char* source, int* sourceLength,
                         unsigned char* dest, int* destLength) {
    if (missing(source, sourceLength, destLength)) return 2;
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    // An odd byte at the end is left unconsumed: a source of 5 bytes reports at most 4.
    while (position + 1 < *sourceLength) {
        uint32_t unit = source[position] | source[position + 1] << 8;
        int size = utf8::encodedLength(unit);
        // Subtracting from capacity avoids an overflow of produced + size when measuring, where
        // capacity is INT32_MAX.
        if (produced > capacity - size) break;
        if (dest) utf8::encode(unit, dest + produced);
        position += 2;
        produced += size;
    }
    *sourceLength = position;
    *destLength = produced;
    return 1;
}

int WE_CSC_Utf8ToUnicode(WE_CSC_Handle, const unsigned char* source, int* sourceLength,
                         unsigned char* dest, int* destLength) {
    if (missing(source, sourceLength, destLength)) return 2;
    int capacity = dest ? *destLength : INT32_MAX;
    int position = 0;
    int produced = 0;
    int result = 1;
    while (position < *sourceLength) {
        uint32_t codePoint;
        int taken = utf8::decode(source + position, *sourceLength - position, &codePoint);
        // On failure decode leaves codePoint unset, so taken is tested first. The lengths still
        // report what was converted before the bad character.
        if (taken == 0 || codePoint > 0xFFFF) {
            result = 0;
            break;
        }
        if (produced > capacity - 2) break;
        if (dest) {
            // Low byte first: U+4E00 is written as 00 4E.
            dest[produced] = static_cast<unsigned char>(codePoint);
            dest[produced + 1] = static_cast<unsigned char>(codePoint >> 8);
        }
        position += taken;
        produced += 2;
    }
    *sourceLength = position;
    *destLength = produced;
    return result;
}
