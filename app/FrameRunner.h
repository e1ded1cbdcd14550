#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Canvas.h"

namespace app {

struct HostOptions;

// One frame of the host: the director steps, then the running scene is drawn into the frame's
// canvas when the window shows it or a screenshot is due. Both loops (window and headless) go
// through it.
//
// Main thread only.
class FrameRunner {
public:
    explicit FrameRunner(const HostOptions& options);

    // Steps the director by dt seconds; `show`: the frame is shown, so it is drawn anyway.
    // `last`: no frame follows (the screenshot of the last frame is due).
    void step(double dt, bool show, bool last = false);
    // The run is over (however it ended): the screenshot of the last frame, when one was asked
    // for and is not written yet.
    void finish();
    uint64_t frames() const { return frames_; }
    // The last frame drawn.
    const render::Canvas& canvas() const { return canvas_; }
    // True once a screenshot could not be written.
    bool failed() const { return failed_; }

private:
    bool screenshotDue(bool last) const;
    void draw();
    void writeScreenshot();

    render::Canvas canvas_;
    std::string screenshotPath_;
    uint64_t screenshotFrame_;
    uint64_t frames_ = 0;
    bool screenshotWritten_ = false;
    bool failed_ = false;
};

}  // namespace app
