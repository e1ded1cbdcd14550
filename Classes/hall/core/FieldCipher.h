#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The encipherment of the hall's stored files: AES-128 (ECB) keyed with the first 16 bytes of
// a 128-byte key, over one fixed field of whole blocks; the field keeps as many bytes of cipher
// text as it has. Keys come from the settings source and are never logged.
//
// Main thread only.
using FieldKey = std::array<unsigned char, 128>;

// A 128-byte key from a setting of hexadecimal digits; nothing when it is not 128 bytes.
std::optional<FieldKey> fieldKeySetting(const char* name);
// Enciphers (forward) or deciphers `width` bytes (a multiple of 16) of `in` into `out`.
void cipherField(const FieldKey& key, const unsigned char* in, size_t width, unsigned char* out,
                 bool forward);
// A text copied into a zeroed field of `width` bytes (cut to it), then enciphered.
void encipherText(const FieldKey& key, const std::string& text, size_t width, unsigned char* out);
// A deciphered field's text, up to its first NUL.
std::string decipherText(const FieldKey& key, const unsigned char* in, size_t width);

// Replaces a file with the bytes through a temporary file beside it, so that a failed write
// leaves the old file whole. False when nothing was replaced.
bool replaceFile(const std::string& path, const void* data, size_t size);
