/*
 * Drives the engine in real time from a window. Each frame polls events, which call back into this
 * object's listener methods, then steps the runner and shows its canvas; between frames the loop
 * sleeps.
 */
#include "app/WindowLoop.h"

#include <thread>

#include "app/Application.h"
#include "app/HostOptions.h"
#include "app/TextEntry.h"
#include "platform/engine/Director.h"

namespace app {

WindowLoop::WindowLoop(Application& application, const HostOptions& options)
    : application_(application), frameSize_(options.frameSize), runner_(options) {}

bool WindowLoop::open() {
    return window_.open("quib", frameSize_);
}

bool WindowLoop::runFrame() {
    engine::Director& director = engine::Director::shared();
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        // Makes the first step 0 seconds long.
        lastFrame_ = nextFrame_ = now;
    }
    window_.pollEvents(*this);
    std::chrono::duration<double> dt = now - lastFrame_;
    // Moved on in the background too, so coming back does not produce one huge step.
    lastFrame_ = now;
    runner_.step(dt.count(), !background_);
    if (!background_) window_.show(runner_.canvas());
    return !director.isEnded();
}

void WindowLoop::run() {
    while (runFrame()) waitForNextFrame();
    runner_.finish();
}

// Frames keep to the interval's grid; a loop that fell behind starts a new grid from now.
void WindowLoop::waitForNextFrame() {
    auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Director::shared().getAnimationInterval()));
    nextFrame_ += interval;
    Clock::time_point now = Clock::now();
    // At 1/60 s, a frame that took 5 ms sleeps for about 11.7 ms more; one that took 40 ms goes on
    // at once, with no burst of frames to catch up.
    if (nextFrame_ < now) {
        nextFrame_ = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame_);
}

void WindowLoop::textTyped(const std::string& utf8) {
    TextEntry::type(utf8);
}

void WindowLoop::textErased() {
    TextEntry::erase();
}

void WindowLoop::textEntered() {
    TextEntry::enter();
}

void WindowLoop::hidden() {
    if (background_) return;
    background_ = true;
    input_.cancel();
    application_.applicationDidEnterBackground();
}

void WindowLoop::shown() {
    // SDL also reports a restore after maximising, so only a real return from the background
    // counts.
    if (!background_) return;
    background_ = false;
    application_.applicationWillEnterForeground();
}

void WindowLoop::closeAsked() {
    engine::Director::shared().end();
}

}  // namespace app
