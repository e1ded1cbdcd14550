#pragma once

#include "platform/engine/Layer.h"

namespace engine {

// A layer filled with one colour and opacity (the node's colour and opacity), full screen
// unless a size is given.
//
// Main thread only.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    bool init() override;
    virtual bool initWithColor(Color4B color);
    virtual bool initWithColor(Color4B color, float width, float height);

    Color4B getColor4B() const;
};

}  // namespace engine
