#pragma once

#include "platform/engine/Layer.h"

// The stretched inner box of the salary dialog ("all_box.png").
//
// Main thread only.
class InRectBG : public engine::Layer {
public:
    static InRectBG* Create(engine::Size size);
};
