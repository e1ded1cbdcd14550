#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/TouchDispatcher.h"

namespace enginetest {

// Injects touches the way the host's screen does.
struct Fingers {
    static void tap(engine::Vec2 at, int id = 1) {
        engine::TouchDispatcher::shared().touchBegan(id, at);
        engine::TouchDispatcher::shared().touchEnded(id, at);
    }
    // Down at `from`, moves in `steps` equal steps to `to`, lifts there.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4, int id = 1) {
        engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
        touches.touchBegan(id, from);
        for (int i = 1; i <= steps; ++i)
            touches.touchMoved(id, from + (to - from) * (float(i) / steps));
        touches.touchEnded(id, to);
    }
};

}  // namespace enginetest
