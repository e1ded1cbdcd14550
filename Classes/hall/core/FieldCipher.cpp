/*
 * Enciphers and deciphers fixed-width fields and replaces the files that hold such data. A key
 * comes from fieldKeySetting, and both text functions go through a zeroed field of the full width
 * to cipherField, the one place that calls the cipher. Because cipher text is as wide as its
 * field, a record's layout does not change when it is enciphered.
 */
#include "Classes/hall/core/FieldCipher.h"

#include "common/config/Settings.h"
#include "common/kit/CEncrypter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kKeyBits = 128;  // the first 16 bytes of the key

}  // namespace

std::optional<FieldKey> fieldKeySetting(const char* name) {
    std::vector<unsigned char> bytes = Settings::shared().getBytes(name);
    if (bytes.size() != FieldKey().size()) return std::nullopt;
    FieldKey key;
    std::memcpy(key.data(), bytes.data(), key.size());
    return key;
}

void cipherField(const FieldKey& key, const unsigned char* in, size_t width, unsigned char* out,
                 bool forward) {
    CEncrypter cipher;
    int length = 0;
    unsigned long flags =
        CEncrypter::kAes | (forward ? CEncrypter::kForward : CEncrypter::kReverse);
    // The first call has no output buffer and only learns the length, which sizes the buffer for
    // the second.
    cipher.Encrypt(key.data(), kKeyBits, in, width, nullptr, length, flags);
    // The cipher writes a padding block beyond the field: the field keeps its own width.
    std::vector<unsigned char> whole(static_cast<size_t>(length));
    cipher.Encrypt(key.data(), kKeyBits, in, width, whole.data(), length, flags);
    std::memcpy(out, whole.data(), width);
}

void encipherText(const FieldKey& key, const std::string& text, size_t width, unsigned char* out) {
    std::vector<unsigned char> field(width, 0);
    std::memcpy(field.data(), text.data(), std::min(text.size(), width));
    cipherField(key, field.data(), width, out, true);
}

// A text that fills the field has no NUL, so the search stops at the width.
std::string decipherText(const FieldKey& key, const unsigned char* in, size_t width) {
    std::vector<unsigned char> field(width, 0);
    cipherField(key, in, width, field.data(), false);
    const char* text = reinterpret_cast<const char*>(field.data());
    return std::string(text, strnlen(text, width));
}

bool replaceFile(const std::string& path, const void* data, size_t size) {
    std::string temporary = path + ".new";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
    // The close comes first so that it happens even after a failed write. It can also report
    // buffered bytes that did not reach the file, and the rename runs only when everything before
    // it succeeded.
    ok = std::fclose(out) == 0 && ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
