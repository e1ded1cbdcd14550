#pragma once

#include "platform/engine/Action.h"

namespace engine {

// Eases change the pace of the action they hold, not its length.
//
// Main thread only.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(FiniteTimeAction* inner);
    virtual float ease(float t) const = 0;

private:
    FiniteTimeAction* inner_;
};

// The eases that raise t to a power made from a rate.
class EaseWithRate : public ActionEase {
protected:
    EaseWithRate(FiniteTimeAction* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// Slow start: t to the power of the rate.
class EaseIn : public EaseWithRate {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    using EaseWithRate::EaseWithRate;
};

// Slow end: t to the power of 1 / rate.
class EaseOut : public EaseWithRate {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    using EaseWithRate::EaseWithRate;
};

// Runs a little past the end and comes back to it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
