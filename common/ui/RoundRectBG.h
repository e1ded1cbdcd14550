#pragma once

#include "platform/engine/Scale9Sprite.h"

// The rounded panel of the store, help and phone-credit screens ("all_dialog2.png" of the sheet
// "base_all.plist", which it loads), stretched to a size. Null when the frame is missing.
//
// Main thread only.
class RoundRectBG : public engine::Scale9Sprite {
public:
    static RoundRectBG* Create(engine::Size size);
};
