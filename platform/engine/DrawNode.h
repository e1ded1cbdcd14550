#pragma once

#include <vector>

#include "platform/engine/Node.h"

namespace engine {

// A node that draws filled polygons (the stencils of clipping nodes, simple shapes). The
// polygons are kept, in the node's coordinates, for the renderer to draw.
//
// Main thread only.
class DrawNode : public Node {
public:
    struct Polygon {
        std::vector<Vec2> points;
        Color4B fill;
        float borderWidth = 0;
        Color4B border;
    };

    static DrawNode* create() { return createDefault<DrawNode>(); }

    void drawPolygon(const Vec2* points, size_t count, Color4B fill, float borderWidth,
                     Color4B border);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B fill);
    void clear() { polygons_.clear(); }

    const std::vector<Polygon>& getPolygons() const { return polygons_; }
    // The smallest rectangle holding every polygon, in the node's coordinates (empty when
    // nothing is drawn).
    Rect getDrawnBounds() const;

private:
    std::vector<Polygon> polygons_;
};

}  // namespace engine
