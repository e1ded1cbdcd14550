// Loads arbitrary bytes as the hall's XML string table, then looks up keys: every text the
// table gives is a valid C string, and a key the input does not name gives "".
#include "common/text/StringUtils.h"

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    engine::FileUtils::shared().setResourceRoot(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(fuzzsupport::scratchFolder() + StringUtils::kHallStrings, data, size);
    StringUtils::purgeStringUtils();
    for (const char* key : {"HLS_A", "G_A", "", "HLS_NETWORK_ERROR"}) {
        const char* text = StringUtils::getStringById(key);
        fuzzsupport::require(text != nullptr, "never null");
        (void)std::strlen(text);
    }
    // A key the input cannot name (neither spelt out nor through a character reference) is
    // absent from the table.
    static constexpr char kAbsent[] = "no such key, surely";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find("surely") == std::string::npos && bytes.find('&') == std::string::npos) {
        fuzzsupport::require(*StringUtils::getStringById(kAbsent) == '\0', "absent: \"\"");
    }
    for (int code = -2; code < 40; ++code) StringUtils::getReturnString(code);
    StringUtils::purgeStringUtils();
    return 0;
}
