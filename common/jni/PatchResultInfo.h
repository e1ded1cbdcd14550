#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"

// The object of the notification "HallUtils_Patch": the outcome of applying an update patch.
class PatchResultInfo : public engine::Ref {
public:
    static constexpr int kPathSize = 260;

    // Autoreleased; the path is cut to 259 characters.
    static PatchResultInfo* create(int32_t result, const char* path);

    int32_t result = 0;         // 0: the patch was applied
    char path[kPathSize] = {};  // the new package, NUL-terminated

private:
    PatchResultInfo() = default;
};
