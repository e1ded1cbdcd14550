#pragma once

typedef struct _cairo cairo_t;

namespace engine {
class Node;
}

namespace render {

class Painter;

// The drawing of each kind of node, chosen by its most derived known kind. A kind that draws
// nothing of its own (plain nodes, scenes, layers, menus) leaves it to its children.

// What the node draws of itself, in its own coordinates.
void drawContent(const engine::Node& node, Painter& painter);
// Narrows the drawing area of the node's children (clipping nodes); in the node's coordinates.
void clipChildren(const engine::Node& node, cairo_t* cr);

}  // namespace render
