#pragma once

#include "platform/engine/Ref.h"

namespace engine {

class Node;

// An action changes its node over time. Node::runAction starts it and the action manager steps
// it once a frame until it is done; composite actions (sequence, spawn, repeat, ease) drive the
// actions they hold through `update`. An action object runs on one node at a time.
//
// Main thread only.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Begins (or begins again) on the node.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends early or after the last step; the action lets go of its node.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a length in seconds. `update(t)` shows the state at the fraction t of the
// length (0 at the start, 1 at the end; eases may go a little beyond). Composite actions call
// `update(1)` exactly once on each part they finish, so call-backs never run twice.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}

private:
    float duration_;
};

// An action spread over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

}  // namespace engine
