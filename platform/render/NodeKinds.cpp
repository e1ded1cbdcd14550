/*
 * Dispatches a node to the drawing or clipping function for its runtime type by trying dynamic
 * casts; a node that matches no kind is left alone.
 */
#include "platform/render/NodeKinds.h"

#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/render/Painter.h"

namespace render {

namespace {

// Kind is deduced from the parameter of the function passed in; true means the node matched, even
// if nothing was painted.
template <class Kind>
bool drawAs(const engine::Node& node, Painter& painter, void (*draw)(const Kind&, Painter&)) {
    auto* kind = dynamic_cast<const Kind*>(&node);
    if (kind) draw(*kind, painter);
    return kind != nullptr;
}

}  // namespace

void drawContent(const engine::Node& node, Painter& painter) {
    // A survey looks only at sprites: the pictures that may cover what lies under them.
    if (painter.surveying()) {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) drawSprite(*sprite, painter);
        return;
    }
    // The chain stops at the first match, so one function at most draws the node. The casts accept
    // subclasses too: a kind derived from another listed here must stand before it.
    drawAs(node, painter, drawSprite) || drawAs(node, painter, drawLabel) ||
        drawAs(node, painter, drawScale9) || drawAs(node, painter, drawLayerColor) ||
        drawAs(node, painter, drawEditBox) || drawAs(node, painter, drawProgress) ||
        drawAs(node, painter, drawDrawNode) || drawAs(node, painter, drawRenderTexture);
}

// Nothing here saves or restores cr, since the clip has to outlast this call to reach the
// children.
void clipChildren(const engine::Node& node, cairo_t* cr) {
    if (auto* clipping = dynamic_cast<const engine::ClippingNode*>(&node)) {
        clipToStencil(*clipping, cr);
    }
}

}  // namespace render
