#pragma once

#include "platform/engine/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window of the view size onto a larger container. The content offset is the container's
// position in the view: (0, 0) shows the container's bottom-left corner at the view's; the
// offset runs from the minimum (view size - container size) to (0, 0) on each axis the view
// scrolls.
//
// Touches: a touch that begins inside the view (in its own coordinates) is claimed; moving it
// drags the container along the scroll direction (past the ends only when bounceable); on
// lifting, an offset past the ends moves back into range. Every change of the offset tells the
// delegate (scrollViewDidScroll). Only one touch at a time. The clip rectangle, in world
// coordinates, is the view's box.
//
// Note that getContentSize/setContentSize name the container's size, as with the engine's
// other scrolling views; the view's own box is the view size.
//
// Main thread only.
class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };
    static constexpr float kBounceDuration = 0.15f;

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(Size viewSize, Node* container = nullptr);

    Size getViewSize() const { return viewSize_; }
    void setViewSize(Size size);
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    Size getContentSize() const;
    void setContentSize(Size size) override;
    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    Vec2 getContentOffset() const;
    // Moves the container at once, or animated over kBounceDuration.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // The view's box in world coordinates.
    Rect getClipRect() const;
    bool isNodeVisible(Node* node) const;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    // Every change of the offset comes through here; overrides call the base.
    virtual void onScroll();
    void relocateContainer(bool animated);

private:
    void animationStep(float dt);
    void endTouch(const Touch& touch, bool animated);
    Vec2 clamp(Vec2 offset) const;

    Node* container_ = nullptr;  // a child
    ScrollViewDelegate* delegate_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationTime_ = 0;
    float animationLength_ = 0;
    int touchId_ = -1;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
};

}  // namespace engine
