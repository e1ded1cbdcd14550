/*
 * Declares timed actions that each drive one node property, split into a start step and an update
 * step. Moves, scales and turns come as a "to" class and a "by" class derived from it; the "by"
 * class overrides only startWithTarget and inherits update. The protected fields of the base
 * therefore carry what the start step prepares to the update step, and startWithTarget must run
 * before update.
 */
#pragma once

#include <cstdint>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

// The actions that change one property of a node over their duration. The "to" kinds go from
// the value the node has when they start; the "by" kinds add to it.
//
// Main thread only.

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    // Protected so that MoveBy can set both; the end below stays out of its reach.
    Vec2 start_;
    Vec2 delta_;

private:
    Vec2 end_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

private:
    // The base gets a zero vector as a filler, because the place where a relative move ends is not
    // known until the action starts.
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, Vec2()), by_(delta) {}
    Vec2 by_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float x, float y) : ActionInterval(duration), endX_(x), endY_(y) {}
    float startX_ = 1, startY_ = 1;
    // Protected, unlike the end of MoveTo, so that ScaleBy can set the ends when it starts.
    float endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    // The amounts are kept apart from the inherited ends, so they survive if a start overwrites
    // those ends.
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y), byX_(x), byY_(y) {}
    float byX_, byY_;
};

// Turns the shorter way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float start_ = 0;
    // A signed turn: going the shorter way from 350 to 10 is 20, not -340.
    float delta_ = 0;

private:
    float end_;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, 0), by_(degrees) {}
    float by_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    // Both opacities are unsigned bytes, but their difference can be negative (255 to 0 is -255),
    // so it needs a wider signed type.
    uint8_t end_;
    uint8_t start_ = 255;
};

// From fully transparent to opaque.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
};

// From opaque to fully transparent.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    // A delay leaves the node untouched; only its duration counts.
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

}  // namespace engine
