#pragma once

#include "platform/engine/ControlButton.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

// A full-screen popup that keeps the touches falling on its background area and hides itself
// when the user touches anywhere else (the touch then goes on to what lies below). Buttons
// added to it answer before it.
//
// Main thread only.
class CUnTouchedLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -130;

    static CUnTouchedLayer* create() { return engine::createDefault<CUnTouchedLayer>(); }
    bool init() override;

    virtual void setBackground(engine::Sprite* sprite);
    virtual void setBackground(engine::Scale9Sprite* sprite);
    // Adds the button, moving it one step ahead of the layer when it is not ahead already.
    virtual void addChild(engine::ControlButton* button);
    using engine::Layer::addChild;

    engine::Rect getBackgroundRect() const { return background_; }

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    engine::Rect background_;
};
