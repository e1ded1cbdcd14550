#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/engine/Action.h"

namespace engine {

// Actions made of actions. Each part is held (retained) by its composite. Parts run on the
// composite's node, and every part that a frame passes is finished in order within that frame:
// a sequence of call-backs separated by short delays calls them all, in order, even when one
// long frame covers several of them. Null parts (a failed create) are left out.
//
// Main thread only.

class CompositeAction : public ActionInterval {
public:
    ~CompositeAction() override;

protected:
    CompositeAction(float duration, std::vector<FiniteTimeAction*> parts);
    std::vector<FiniteTimeAction*> parts_;
};

// The parts one after the other.
class Sequence : public CompositeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(float duration, std::vector<FiniteTimeAction*> parts, std::vector<double> starts)
        : CompositeAction(duration, std::move(parts)), starts_(std::move(starts)) {}
    std::vector<double> starts_;
    size_t current_ = 0;
    bool started_ = false;  // the current part has started
};

// The parts at the same time; lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    using CompositeAction::CompositeAction;
    std::vector<bool> finished_;
};

// The part `times` times over.
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* part, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* part, unsigned times);
    unsigned times_;
    unsigned done_ = 0;
};

// The part again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* part);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* part);
    FiniteTimeAction* part_;
    double elapsed_ = 0;  // within the current round
};

}  // namespace engine
