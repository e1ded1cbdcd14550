// Feeds arbitrary bytes to the readers of the relief-money answers and of the present's
// answer, then decides with the extreme deposits: the state must be one the dialog shows.
#include "Classes/hall/scenes/HallWebUrls.h"
#include "Classes/hall/scenes/WelfareState.h"
#include "fuzz/FuzzSupport.h"

#include <climits>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::silenceTheLog(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    welfare::Welfare state;
    int status = 0;
    welfare::readPresentCount(state, text);
    welfare::readConfig(state, text, status);
    welfare::readApply(text, status);
    (void)hallweb::presentFailed(text);
    for (int deposit : {INT_MIN, -1, 0, INT_MAX}) {
        for (bool pressed : {false, true}) {
            welfare::Welfare decided = state;
            decided.state = pressed ? welfare::kChecking : welfare::kRefusedToday;
            welfare::decide(decided, deposit, deposit);
            if (decided.state < welfare::kEligible || decided.state > welfare::kRefusedToday) {
                __builtin_trap();
            }
            if (decided.receivable) __builtin_trap();
        }
    }
    return 0;
}
