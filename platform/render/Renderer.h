#pragma once

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
}

namespace render {

class Canvas;

// Draws the engine's scene tree. Each visible node is drawn with its transform (position,
// anchor, scale, rotation), its children of negative z-order below it and the others above,
// in their z-order; a node's opacity, colour and flips change only what it draws itself. An
// invisible node hides its subtree; clipping nodes clip their children to their stencil's
// rectangle (or, inverted, to everything else).
//
// Drawing reads the tree and changes nothing in it: layouts and hit tests are the same with or
// without a renderer.
//
// Main thread only.
class Renderer {
public:
    // The scene as the frame shows it: the design resolution mapped onto the canvas with the
    // director's fill-and-crop scale and visible origin, over black.
    static void renderScene(const engine::Node& scene, Canvas& canvas);
    // A node and its children as the node's parent would place them, from the canvas's
    // bottom-left corner, `pixelsPerPoint` pixels a point, over what the canvas holds.
    static void renderNode(const engine::Node& node, Canvas& canvas, float pixelsPerPoint = 1);
    // The same with any map from the parent's points to the canvas's pixels (y down).
    static void renderNode(const engine::Node& node, Canvas& canvas,
                           const engine::AffineTransform& parentToPixels);
    // Makes the engine's render textures draw through this renderer, a pixel a point.
    static void install();
};

}  // namespace render
