/*
 * Turns a text into prefixed Base64 and back, fetching the key from Settings anew on every call.
 * Enciphering pads and chains the blocks, computes the MAC over the result and encodes it all;
 * deciphering undoes these steps in reverse order. Every failure, from an unusable key to wrong
 * padding, comes back as an empty optional, so callers cannot tell the causes apart.
 */
#include "common/config/FileTextCipher.h"

#include "common/config/Settings.h"
#include "common/kit/Base64.h"
#include "common/kit/CRijndael.h"
#include "common/kit/Sha256.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr size_t kBlock = CRijndael::kBlockSize;
constexpr size_t kMac = Sha256::kDigestSize;
// Labels the MAC key apart from the cipher key, both drawn from the one setting.
constexpr char kMacKeyLabel[] = "file text mac key";

using Bytes = std::vector<unsigned char>;

// Any length other than 16, 24 or 32 bytes gives an empty key, which keyed then refuses.
Bytes settingKey() {
    Bytes key = Settings::shared().getBytes(FileTextCipher::kKeySetting);
    size_t bits = key.size() * 8;
    return bits == 128 || bits == 192 || bits == 256 ? key : Bytes();
}

bool keyed(CRijndael& aes, const Bytes& key) {
    return !key.empty() && aes.set_key(key.data(), static_cast<int>(key.size() * 8));
}

// The MAC of the prefix followed by IV and cipher text.
Sha256::Digest macOf(const Bytes& key, const unsigned char* data, size_t size) {
    // The cipher key signs the label to make the MAC key; the minus one leaves out the label's
    // closing zero.
    Sha256::Digest macKey =
        Sha256::hmac(key.data(), key.size(), kMacKeyLabel, sizeof kMacKeyLabel - 1);
    std::string message(FileTextCipher::kPrefix);
    // The size is passed explicitly because cipher bytes may contain zeros.
    message.append(reinterpret_cast<const char*>(data), size);
    return Sha256::hmac(macKey.data(), macKey.size(), message.data(), message.size());
}

void randomBlock(unsigned char* block) {
    std::random_device device;
    // Each draw fills four bytes, so kBlock has to be a multiple of 4.
    for (size_t i = 0; i < kBlock; i += 4) {
        uint32_t word = device();
        std::memcpy(block + i, &word, 4);
    }
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The IV followed by the cipher text of the padded text.
Bytes cbcEncipher(CRijndael& aes, const std::string& text) {
    // Always 1 to 16 bytes: a text of 5 gets 11, and a text of 16 gets a whole extra block.
    // Without that block, the last text byte could be mistaken for padding.
    size_t padding = kBlock - text.size() % kBlock;
    Bytes data(kBlock + text.size() + padding);
    randomBlock(data.data());
    std::memcpy(data.data() + kBlock, text.data(), text.size());
    std::memset(data.data() + kBlock + text.size(), static_cast<int>(padding), padding);
    for (size_t at = kBlock; at < data.size(); at += kBlock) {
        unsigned char* block = data.data() + at;
        // The IV for the first block, then the block just enciphered, so the loop must run front
        // to back.
        const unsigned char* previous = data.data() + (at - kBlock);
        for (size_t i = 0; i < kBlock; ++i) block[i] ^= previous[i];
        aes.encrypt(block, block);
    }
    return data;
}

// The text of an IV followed by cipher text; nothing when its padding is not right.
std::optional<std::string> cbcDecipher(CRijndael& aes, const unsigned char* bytes, size_t size) {
    // The shortest valid input is the IV plus one block, since even an empty text has a block of
    // padding.
    if (size < 2 * kBlock || size % kBlock != 0) return std::nullopt;
    std::string plain(size - kBlock, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    for (size_t at = 0; at < plain.size(); at += kBlock) {
        aes.decrypt(bytes + kBlock + at, out + at);
        // bytes + at is the cipher block before the one just deciphered, or the IV when at is 0.
        // Writing to a separate buffer keeps it intact for this step.
        for (size_t i = 0; i < kBlock; ++i) out[at + i] ^= bytes[at + i];
    }
    size_t padding = static_cast<unsigned char>(plain.back());
    // This range also keeps the subtraction below from wrapping, as plain holds at least one
    // block.
    if (padding == 0 || padding > kBlock) return std::nullopt;
    for (size_t i = plain.size() - padding; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain[i]) != padding) return std::nullopt;
    }
    plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace

bool FileTextCipher::isEnciphered(const std::string& text) {
    return startsWith(text, kPrefix);
}

bool FileTextCipher::isOldForm(const std::string& text) {
    return startsWith(text, kOldPrefix);
}

std::optional<std::string> FileTextCipher::encipher(const std::string& text) {
    Bytes key = settingKey();
    CRijndael aes;
    if (!keyed(aes, key)) return std::nullopt;
    Bytes data = cbcEncipher(aes, text);
    Sha256::Digest mac = macOf(key, data.data(), data.size());
    // Appended only after the MAC is computed, because the MAC covers just the IV and the cipher
    // text.
    data.insert(data.end(), mac.begin(), mac.end());
    return kPrefix + base64Encode(data.data(), static_cast<int>(data.size()));
}

std::optional<std::string> FileTextCipher::decipher(const std::string& text) {
    if (!isEnciphered(text)) return std::nullopt;
    Bytes key = settingKey();
    CRijndael aes;
    if (!keyed(aes, key)) return std::nullopt;
    std::optional<std::string> data = base64Decode(text.substr(std::strlen(kPrefix)));
    // Must precede the subtraction, which would wrap on shorter data. An empty text decodes to 64
    // bytes here: 16 of IV, 16 of padding and 32 of MAC.
    if (!data || data->size() < kMac) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    const size_t sealed = data->size() - kMac;
    Sha256::Digest mac = macOf(key, bytes, sealed);
    // The comparison takes equally long wherever the bytes differ, so its timing does not reveal
    // how many matched.
    if (!equalInConstantTime(mac.data(), bytes + sealed, kMac)) return std::nullopt;
    return cbcDecipher(aes, bytes, sealed);
}

std::optional<std::string> FileTextCipher::decipherOld(const std::string& text) {
    if (!isOldForm(text)) return std::nullopt;
    CRijndael aes;
    if (!keyed(aes, settingKey())) return std::nullopt;
    std::optional<std::string> data = base64Decode(text.substr(std::strlen(kOldPrefix)));
    if (!data) return std::nullopt;
    // There is no MAC to cut off, so the whole decoded size is IV and cipher text.
    return cbcDecipher(aes, reinterpret_cast<const unsigned char*>(data->data()), data->size());
}
