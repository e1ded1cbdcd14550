#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

class Scene;

enum class ResolutionPolicy {
    FillAndCrop,  // scale the design to cover the whole frame, cropping what overflows
};

// The director: the running scene and the scene stack, the design resolution and the visible
// area, and the main-loop step.
//
// One frame (`step`): scene changes asked for since the last frame take effect (the leaving
// scene exits, and is cleaned up unless it stays on the stack; the new one enters); then,
// unless paused, the schedules run (the network pumps and the HTTP client first, as updates of
// lower priority), then the actions step; finally the autorelease pool is drained. The host
// calls `step` with real time; tests step a virtual clock (see FrameDriver.h).
//
// Geometry: the window size is the design size; with fill-and-crop the design is scaled by
// the larger of frame/design on the two axes, and the visible rectangle is the part of the
// design that the frame shows, centred. The content scale is the ratio of the picture
// resources' pixels to points; the director only keeps it.
//
// Main thread only.
class Director {
public:
    static Director& shared();

    // --- screen -------------------------------------------------------------------------
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    float getFrameScale() const { return frameScale_; }  // design points to frame pixels
    // A point of the frame in pixels from its top left (as the screen reports touches), in
    // design points.
    Vec2 frameToDesign(Vec2 pixels) const;
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes -------------------------------------------------------------------------
    // The first scene enters at once; every later change waits for the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    // The scene on stage (a change asked for in this frame shows from the next).
    Scene* getRunningScene() const { return running_; }
    size_t getSceneCount() const { return stack_.size(); }
    // Ends at the next frame: the running scene exits and every scene is let go.
    void end();
    bool isEnded() const { return ended_; }

    // --- main loop ----------------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void step(float dt);
    // While paused, frames change scenes and drain the pool but run no schedules or actions.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    // Tests: no scenes, nothing scheduled, running or registered, the start-up geometry.
    void reset();

private:
    Director();
    void applySceneChange();
    void updateVisibleArea();
    void setNext();

    Size frameSize_;
    Size designSize_;
    Size visibleSize_;
    Vec2 visibleOrigin_;
    float frameScale_ = 1;
    float contentScale_ = 1;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    std::vector<Scene*> stack_;  // each held by one reference
    Scene* running_ = nullptr;   // held by one reference
    bool changePending_ = false;
    bool ended_ = false;
    bool paused_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
};

}  // namespace engine
