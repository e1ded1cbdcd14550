#pragma once

#include "platform/engine/LayerColor.h"

// Tells the user how to get flowers (kind 1) or eggs (any other kind) when there are none
// to throw. Takes every touch and closes when one ends.
//
// Main thread only.
class CFlowerEggTipDialog : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -20000;

    static CFlowerEggTipDialog* create(int kind);
    virtual bool init(int kind);
    void setTouchPriority(int priority) override { LayerColor::setTouchPriority(priority); }

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

    // The string key of the text for the kind.
    static const char* textKey(int kind, bool moravi);

private:
    using engine::LayerColor::init;
};
