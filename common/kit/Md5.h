#pragma once

#include <cstdint>

// MD5 (RFC 1321), with an optional start state in place of the standard chaining words.
struct MD5_CTX {
    uint32_t count[2];         // bits hashed so far, low word first
    uint32_t state[4];         // the chaining words
    unsigned char block[64];   // input not yet transformed
    unsigned char digest[16];  // written by ZekMD5Final
};

// A null start gives standard MD5; otherwise the four words at start are the chaining words.
void ZekMD5Init(MD5_CTX* ctx, const unsigned int* start);
void ZekMD5Update(MD5_CTX* ctx, const unsigned char* bytes, unsigned int n);
// Pads, appends the bit count and leaves the 16-byte digest in ctx->digest.
void ZekMD5Final(MD5_CTX* ctx);
// The block transform: one 64-byte block into the chaining words.
void MD5Transform(uint32_t state[4], const unsigned char block[64]);
