#pragma once

#include <optional>
#include <string>

// Enciphers texts that the client keeps in files: AES-CBC under the "file_text_key" setting
// (16, 24 or 32 bytes as hex digits), a fresh random IV for every text, PKCS#7 padding, and
// an HMAC-SHA-256 over prefix, IV and cipher text under a key derived from the same setting.
// The result is text, so that it can be written like any other: kPrefix, then the Base64 of
// the IV, the cipher text and the MAC. The MAC is checked before anything is deciphered, so
// a changed byte anywhere makes the whole text unreadable instead of changing what it says.
//
// Texts of the older form (kOldPrefix: the same without a MAC) are still deciphered, so that
// what an earlier version stored can be read once and stored again in the new form.
//
// Main thread only.
class FileTextCipher {
public:
    static constexpr const char* kKeySetting = "file_text_key";
    static constexpr const char* kPrefix = "aes2:";
    static constexpr const char* kOldPrefix = "aes1:";

    // Nothing when the setting holds no AES key.
    static std::optional<std::string> encipher(const std::string& text);
    // Nothing when the text is not one that encipher made under the same key, or when any
    // byte of it changed.
    static std::optional<std::string> decipher(const std::string& text);
    // The same for a text of the older form, which carries no MAC.
    static std::optional<std::string> decipherOld(const std::string& text);
    // Whether a text has the form that encipher gives, or the older one.
    static bool isEnciphered(const std::string& text);
    static bool isOldForm(const std::string& text);
};
