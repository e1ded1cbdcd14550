/*
 * Holds a stencil node apart from the children and works out which points it lets show. Since the
 * stencil isn't added as a child, setStencil(), onEnter() and onExit() pass the running state on
 * to it themselves.
 */
#include "platform/engine/ClippingNode.h"

#include "platform/engine/DrawNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createDefault<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, in case letting go of the old one would also
    // free the new one.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

Rect ClippingNode::getClipRect() const {
    if (!stencil_) return Rect();
    auto* drawn = dynamic_cast<DrawNode*>(stencil_);
    Rect local = drawn && !drawn->getPolygons().empty() ? drawn->getDrawnBounds()
                                                        : Rect(Vec2(), stencil_->getContentSize());
    return stencil_->nodeToParentTransform().apply(local);
}

bool ClippingNode::isPointShown(Vec2 local) const {
    // Without a stencil no point is inside, so nothing shows, or everything does when inverted.
    bool inside = stencil_ && getClipRect().containsPoint(local);
    return inside != inverted_;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

}  // namespace engine
