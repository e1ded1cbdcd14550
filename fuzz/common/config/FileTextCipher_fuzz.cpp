// The file-text decipher on arbitrary text, in either form and with or without a prefix. The
// first byte steers: its low bit makes the rest a current-form text (prefix and Base64 of the
// bytes), so that the MAC check and the decipher see lengths of every kind. A text that
// deciphers must be one the cipher made: enciphering what it gives must decipher back.
#include "common/config/FileTextCipher.h"

#include "common/config/Settings.h"
#include "common/config/SimpleFileOperator.h"
#include "common/kit/Base64.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    if (!Settings::shared().loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json")) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        const char* prefix = data[0] & 2 ? FileTextCipher::kOldPrefix : FileTextCipher::kPrefix;
        text = prefix + base64Encode(data + 1, static_cast<int>(size - 1));
    }
    std::optional<std::string> plain = FileTextCipher::decipher(text);
    if (plain) {
        std::optional<std::string> again = FileTextCipher::encipher(*plain);
        fuzzsupport::require(again && FileTextCipher::decipher(*again) == plain, "round trip");
    }
    FileTextCipher::decipherOld(text);
    const std::string decrypted = SimpleFileOperator::decryptString(text, "");
    fuzzsupport::require(!plain || decrypted == *plain, "decryptString agrees with decipher");
    return 0;
}
