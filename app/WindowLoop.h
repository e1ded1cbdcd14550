#pragma once

#include <chrono>

#include "app/FrameInput.h"
#include "app/FrameRunner.h"
#include "app/Window.h"

namespace app {

class Application;
struct HostOptions;

// The host's main loop with a window: each frame hands the window's events to the engine,
// steps the director by the real time since the last frame, draws and shows the frame, and
// waits for the next frame interval. Minimising the window sends the application to the
// background (touches in progress are cancelled), restoring it brings it back; typed text goes
// to the edit box being edited (see TextEntry); closing the
// window ends the director, and the loop ends with it.
//
// Main thread only.
class WindowLoop : private WindowListener {
public:
    WindowLoop(Application& application, const HostOptions& options);

    bool open();
    // One frame; false once the director has ended.
    bool runFrame();
    // Frames in real time until the director ends; then a screenshot asked for without a frame
    // number is written of the last one.
    void run();

    Window& window() { return window_; }
    const FrameRunner& runner() const { return runner_; }

private:
    using Clock = std::chrono::steady_clock;

    void pointerDown(float x, float y) override { input_.pointerDown(x, y); }
    void pointerMoved(float x, float y) override { input_.pointerMoved(x, y); }
    void pointerUp(float x, float y) override { input_.pointerUp(x, y); }
    void backKey() override { input_.backKey(); }
    void textTyped(const std::string& utf8) override;
    void textErased() override;
    void textEntered() override;
    void hidden() override;
    void shown() override;
    void closeAsked() override;
    void waitForNextFrame();

    Application& application_;
    engine::Size frameSize_;
    Window window_;
    FrameInput input_;
    FrameRunner runner_;
    Clock::time_point lastFrame_;
    Clock::time_point nextFrame_;
    bool started_ = false;
    bool background_ = false;
};

}  // namespace app
