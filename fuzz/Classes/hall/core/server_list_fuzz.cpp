// Feeds arbitrary bytes to the server-list reader, as a stored list file would hold them:
// the reader must keep to whole records inside the file and hand out texts that end inside
// their fields.
#include "Classes/hall/core/ServerLists.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        platform::setLogSink([](const char*) {});
        return Settings::shared().loadFile(QUIB_SOURCE_DIR "/tests/settings.json");
    }();
    if (!ready) return 0;
    for (const _tagSERVER& server : ServerLists::decode(data, size)) {
        if (strnlen(server.szServerIP, sizeof server.szServerIP) == 0) __builtin_trap();
    }
    return 0;
}
