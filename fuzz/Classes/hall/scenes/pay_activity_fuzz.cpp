// Feeds arbitrary bytes to the readers of the activity service's award check and
// announcement: a text read is never empty and never longer than its bound.
#include "Classes/hall/scenes/PayActivity.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::silenceTheLog(), true);
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);
    (void)payactivity::readHasAward(body);
    std::string text;
    if (payactivity::readAnnouncement(body, text)) {
        if (text.empty() || text.size() > payactivity::kAnnouncementMax) __builtin_trap();
    }
    return 0;
}
