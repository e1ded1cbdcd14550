#pragma once

#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Ref.h"

namespace engine {

// A node that shows one named picture frame at a time (sprites are).
class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    virtual void setDisplayFrameName(const std::string& name) = 0;
    virtual std::string getDisplayFrameName() const = 0;
};

// Frames shown in turn, each for the same time, a number of loops long.
//
// Main thread only.
class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> frames, float delayPerUnit,
                             unsigned loops = 1);

    const std::vector<std::string>& getFrames() const { return frames_; }
    void addFrame(const std::string& name) { frames_.push_back(name); }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the node shows its frame from before the animation once the animation ends.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    float getDuration() const { return delay_ * frames_.size() * loops_; }

private:
    Animation(std::vector<std::string> frames, float delay, unsigned loops)
        : frames_(std::move(frames)), delay_(delay), loops_(loops) {}

    std::vector<std::string> frames_;
    float delay_;
    unsigned loops_;
    bool restore_ = false;
};

// Plays an animation on a node that displays frames; on other nodes it only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Animate(Animation* animation);

    Animation* animation_;
    FrameDisplay* display_ = nullptr;
    std::string original_;
    size_t shown_ = 0;  // frames shown so far in the animation's run + 1
};

}  // namespace engine
