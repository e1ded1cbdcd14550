/*
 * Draws a node tree onto a canvas, depth first, with a cairo matrix that maps the current node's
 * points to pixels. The entry points that take a scale build a root map, flipped because canvas
 * rows run down, and pass it to the renderNode that does the work. That one walks the tree twice
 * with one Painter, surveying first. Each visit's transform and clip last until its closing
 * cairo_restore, so children inherit them and siblings don't.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/RenderTexture.h"
#include "platform/render/Canvas.h"
#include "platform/render/NodeKinds.h"
#include "platform/render/Occlusion.h"
#include "platform/render/Painter.h"

namespace render {

namespace {

cairo_matrix_t toCairo(const engine::AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// A node scaled to nothing (or to no number) draws nothing, and cairo cannot invert its map.
bool isDrawable(const engine::AffineTransform& t) {
    // An infinite or NaN factor makes the determinant non-finite too, so only the translation
    // needs its own test.
    double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(t.tx) &&
           std::isfinite(t.ty);
}

void visit(const engine::Node& node, Painter& painter) {
    if (!node.isVisible()) return;
    engine::AffineTransform local = node.nodeToParentTransform();
    if (!isDrawable(local)) return;
    cairo_t* cr = painter.context();
    cairo_save(cr);
    cairo_matrix_t m = toCairo(local);
    cairo_transform(cr, &m);
    clipChildren(node, cr);
    const auto& children = node.getChildren();
    size_t i = 0;
    // The index carries on into the second loop, so the children must be sorted by z-order: a
    // negative one after the first non-negative would be drawn above the node.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(*children[i], painter);
    // Set after the lower children, because their visits put their own look on the painter.
    painter.setNodeLook(node.getOpacity(), node.getColor());
    if (node.getOpacity() > 0) {
        painter.beginContent();
        drawContent(node, painter);
    }
    for (; i < children.size(); ++i) visit(*children[i], painter);
    cairo_restore(cr);
}

}  // namespace

void Renderer::renderScene(const engine::Node& scene, Canvas& canvas) {
    const engine::Director& director = engine::Director::shared();
    float scale = director.getFrameScale();
    engine::Vec2 origin = director.getVisibleOrigin();
    canvas.clear({0, 0, 0, 255});
    engine::AffineTransform designToPixels;
    designToPixels.a = scale;
    designToPixels.d = -scale;
    designToPixels.tx = -origin.x * scale;
    // With scale 2, origin y 10 and a canvas 640 high, design y 10 lands at -20 + 660 = 640, the
    // bottom edge.
    designToPixels.ty = canvas.height() + origin.y * scale;
    renderNode(scene, canvas, designToPixels);
}

void Renderer::renderNode(const engine::Node& node, Canvas& canvas, float pixelsPerPoint) {
    engine::AffineTransform pointsToPixels;
    pointsToPixels.a = pixelsPerPoint;
    pointsToPixels.d = -pixelsPerPoint;
    pointsToPixels.ty = static_cast<float>(canvas.height());
    renderNode(node, canvas, pointsToPixels);
}

void Renderer::renderNode(const engine::Node& node, Canvas& canvas,
                          const engine::AffineTransform& parentToPixels) {
    if (!canvas.isValid() || !isDrawable(parentToPixels)) return;
    cairo_t* cr = cairo_create(canvas.surface());
    cairo_matrix_t m = toCairo(parentToPixels);
    cairo_set_matrix(cr, &m);
    // Surveyed first, so that each picture knows what later ones cover of it.
    Occlusion occlusion;
    Painter painter(cr, &occlusion);
    painter.setSurveying(true);
    visit(node, painter);
    painter.setSurveying(false);
    visit(node, painter);
    cairo_destroy(cr);
    cairo_surface_flush(canvas.surface());
}

void Renderer::install() {
    engine::RenderTexture::setPainter(
        [](engine::Node* node, std::vector<uint8_t>& rgba, unsigned width, unsigned height) {
            Canvas canvas(static_cast<int>(width), static_cast<int>(height));
            // The node goes over the texture's present pixels; without a node, or if they don't
            // load, rgba stays unchanged.
            if (!node || !canvas.loadRgba(rgba)) return;
            renderNode(*node, canvas);
            rgba = canvas.rgbaBytes();
        });
}

}  // namespace render
