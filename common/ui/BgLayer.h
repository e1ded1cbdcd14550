#pragma once

#include "platform/engine/Layer.h"

// The table's full-screen background: the block picture "bg_block.png" tiled over the window,
// and the light "bg_light.png" stretched over it.
//
// Main thread only.
class BgLayer : public engine::Layer {
public:
    static BgLayer* create() { return engine::createDefault<BgLayer>(); }
    bool init() override;
};
