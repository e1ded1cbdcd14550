#pragma once

#include "platform/engine/Layer.h"

// The decorative top bar of the hall screens, from the sheet "base_all.plist": the base strip
// in two halves, each clipped to its half of the screen, the bar in the middle, a corner at
// each end (the right one mirrored) and a line from each corner to the bar.
//
// Main thread only.
class CTopBar : public engine::Layer {
public:
    static constexpr unsigned kBatchCapacity = 29;

    static CTopBar* create() { return engine::createDefault<CTopBar>(); }
    bool init() override;
    // The height of "all_topbase.png", 0 while the frame is missing.
    static float GetTopBarHeight();

private:
    void addBaseHalf(bool left);
};
