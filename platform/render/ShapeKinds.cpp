// The kinds that draw shapes: colour layers, draw nodes, and the clip of clipping nodes.
#include <cairo.h>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/LayerColor.h"
#include "platform/render/NodeKinds.h"
#include "platform/render/Painter.h"

namespace render {

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};

void polygonPath(cairo_t* cr, const std::vector<engine::Vec2>& points) {
    cairo_new_path(cr);
    // With no current point after cairo_new_path, the first cairo_line_to acts as a move.
    for (const engine::Vec2& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void setColour(const Painter& painter, engine::Color4B colour) {
    engine::Color3B tint = painter.tint();
    cairo_set_source_rgba(painter.context(), colour.r / 255.0 * tint.r / 255.0,
                          colour.g / 255.0 * tint.g / 255.0, colour.b / 255.0 * tint.b / 255.0,
                          colour.a / 255.0 * painter.alpha());
}

}  // namespace

// The layer's colour and opacity are the node's own.
void drawLayerColor(const engine::LayerColor& layer, Painter& painter) {
    painter.fillRect(engine::Rect(engine::Vec2(), layer.getContentSize()), kWhite);
}

void drawDrawNode(const engine::DrawNode& node, Painter& painter) {
    cairo_t* cr = painter.context();
    for (const engine::DrawNode::Polygon& polygon : node.getPolygons()) {
        if (polygon.points.size() < 3) continue;
        polygonPath(cr, polygon.points);
        setColour(painter, polygon.fill);
        // The path is kept because the border strokes the same outline.
        cairo_fill_preserve(cr);
        if (polygon.borderWidth > 0) {
            setColour(painter, polygon.border);
            // For a borderWidth of 3 the line is 6 wide, 3 on each side of the edge, and its inner
            // half covers the fill.
            cairo_set_line_width(cr, polygon.borderWidth * 2);  // the border straddles the edge
            cairo_stroke(cr);
        }
        // Without a border the filled path is still there, and cairo_restore doesn't drop it, so
        // it would join the next clip rectangle.
        cairo_new_path(cr);
    }
}

// The stencil's rectangle, or, inverted, everything but it.
void clipToStencil(const engine::ClippingNode& node, cairo_t* cr) {
    engine::Rect clip = node.getClipRect();
    if (node.isInverted()) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        // With extents 0 to 100 and a stencil 20 to 40 on both axes, (30, 30) lies in both
        // rectangles and is cut out, while (60, 60) lies in one and stays. Stencil parts beyond
        // the extents add nothing, as cairo_clip only narrows the clip.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_rectangle(cr, clip.minX(), clip.minY(), clip.size.width, clip.size.height);
    cairo_clip(cr);
    // Later polygon fills use the context's rule, so cairo's default is put back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace render
