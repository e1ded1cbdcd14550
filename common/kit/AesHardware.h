#pragma once

#include <cstddef>

// AES on the processor's own instructions (AES-NI on x86), for CRijndael. Round keys are
// 16-byte blocks in the cipher's byte order, 16-byte aligned: rounds + 1 of them. Where the
// processor or the build lacks the instructions, available() is false and nothing else may be
// called.
//
// Safe to call from any thread.
namespace aes_hardware {

bool available();

// The encryption round keys of a 128, 192 or 256-bit key (rounds: 10, 12 or 14) and the
// round keys of the equivalent inverse cipher.
void expandKey(const unsigned char* key, int bits, unsigned char* encryptKeys,
               unsigned char* decryptKeys);

// Whole blocks in ECB mode; in and out may be the same.
void encryptBlocks(const unsigned char* keys, int rounds, const unsigned char* in,
                   unsigned char* out, size_t blocks);
void decryptBlocks(const unsigned char* keys, int rounds, const unsigned char* in,
                   unsigned char* out, size_t blocks);

}  // namespace aes_hardware
