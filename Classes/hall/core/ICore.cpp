#include "Classes/hall/core/ICore.h"

ICore* ICore::sharedCore() {
    static ICore* core = new ICore();  // lives for the process
    return core;
}
