#pragma once

#include "platform/engine/Node.h"

namespace engine {

// A node whose children show only where its stencil covers (or, inverted, only where it does
// not). Stencils are rectangular: the clip rectangle is the stencil's drawn area (a DrawNode's
// polygons) or else its content box, in the clipping node's coordinates. The alpha threshold
// (1: every stencil pixel counts) is kept for the renderer.
//
// Main thread only.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    // The stencil's rectangle in this node's coordinates (empty without a stencil).
    Rect getClipRect() const;
    // Whether a point of this node's coordinates shows (the inverted rule applied).
    bool isPointShown(Vec2 local) const;

    void onEnter() override;
    void onExit() override;

private:
    Node* stencil_ = nullptr;  // one reference held
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
