#pragma once

#include "platform/engine/Layer.h"

// The stretched text-field background of the player-information screen ("player_text_bg.png").
//
// Main thread only.
class TextBG : public engine::Layer {
public:
    static TextBG* create(engine::Size size);
};
