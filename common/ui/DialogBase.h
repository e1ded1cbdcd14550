#pragma once

#include "platform/engine/LayerColor.h"

// The base of modal dialogs: a full-screen colour layer that, while on stage, takes every
// touch at its touch priority (-10000 unless a subclass says otherwise) and swallows it, so
// that nothing of the scene below answers. Its own controls must use a lower priority number.
//
// Main thread only.
class DialogBase : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -10000;

    ~DialogBase() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    int getTouchPriority() const override { return kTouchPriority; }
    bool initWithColor(engine::Color4B color) override;
};
