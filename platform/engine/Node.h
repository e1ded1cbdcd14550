#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Action;

// A node of the scene tree: children ordered by z-order (ties in the order they were added or
// last reordered), found by integer tag, and the geometry that layouts and hit tests read.
//
// A node is "running" while it is part of the running scene: `onEnter` runs when it joins the
// stage, `onExit` when it leaves; its schedules and actions run only while it is running (they
// may be set up before, and wait). Removing a child with clean-up also stops its actions and
// schedules (and those of its children); without clean-up they wait until it joins the stage
// again. A running action keeps its node alive, so a node that is removed for good should be
// removed with clean-up (the default).
//
// Geometry: the position is where the anchor point lies in the parent (the bottom-left corner
// when the anchor is ignored for positioning); scale and rotation (degrees, clockwise) turn
// about the anchor. Flip, opacity and colour are kept for drawing and do not change children.
//
// Main thread only.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = Scheduler::kRepeatForever;

    Node() = default;
    static Node* create() { return createDefault<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---------------------------------------------------------------------------
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Moves the child to the end of its new z-order's group.
    void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- geometry -----------------------------------------------------------------------
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPointInPoints() const;
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    float getScale() const { return scaleX_; }  // the x scale when the two differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX, scaleY_ = scaleY; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The same, measured from the anchor point rather than the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;

    // --- stage --------------------------------------------------------------------------
    // Overrides call the base first (onEnter) or last (onExit).
    virtual void onEnter();
    virtual void onExit();
    // Stops the node's actions and schedules, and those of its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ------------------------------------------------------------------------
    Action* runAction(Action* action);
    // Stops the action when it runs on this node (harmless when it has finished already).
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- schedules (see Scheduler for the timing rules) ---------------------------------
    // A timer runs first after `delay` (or `interval` without one), then every `interval`
    // seconds, 1 + `repeat` times in all. A selector is a member function taking the dt:
    //     schedule(&Toast::remove, 0, 0, 3.0f);   scheduleOnce(&Toast::remove, 3.0f);
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float) {}

    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(
            selectorKey(method), [self, method](float dt) { (self->*method)(dt); }, interval,
            repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(selectorKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(selectorKey(method));
    }
    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
        schedule(key, std::move(callback), 0, 0, delay);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer of the node and its update.
    void unscheduleAllSelectors();

    // Holds or lets go the node's schedules and actions (the stage does this on enter and exit).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    template <class F>
    void forEachChildSafely(F&& f);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    bool visible_ = true;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    void* userData_ = nullptr;
};

}  // namespace engine
