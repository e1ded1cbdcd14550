#pragma once

#include "platform/engine/Layer.h"

// The stretched panel background of the player-information screen ("base_bg3.png").
//
// Main thread only.
class RectBG : public engine::Layer {
public:
    static RectBG* Create(engine::Size size);
};
