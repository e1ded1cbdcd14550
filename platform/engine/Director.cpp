/*
 * Owns the scene stack and drives each frame. The scene calls edit stack_ and set changePending_;
 * applySceneChange() then compares the top of the stack with running_ and performs the exit and
 * enter, normally at the start of the next step(). The stack and running_ hold separate
 * references, so a scene taken off the stack lives until it has exited. The screen setters feed
 * updateVisibleArea(), whose scale and origin frameToDesign() uses to convert touches.
 */
#include "platform/engine/Director.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

Director::Director() {
    // This runs while shared() is still building its static, so nothing that reset() calls may ask
    // for Director::shared().
    reset();
}

// --- screen -----------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateVisibleArea();
}

void Director::setDesignResolution(Size design, ResolutionPolicy) {
    designSize_ = design;
    updateVisibleArea();
}

void Director::updateVisibleArea() {
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        frameScale_ = 1;
        visibleSize_ = designSize_;
        visibleOrigin_ = Vec2();
        return;
    }
    // The larger ratio makes the design cover the frame. A 1280 x 720 design on a 1920 x 1200
    // frame has ratios 1.5 and 1.667; at 1.667 the visible part is 1152 x 720, starting at (64,
    // 0).
    frameScale_ =
        std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    visibleSize_ = frameSize_ / frameScale_;
    visibleOrigin_ = Vec2((designSize_.width - visibleSize_.width) / 2,
                          (designSize_.height - visibleSize_.height) / 2);
}

Vec2 Director::frameToDesign(Vec2 pixels) const {
    // Pixels count down from the top and design points count up from the bottom, hence the flipped
    // y. In the example above, pixel (0, 0) becomes (64, 720).
    return Vec2(visibleOrigin_.x + pixels.x / frameScale_,
                visibleOrigin_.y + (frameSize_.height - pixels.y) / frameScale_);
}

// --- scenes -----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        platform::log("Director::runWithScene() a null scene: nothing runs");
        return;
    }
    if (running_ || !stack_.empty()) {
        platform::log("Director::runWithScene() a scene runs already: use replaceScene");
        return;
    }
    ended_ = false;
    pushScene(scene);
    applySceneChange();
}

void Director::replaceScene(Scene* scene) {
    assertMainThread("Director::replaceScene()");
    if (!scene) {
        platform::log("Director::replaceScene() a null scene: nothing changes");
        return;
    }
    if (stack_.empty()) return runWithScene(scene);
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    changePending_ = true;
}

void Director::pushScene(Scene* scene) {
    assertMainThread("Director::pushScene()");
    if (!scene) {
        platform::log("Director::pushScene() a null scene: nothing changes");
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    ended_ = false;  // the last call wins: a pop of the last scene, then a push, goes on
    changePending_ = true;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) ended_ = true;
    changePending_ = true;
}

void Director::end() {
    ended_ = true;
    changePending_ = true;
}

void Director::applySceneChange() {
    // Cleared first, so a change asked for inside onExit() or onEnter() sets it again and is
    // picked up by the next frame.
    changePending_ = false;
    if (ended_) {
        for (Scene* scene : stack_) scene->release();
        stack_.clear();
    }
    Scene* next = stack_.empty() ? nullptr : stack_.back();
    // A push and a pop within one frame end here with no exit or enter, as the top is again the
    // running scene.
    if (next == running_) return;
    if (Scene* leaving = running_) {
        // During onExit() and cleanup() getRunningScene() returns null. The reference that
        // running_ held is released only after both.
        running_ = nullptr;
        leaving->onExit();
        // A scene covered by a push is still on the stack: it exits but skips cleanup(), so that
        // it can enter again later.
        bool stays = std::find(stack_.begin(), stack_.end(), leaving) != stack_.end();
        if (!stays) leaving->cleanup();
        leaving->release();
    }
    if (next) {
        next->retain();
        running_ = next;
        next->onEnter();
    }
}

// --- main loop --------------------------------------------------------------------------

void Director::step(float dt) {
    assertMainThread("Director::step()");
    ++frames_;
    totalTime_ += dt;
    Scheduler& scheduler = Scheduler::shared();
    scheduler.beginFrame();
    // Scene changes come before the updates, so a newly entered scene gets schedules and actions
    // in this same frame.
    if (changePending_) applySceneChange();
    if (!paused_) {
        scheduler.update(dt);
        ActionManager::shared().update(dt);
    }
    // Drained last, and also while paused, so objects autoreleased during the frame stay usable
    // until its end.
    AutoreleasePool::shared().drain();
}

void Director::reset() {
    // Pretending to have ended makes applySceneChange() empty the stack and exit the running
    // scene. This comes before the shared managers are reset, so scenes leave while those still
    // hold their state.
    ended_ = true;
    applySceneChange();
    ended_ = false;
    Scheduler::shared().reset();
    ActionManager::shared().reset();
    TouchDispatcher::shared().reset();
    BackKeyDispatcher::shared().reset();
    AutoreleasePool::shared().reset();
    SpriteFrameCache::shared().reset();
    TextureCache::shared().reset();
    AnimationCache::shared().reset();
    FrameSizes::shared().reset();
    AudioPlayer::shared().reset();
    FrameDriver::reset();
    frameSize_ = Size(1280, 720);
    designSize_ = Size(1280, 720);
    // The smaller ratio wins: 480 / 720 is about 0.6667 and 854 / 1280 about 0.6672, so the scale
    // is about 0.6667.
    contentScale_ = std::min(480.0f / 720.0f, 854.0f / 1280.0f);
    updateVisibleArea();
    displayStats_ = false;
    interval_ = 1.0 / 60;
    paused_ = false;
    frames_ = 0;
    totalTime_ = 0;
}

}  // namespace engine
