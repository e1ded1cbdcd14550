#pragma once

#include "platform/engine/Geometry.h"

namespace engine {

// Points of the visible area (the part of the design that the screen shows), for placing
// nodes relative to its centre, edges and corners. Edge points lie at the middle of the edge.
//
// Main thread only (reads the director).
class VisibleRect {
public:
    static Rect rect();
    static Vec2 center();
    static Vec2 left();
    static Vec2 right();
    static Vec2 top();
    static Vec2 bottom();
    static Vec2 leftTop();
    static Vec2 rightTop();
    static Vec2 leftBottom();
    static Vec2 rightBottom();
};

}  // namespace engine
