// Feeds arbitrary bytes to the check-in record as the activity service's period and claim
// answers: the page of day cells must stay inside the rewards, today's reward must be one of
// them, and the rewrite after a claim must read back with status 3.
#include "Classes/hall/scenes/CheckIn.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::silenceTheLog(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckIn record;
    record.parseGetCheckInData(text);
    const CheckInPage page = checkInPage(record);
    const int rewards = static_cast<int>(record.rewards.size());
    if (page.count < 0 || page.count > 5 || page.first < 0 || page.first + page.count > rewards) {
        __builtin_trap();
    }
    if (record.currentRewardIndex >= rewards) __builtin_trap();
    record.parseAddCheckInData(text);
    std::string rewritten = CheckIn::ModifyCurrentRecord(text);
    if (rewritten != text) {
        CheckIn again;
        again.parseGetCheckInData(rewritten);
        // A key holding a zero byte may come back as another "Status" (the JSON reader's way).
        if (again.status != 3 && text.find('\0') == std::string::npos) __builtin_trap();
    }
    return 0;
}
