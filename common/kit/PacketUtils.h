#pragma once

#include <cstdint>
#include <string>

// Hex text, random digits and unique ids.

// 2n lower-case hex digits, high nibble first: {0x00, 0xAB} gives "00ab".
std::string to_hex(const unsigned char* bytes, int n);
// Appends each byte to text as two lower-case hex digits.
void ZekConvertHexToStr(const unsigned char* bytes, int n, std::string& text);

// The random functions reseed the process's 48-bit generator (srand48) with the current time
// in seconds, so two calls within one second give the same digits.
//
// Writes n (at most 32) random decimal digit characters to dest, without a terminator;
// returns 0 and writes nothing for another n.
int ZekCreateRandomBytes(char* dest, int n);
// n (at most 8) random decimal digits read as one number into out; returns 1, or 0 when
// n is out of range.
int ZekCreateRandomNumbers(int* out, int n);
// Writes 31 characters, "3" and a random decimal digit in turn, to dest (no terminator: zero
// a 32-byte dest first to get a C string). Returns 1.
int ZekCreateUniqueID(char* dest);

inline uint32_t ByteSwap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}
inline uint16_t ByteSwap16(uint16_t v) {
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}
