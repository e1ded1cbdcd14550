#include "common/config/FileTextCipher.h"

#include "common/kit/Base64.h"
#include "common/kit/CRijndael.h"
#include "common/config/Settings.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr size_t kBlock = CRijndael::kBlockSize;

bool keyed(CRijndael& aes) {
    std::vector<unsigned char> key = Settings::shared().getBytes(FileTextCipher::kKeySetting);
    size_t bits = key.size() * 8;
    if (bits != 128 && bits != 192 && bits != 256) return false;
    return aes.set_key(key.data(), static_cast<int>(bits));
}

void randomBlock(unsigned char* block) {
    std::random_device device;
    for (size_t i = 0; i < kBlock; i += 4) {
        uint32_t word = device();
        std::memcpy(block + i, &word, 4);
    }
}

}  // namespace

bool FileTextCipher::isEnciphered(const std::string& text) {
    return text.compare(0, std::strlen(kPrefix), kPrefix) == 0;
}

std::optional<std::string> FileTextCipher::encipher(const std::string& text) {
    CRijndael aes;
    if (!keyed(aes)) return std::nullopt;
    size_t padding = kBlock - text.size() % kBlock;
    std::vector<unsigned char> data(kBlock + text.size() + padding);
    unsigned char* iv = data.data();
    randomBlock(iv);
    std::memcpy(data.data() + kBlock, text.data(), text.size());
    std::memset(data.data() + kBlock + text.size(), static_cast<int>(padding), padding);
    for (size_t at = kBlock; at < data.size(); at += kBlock) {
        unsigned char* block = data.data() + at;
        for (size_t i = 0; i < kBlock; ++i) block[i] ^= block[i - kBlock];
        aes.encrypt(block, block);
    }
    return kPrefix + base64Encode(data.data(), static_cast<int>(data.size()));
}

std::optional<std::string> FileTextCipher::decipher(const std::string& text) {
    if (!isEnciphered(text)) return std::nullopt;
    CRijndael aes;
    if (!keyed(aes)) return std::nullopt;
    std::optional<std::string> data = base64Decode(text.substr(std::strlen(kPrefix)));
    if (!data || data->size() < 2 * kBlock || data->size() % kBlock != 0) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    std::string plain(data->size() - kBlock, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    for (size_t at = 0; at < plain.size(); at += kBlock) {
        aes.decrypt(bytes + kBlock + at, out + at);
        for (size_t i = 0; i < kBlock; ++i) out[at + i] ^= bytes[at + i];
    }
    size_t padding = static_cast<unsigned char>(plain.back());
    if (padding == 0 || padding > kBlock) return std::nullopt;
    for (size_t i = plain.size() - padding; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain[i]) != padding) return std::nullopt;
    }
    plain.resize(plain.size() - padding);
    return plain;
}
