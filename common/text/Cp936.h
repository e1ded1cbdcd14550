#pragma once

#include <cstdint>

// The table conversions of code page 936 (GBK).
//
// GBK to UCS-2: a byte below 0x81 is one character of the single-byte row; a byte from 0x81
// to 0xFE leads a pair with the byte after it; a byte or pair the code page lacks becomes
// U+FFFE; a lead byte at the very end is dropped.
// UCS-2 to GBK: a unit the code page lacks becomes "?"; a pair is written lead byte first.
//
// Safe to call from any thread: the tables are read-only once built.

constexpr uint16_t kGbkUnknownChar = 0x3F;  // "?"

// Converts *length GBK bytes into dest, which must hold *length + 1 units. On return *length
// is the number of bytes consumed and *count the number of units produced; the units are
// zero-terminated. Returns 1.
int GBKToUnicode(uint16_t* dest, const unsigned char* gbk, int* length, int* count);

// Converts the units of *length bytes (two a unit) into GBK bytes at dest, or only measures
// when dest is null. On return *length is the number of bytes consumed and *count the number
// of GBK bytes produced. Returns 1.
int UnicodeToGBK(unsigned char* dest, const uint16_t* units, int* length, int* count);
