#pragma once

#include <cstdint>

// A small character-set converter: a table of conversion functions by pair of IANA
// character-set numbers (MIBenum). The client converts between UTF-8 and GBK (code page 936)
// and, for its own use, between UTF-8 and little-endian UCS-2.
//
// Main thread only.

enum WE_CSC_Charset : int32_t {
    WE_CSC_UTF8 = 106,
    WE_CSC_GBK = 113,
    WE_CSC_UCS2_LE_INTERNAL = 115,  // little-endian UCS-2, as the GBK converters use it
};

struct WE_CSC_Table;
using WE_CSC_Handle = const WE_CSC_Table*;

// A conversion function. On entry *sourceLength is the number of source bytes available and
// *destLength the capacity of dest; on return they are the bytes consumed and produced. With a
// null dest the function only measures. It stops before a character that would not fit and
// returns 1 on success, 0 on failure and 2 when an argument is missing.
using WE_CSC_Function = int (*)(WE_CSC_Handle handle, const unsigned char* source,
                                int* sourceLength, unsigned char* dest, int* destLength);

struct WE_CSC_Entry {
    int32_t from;  // 0 ends the table
    int32_t to;
    WE_CSC_Function function;
};

struct WE_CSC_Table {
    const WE_CSC_Entry* entries;
};

// Builds the table into *handle: 0 on success, 3 when handle is null.
int WE_CSC_Create(WE_CSC_Handle* handle);
// Frees the table and clears the caller's pointer.
void WE_CSC_Delete(WE_CSC_Handle* handle);
// The function of the first entry with that pair, or null.
WE_CSC_Function WE_CSC_FindFunctionByVal(WE_CSC_Handle handle, int32_t from, int32_t to);

// One UTF-8 character at bytes (at most `length` of them): its length 1 to 4 and *codePoint,
// or 0 when the first byte is not a lead byte, a continuation byte is wrong or the text is
// shorter than the character.
int WE_CSC_Char_Utf8ToUnicode(WE_CSC_Handle handle, const unsigned char* bytes, int length,
                              uint32_t* codePoint);
// The UTF-8 form of one code point into out (null only measures): its length 1 to 4, or 0
// above U+1FFFFF.
int WE_CSC_Char_UnicodeToUtf8(WE_CSC_Handle handle, uint32_t codePoint, unsigned char* out);

// Little-endian UCS-2 to UTF-8 (each unit alone, 1 to 3 bytes) and back. Utf8ToUnicode fails
// at a character that is not valid UTF-8 or lies above U+FFFF.
int WE_CSC_UnicodeToUtf8(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                         unsigned char* dest, int* destLength);
int WE_CSC_Utf8ToUnicode(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                         unsigned char* dest, int* destLength);

// GBK to UTF-8 and back, over the code page 936 table (see Cp936.h for the rules).
int WE_CSC_GbkToUtf8(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength);
int WE_CSC_Utf8ToGbk(WE_CSC_Handle handle, const unsigned char* source, int* sourceLength,
                     unsigned char* dest, int* destLength);
