#pragma once

typedef struct _cairo cairo_t;

namespace engine {
class ClippingNode;
class DrawNode;
class EditBox;
class Label;
class LayerColor;
class Node;
class ProgressTimer;
class RenderTexture;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace render {

class Painter;

// The drawing of each kind of node, chosen by its most derived known kind. A kind that draws
// nothing of its own (plain nodes, scenes, layers, batches, menus and their items, buttons)
// leaves it to its children.

// What the node draws of itself, in its own coordinates.
void drawContent(const engine::Node& node, Painter& painter);
// Narrows the drawing area of the node's children (clipping nodes); in the node's coordinates.
void clipChildren(const engine::Node& node, cairo_t* cr);

// The kinds, each in its node's coordinates.
void drawSprite(const engine::Sprite& sprite, Painter& painter);
void drawScale9(const engine::Scale9Sprite& sprite, Painter& painter);
void drawProgress(const engine::ProgressTimer& timer, Painter& painter);
void drawRenderTexture(const engine::RenderTexture& texture, Painter& painter);
void drawLayerColor(const engine::LayerColor& layer, Painter& painter);
void drawDrawNode(const engine::DrawNode& node, Painter& painter);
void drawLabel(const engine::Label& label, Painter& painter);
void drawEditBox(const engine::EditBox& box, Painter& painter);
void clipToStencil(const engine::ClippingNode& node, cairo_t* cr);

}  // namespace render
