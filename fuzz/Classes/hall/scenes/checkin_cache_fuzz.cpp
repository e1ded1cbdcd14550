// Feeds arbitrary bytes to the check-in cache as a file in the writable folder (another
// application or a damaged disk may have written it): opening it and rewriting it after a
// claim must keep the record's page inside its rewards.
#include "Classes/hall/scenes/CheckIn.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzsupport::silenceTheLog();
        engine::FileUtils::shared().setWritablePath(fuzzsupport::scratchFolder());
        ::mkdir((fuzzsupport::scratchFolder() + CheckIn::kFolder).c_str(), 0700);
        return true;
    }();
    (void)ready;
    fuzzsupport::writeFile(fuzzsupport::scratchFolder() + CheckIn::recordPath(), data, size);
    CheckIn record;
    record.parseGetCheckInData(record.GetCurrentCheckInInfo());
    record.OnAddCheckInSucceeded();
    record.parseGetCheckInData(record.GetCurrentCheckInInfo());
    const CheckInPage page = checkInPage(record);
    if (page.first + page.count > static_cast<int>(record.rewards.size())) __builtin_trap();
    return 0;
}
