/*
 * Keeps the scene tree and passes stage changes down it. A parent holds one reference to each
 * child, from addChild() until it detaches the child or is destroyed, while the child points back
 * without one. Entering or leaving the stage sets the running flag, resumes or pauses the node's
 * timers and actions in the shared managers, and then walks the children. Such walks use a
 * retained snapshot, since hooks may change the tree. World geometry is worked out on each call by
 * climbing the parents.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"

namespace engine {

Node::~Node() {
    ActionManager::shared().removeAllActions(this);
    // The timer call-backs hold a bare pointer to the node, so none may outlive it.
    Scheduler::shared().unscheduleAll(this);
    for (Node* child : children_) {
        // A child that is also held elsewhere outlives its parent and must not keep a dangling
        // pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree -------------------------------------------------------------------------------

template <class F>
void Node::forEachChildSafely(F&& f) {
    if (children_.empty()) return;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // An earlier call may have removed or moved this child. One added meanwhile is not in the
        // snapshot and is not visited.
        if (child->parent_ == this) f(child);
    }
    for (Node* child : snapshot) child->release();
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        platform::log("Node::addChild() a null child: nothing added");
        return;
    }
    if (child->parent_) {
        platform::log("Node::addChild() the child already has a parent: remove it first");
        return;
    }
    // Starts at this node, so adding a node to itself is refused too. A cycle would make the walks
    // up the parents endless.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            platform::log("Node::addChild() a node cannot be its own descendant: nothing added");
            return;
        }
    }
    child->retain();
    if (tag != kInvalidTag) child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Comes last, so that the hook finds the child linked, tagged and in order.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // Lands behind children of equal order: with orders 0, 0, 1 a new 0 goes to index 2. The
    // search needs children_ sorted, which is why setZOrder() goes through the parent.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Runs while the child is still linked, so its onExit() can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The hooks above may have removed it already.
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) return;
    children_.erase(at);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    forEachChildSafely([this, cleanup](Node* child) { detachChild(child, cleanup); });
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Neither retains nor releases: the parent's one reference carries over to the new place.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// --- geometry ---------------------------------------------------------------------------

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

// Maps the anchor point onto the position. With size 100 x 50, anchor (0.5, 0.5), scale 2,
// position (200, 100) and no rotation, the anchor point is (50, 25), so tx = 200 - 2 * 50 = 100
// and ty = 100 - 2 * 25 = 50.
AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = ignoreAnchor_ ? position_ + anchor : position_;
    double radians = rotation_ * M_PI / 180.0;
    float cosine = static_cast<float>(std::cos(radians));
    float sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cosine * scaleX_;
    // The signs make positive angles clockwise with y upwards: at 90 degrees (1, 0) turns to (0,
    // -1).
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// --- stage ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk: a child that a hook adds now enters through addChild(), and the check
    // below keeps children already running from entering twice.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSafely([](Node* child) {
        if (!child->running_) child->onEnter();
    });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child that a hook adds during it does not enter.
    running_ = false;
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

void Node::pauseSchedulerAndActions() {
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        platform::log("Node::runAction() a null action: nothing runs");
        return nullptr;
    }
    // Off stage the action is added paused and waits for onEnter().
    ActionManager::shared().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    ActionManager::shared().removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    ActionManager::shared().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    ActionManager::shared().removeAllActions(this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::shared().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
    return ActionManager::shared().numberOfRunningActions(this);
}

// --- schedules --------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    Scheduler::shared().scheduleUpdate(
        this,
        [this](float dt) {
            RefGuard alive(this);
            update(dt);
        },
        priority);
    if (!running_) Scheduler::shared().pauseTarget(this);
}

void Node::unscheduleUpdate() {
    Scheduler::shared().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval,
                    unsigned repeat, float delay) {
    Scheduler::shared().schedule(
        this, key,
        [this, callback = std::move(callback)](float dt) {
            // The call-back may drop the last reference to the node, which the guard is there to
            // outlast.
            RefGuard alive(this);
            callback(dt);
        },
        interval, repeat, delay);
    // Off stage the new timer has to wait; onEnter() resumes it.
    if (!running_) Scheduler::shared().pauseTarget(this);
}

void Node::unschedule(const std::string& key) {
    Scheduler::shared().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::shared().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Scheduler::shared().unscheduleAll(this);
}

}  // namespace engine
