/*
 * Collects polygons in a list and measures their common bounds; drawSolidRect() goes through
 * drawPolygon(), so all shapes pass one check.
 */
#include "platform/engine/DrawNode.h"

#include <algorithm>

namespace engine {

void DrawNode::drawPolygon(const Vec2* points, size_t count, Color4B fill, float borderWidth,
                           Color4B border) {
    // Dropping shapes with fewer than three points also lets getDrawnBounds() read the first point
    // of the first polygon unchecked.
    if (!points || count < 3) return;
    polygons_.push_back(
        Polygon{std::vector<Vec2>(points, points + count), fill, borderWidth, border});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B fill) {
    // The corners go around the edge, so any two opposite corners will do.
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                       Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, fill, 0, fill);
}

Rect DrawNode::getDrawnBounds() const {
    if (polygons_.empty()) return Rect();
    // Starting from a real point keeps (0, 0) out of the bounds. Border widths are not counted.
    Vec2 low = polygons_.front().points.front();
    Vec2 high = low;
    for (const Polygon& polygon : polygons_) {
        for (Vec2 p : polygon.points) {
            low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
            high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
        }
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

}  // namespace engine
