/*
 * Scrolls a container node inside a fixed view by changing the container's position. A touch is
 * claimed in touchBegan(), drags in touchMoved() and is let go in endTouch(), which brings an
 * offset beyond the range back. Animated moves are a scheduled step under a single key, so a
 * direct move or a new touch stops them by unscheduling that key. Direct moves, animation steps
 * and drags each finish in onScroll(), which tells the delegate.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kAnimationKey = "ScrollView::animation";
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    return finishCreate(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200));
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // The base is named explicitly because this class's own setContentSize() resizes the container
    // instead.
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container->ignoreAnchorPointForPosition(false);
    // With the anchor at the bottom-left corner, the container's position is the content offset
    // itself.
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(0, 0);
    addChild(container);
}

Size ScrollView::getContentSize() const {
    return container_->getContentSize();
}

void ScrollView::setContentSize(Size size) {
    if (!container_) return;  // the layer's own initialisation, before the container exists
    container_->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    Size content = getContentSize();
    // A view 200 wide over content 500 wide at scale 1 gives -300; content 100 wide gives 0 and
    // cannot scroll within range. Capping at 0 also keeps low <= high, which std::clamp requires.
    return Vec2(std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
                std::min(0.0f, viewSize_.height - content.height * container_->getScaleY()));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

Vec2 ScrollView::clamp(Vec2 offset) const {
    Vec2 low = minContainerOffset();
    Vec2 high = maxContainerOffset();
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A running animation would otherwise overwrite this position at its next step.
    unschedule(kAnimationKey);
    if (!bounceable_) offset = clamp(offset);
    container_->setPosition(offset);
    onScroll();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // Handling zero here also keeps animationStep() from dividing by a zero length.
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationTime_ = 0;
    animationLength_ = seconds;
    schedule(kAnimationKey, [this](float dt) { animationStep(dt); });
}

void ScrollView::animationStep(float dt) {
    animationTime_ += dt;
    // Linear motion, capped at the end: going from 0 to -300 in 0.15 s, a first step of 0.05 s
    // gives t = 1/3 and an offset of -100.
    float t = std::min(1.0f, animationTime_ / animationLength_);
    container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * t);
    // Unscheduled before the delegate hears of it, so an animation the delegate starts from there
    // is not cancelled.
    if (t >= 1) unschedule(kAnimationKey);
    onScroll();
}

void ScrollView::onScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 now = getContentOffset();
    Vec2 inside = clamp(now);
    // Nothing moves and the delegate is not called when the offset is already in range.
    if (inside != now) setContentOffset(inside, animated);
}

Rect ScrollView::getClipRect() const {
    return nodeToWorldTransform().apply(Rect(Vec2(), viewSize_));
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    Rect box = node->nodeToWorldTransform().apply(Rect(Vec2(), node->getContentSize()));
    return getClipRect().intersectsRect(box);
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (!isVisible() || touchId_ >= 0) return false;
    // A view under a hidden ancestor is not on screen, so it must not claim touches.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    if (!getClipRect().containsPoint(touch.getLocation())) return false;
    touchId_ = touch.getId();
    unschedule(kAnimationKey);
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (touch.getId() != touchId_ || !dragging_) return;
    // Both points are converted into the view's space, so the drag follows the finger even when
    // the view is scaled or rotated.
    Vec2 start = convertToNodeSpace(touch.getPreviousLocation());
    Vec2 now = convertToNodeSpace(touch.getLocation());
    Vec2 delta = now - start;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::None) delta = Vec2();
    // Movement purely along a locked axis neither counts as a drag nor notifies the delegate.
    if (delta == Vec2()) return;
    touchMoved_ = true;
    Vec2 offset = getContentOffset() + delta;
    container_->setPosition(bounceable_ ? offset : clamp(offset));
    onScroll();
}

void ScrollView::touchEnded(const Touch& touch) {
    endTouch(touch, true);
}

void ScrollView::touchCancelled(const Touch& touch) {
    endTouch(touch, false);
}

void ScrollView::endTouch(const Touch& touch, bool animated) {
    if (touch.getId() != touchId_) return;
    // The touch state is cleared first, so a delegate called during the move back sees the drag as
    // over. A lifted touch returns with animation, a cancelled one at once.
    touchId_ = -1;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(animated);
}

}  // namespace engine
