#pragma once

#include <string>

// An account handed over by the launcher or by an inside launch: the Base64 of exactly one
// 32-byte enciphered block. Anything else is not used (false), and the deciphered text is
// read within its 32 bytes. The text is never logged.
//
// Main thread only (the deciphering reads the settings).
namespace launchaccount {

constexpr size_t kBlock = 32;
using Decipher = bool (*)(const unsigned char* value, unsigned char* out);

bool decipher(const std::string& base64, Decipher decrypt, std::string& out);

}  // namespace launchaccount
