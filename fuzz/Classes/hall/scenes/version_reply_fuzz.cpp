// Feeds arbitrary bytes to the reader of the version service's answer: it must never read
// past the body, and the description it keeps is at most 511 bytes ending on a whole
// character.
#include "Classes/hall/scenes/VersionReply.h"
#include "platform/base/Log.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        platform::setLogSink([](const char*) {});
        return true;
    }();
    (void)quiet;
    VersionReply reply = VersionReply::parse(reinterpret_cast<const char*>(data), size);
    if (reply.description.size() > VersionReply::kDescriptionMax) __builtin_trap();
    if (reply.state != VersionReply::kUpdateAvailable &&
        (!reply.version.empty() || !reply.description.empty())) {
        __builtin_trap();
    }
    return 0;
}
