// Decodes arbitrary text as Base64; what decodes must decode the same once encoded again, and
// any bytes must survive encoding and decoding.
#include "common/kit/Base64.h"

#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> decoded = base64Decode(text);
    if (decoded) {
        std::optional<std::string> again =
            base64Decode(base64Encode(reinterpret_cast<const unsigned char*>(decoded->data()),
                                      static_cast<int>(decoded->size())));
        fuzzsupport::require(again && *again == *decoded, "a decoded text decodes the same again");
    }
    std::optional<std::string> back = base64Decode(base64Encode(data, static_cast<int>(size)));
    fuzzsupport::require(back && *back == text, "bytes survive a round trip");
    return 0;
}
