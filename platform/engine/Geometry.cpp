/*
 * Composes, inverts and applies the affine maps whose formula stands at AffineTransform.
 */
#include "platform/engine/Geometry.h"

#include <algorithm>

namespace engine {

// The order matters: doubling after a shift by 3 gives tx = 2 * 3 = 6, while the shift after the
// doubling gives tx = 3.
AffineTransform AffineTransform::after(const AffineTransform& f) const {
    AffineTransform t;
    t.a = a * f.a + c * f.b;
    t.b = b * f.a + d * f.b;
    t.c = a * f.c + c * f.d;
    t.d = b * f.c + d * f.d;
    t.tx = a * f.tx + c * f.ty + tx;
    t.ty = b * f.tx + d * f.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the all-zero map returned instead sends every
    // point to the origin.
    if (det == 0) return AffineTransform{0, 0, 0, 0, 0, 0};
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

// All four corners are mapped because a turn can make any of them the extreme one: a 2 x 1
// rectangle turned by 90 degrees comes out 1 x 2.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                 apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
