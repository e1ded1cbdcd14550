#pragma once

#include <optional>
#include <string>

// Enciphers texts that the client keeps in files: AES-CBC under the "file_text_key" setting
// (16, 24 or 32 bytes as hex digits), a fresh random IV for every text, PKCS#7 padding. The
// result is text, so that it can be written like any other: kPrefix, then the Base64 of the
// IV followed by the cipher text.
//
// Main thread only.
class FileTextCipher {
public:
    static constexpr const char* kKeySetting = "file_text_key";
    static constexpr const char* kPrefix = "aes1:";

    // Nothing when the setting holds no AES key.
    static std::optional<std::string> encipher(const std::string& text);
    // Nothing when the text is not one that encipher made under the same key.
    static std::optional<std::string> decipher(const std::string& text);
    // Whether a text has the form that encipher gives.
    static bool isEnciphered(const std::string& text);
};
