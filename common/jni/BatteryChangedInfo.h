#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"

// The object of the notification "HallUtils_Battery": the battery state as the Java side
// passes it.
class BatteryChangedInfo : public engine::Ref {
public:
    // Autoreleased.
    static BatteryChangedInfo* create(int32_t level, int32_t status) {
        auto* info = new BatteryChangedInfo();
        info->level = level;
        info->status = status;
        return engine::finishCreate(info, true);
    }

    int32_t level = 0;
    int32_t status = 0;

private:
    BatteryChangedInfo() = default;
};
