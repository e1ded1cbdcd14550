#pragma once

#include "platform/engine/Sprite.h"

// The timed notice: a white text on a dark strip that unfolds in the middle of a node, stays
// its display time and removes itself. At most one toast shows per parent node (the tag
// kTag). Durations: kLong (5 s), kShort (3 s), kUntilDismissed, or any other value in seconds.
//
// Main thread only.
class Toast : public engine::Sprite {
public:
    static constexpr int kLong = -1;
    static constexpr int kShort = -2;
    static constexpr int kUntilDismissed = -3;
    static constexpr int kTag = 0x7fffffff;
    static constexpr int kZOrder = 200;
    static constexpr float kStripHeight = 45;
    static constexpr float kMargin = 100;

    static Toast* create(const char* text, int duration);
    static Toast* create(int duration);
    bool init(const char* text, int duration);

    // Replaces the parent's toast by a new one, centred on the visible area or at a position.
    static void show(const char* text, int duration, engine::Node* parent);
    static void show(const char* text, int duration, engine::Node* parent, engine::Vec2 position);
    static void dismiss(engine::Node* parent);

    void show();
    void remove(float dt);
    int getDuration() const { return duration_; }
    void setDuration(int duration) { duration_ = duration; }
    // The seconds a duration shows (negative for a toast that stays).
    static float displayTime(int duration);

private:
    using engine::Sprite::init;

    int duration_ = kShort;
};
