/*
 * Derives each point from rect(), which reads the director anew on every call, so results follow a
 * changed view and should not be kept across one.
 */
#include "platform/engine/VisibleRect.h"

#include "platform/engine/Director.h"

namespace engine {

Rect VisibleRect::rect() {
    // With origin (0, 60) and size 640 x 840, leftTop is (0, 900) and center is (320, 480).
    const Director& director = Director::shared();
    return Rect(director.getVisibleOrigin(), director.getVisibleSize());
}

Vec2 VisibleRect::center() {
    return Vec2(rect().midX(), rect().midY());
}
Vec2 VisibleRect::left() {
    return Vec2(rect().minX(), rect().midY());
}
Vec2 VisibleRect::right() {
    return Vec2(rect().maxX(), rect().midY());
}
Vec2 VisibleRect::top() {
    return Vec2(rect().midX(), rect().maxY());
}
Vec2 VisibleRect::bottom() {
    return Vec2(rect().midX(), rect().minY());
}
Vec2 VisibleRect::leftTop() {
    return Vec2(rect().minX(), rect().maxY());
}
Vec2 VisibleRect::rightTop() {
    return Vec2(rect().maxX(), rect().maxY());
}
Vec2 VisibleRect::leftBottom() {
    return Vec2(rect().minX(), rect().minY());
}
Vec2 VisibleRect::rightBottom() {
    return Vec2(rect().maxX(), rect().minY());
}

}  // namespace engine
