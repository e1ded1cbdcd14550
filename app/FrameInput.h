#pragma once

#include "platform/engine/Geometry.h"

namespace app {

// The screen's input, in frame pixels (origin top left, y down), turned into the engine's:
// the mouse's left button is one finger, moves count while it is held; the back key goes to
// the back-key handlers. A position is mapped through the director's fill-and-crop.
//
// Main thread only.
class FrameInput {
public:
    static engine::Vec2 toDesign(float pixelX, float pixelY);

    void pointerDown(float pixelX, float pixelY);
    void pointerMoved(float pixelX, float pixelY);
    void pointerUp(float pixelX, float pixelY);
    // The finger is lost (the window went to the background): its touch is cancelled.
    void cancel();
    void backKey();

private:
    static constexpr int kPointerId = 0;
    bool down_ = false;
};

}  // namespace app
