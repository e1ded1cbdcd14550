#pragma once

#include "platform/engine/Geometry.h"

namespace engine {

// One finger on the screen, in design points (origin bottom left, y up). A value.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), now_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return now_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return now_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = now_;
        now_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 now_;
};

// A receiver of targeted touches. A handler sees each finger on its own: `touchBegan` decides
// whether it claims the touch, and only a claimed touch brings its moves and its end (or
// cancellation) to the handler.
//
// Called on the main thread only.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
};

}  // namespace engine
