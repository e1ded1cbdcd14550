#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"

// The object of the notification "HallUtils_Wifi": the two values the Java side passes
// (their meaning is the Java side's).
class WifiChangedInfo : public engine::Ref {
public:
    // Autoreleased.
    static WifiChangedInfo* create(int32_t first, int32_t second) {
        auto* info = new WifiChangedInfo();
        info->first = first;
        info->second = second;
        return engine::finishCreate(info, true);
    }

    int32_t first = 0;
    int32_t second = 0;

private:
    WifiChangedInfo() = default;
};
