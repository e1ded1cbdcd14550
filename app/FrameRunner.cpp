/*
 * Steps the director, counts the frame, and draws only when the frame is shown or its screenshot
 * is due. The screenshot is tried once in a run, from step or, when the run stopped before its
 * announced last frame, from finish.
 */
#include "app/FrameRunner.h"

#include "app/HostOptions.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/render/Renderer.h"

namespace app {

FrameRunner::FrameRunner(const HostOptions& options)
    : canvas_(static_cast<int>(options.frameSize.width),
              static_cast<int>(options.frameSize.height)),
      screenshotPath_(options.screenshotPath),
      screenshotFrame_(options.screenshotFrame > 0 ? options.screenshotFrame : 0) {
    render::Renderer::install();
}

void FrameRunner::step(double dt, bool show, bool last) {
    engine::Director::shared().step(static_cast<float>(dt));
    ++frames_;
    bool shoot = screenshotDue(last);
    if (show || shoot) draw();
    if (shoot) writeScreenshot();
}

// A scene that ended the run is still the running one until the next step: it is drawn.
void FrameRunner::finish() {
    if (!screenshotDue(true)) return;
    draw();
    writeScreenshot();
}

// With a frame number N, the Nth step decides: if N is 9 and the run stops after 5 frames, finish
// finds nothing due and no picture is written. Without N, it is the frame called last.
bool FrameRunner::screenshotDue(bool last) const {
    if (screenshotPath_.empty() || screenshotWritten_) return false;
    return screenshotFrame_ > 0 ? frames_ == screenshotFrame_ : last;
}

void FrameRunner::draw() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene) {
        render::Renderer::renderScene(*scene, canvas_);
    } else {
        canvas_.clear({0, 0, 0, 255});
    }
}

void FrameRunner::writeScreenshot() {
    // Set before the attempt, so that a write that fails is not repeated.
    screenshotWritten_ = true;
    if (canvas_.writePng(screenshotPath_)) {
        platform::log("FrameRunner: frame %llu written to %s",
                      static_cast<unsigned long long>(frames_), screenshotPath_.c_str());
    } else {
        failed_ = true;
    }
}

}  // namespace app
