// Feeds arbitrary texts as the launcher's and the inside launch's accounts: only the Base64
// of one 32-byte block is deciphered, and what comes out ends within its 32 bytes.
#include "Classes/hall/core/UserData.h"
#include "Classes/hall/scenes/LaunchAccount.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        platform::setLogSink([](const char*) {});
        return Settings::shared().loadFile(QUIB_SOURCE_DIR "/tests/settings.json");
    }();
    if (!ready) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (launchaccount::Decipher decrypt : {&UserData::decryptInfoFromVmo, &UserData::decryptName}) {
        std::string out;
        if (launchaccount::decipher(text, decrypt, out) && out.size() > launchaccount::kBlock) {
            __builtin_trap();
        }
    }
    return 0;
}
