/*
 * Runs an application from the command line to the exit status. The options and settings are read
 * first, then the application is made, then one of two loops drives it: a window, or a counted
 * series of frames without one. Both loops return to the same clean-up, also when the launch
 * failed.
 */
#include "app/Host.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/Application.h"
#include "app/FrameRunner.h"
#include "app/HallApplication.h"
#include "app/HostOptions.h"
#include "app/HostSettings.h"
#include "app/WindowLoop.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"

namespace app {

namespace {

// Whether frame i (1 the first) is the one that reaches `seconds` of virtual time (0: never).
bool reaches(double seconds, int i, double interval) {
    // The quotient is rounded up, less a hair for floating-point error: 0.5 s at 1/60 s is frame
    // 30, even if the division gives slightly more than 30.
    return seconds > 0 && i == static_cast<int>(std::ceil(seconds / interval - 1e-9));
}

}  // namespace

int Host::run(Application& application, const HostOptions& options) {
    engine::Director::shared().setFrameSize(options.frameSize);
    int status =
        options.headless ? runHeadless(application, options) : runWindow(application, options);
    finish();
    return status;
}

// Virtual time: every frame is one frame interval long, however long it takes to compute; a
// fixed wall clock (tests) moves along with it.
int Host::runHeadless(Application& application, const HostOptions& options) {
    if (!application.applicationDidFinishLaunching()) return 1;
    engine::Director& director = engine::Director::shared();
    double interval = director.getAnimationInterval();
    int frames = options.headlessFrames(interval);
    FrameRunner runner(options);
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= frames && !director.isEnded(); ++i) {
        if (options.realTime) {
            // Each deadline is measured from the start, not from the previous frame, so a slow
            // frame does not push back all the later ones.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(i * interval)));
        }
        // The fixed clock moves before the step, so code run by frame i sees the time at that
        // frame's end.
        if (platform::Clock::isFixed()) platform::Clock::advance(interval);
        runner.step(interval, false, i == frames);
        // Both hooks come after the frame's step, and background goes first when both times fall
        // on one frame. The loop keeps stepping in between.
        if (reaches(options.backgroundAt, i, interval)) application.applicationDidEnterBackground();
        if (reaches(options.foregroundAt, i, interval))
            application.applicationWillEnterForeground();
    }
    // When the director ended before the counted last frame, the screenshot of the last frame is
    // still owed here.
    runner.finish();
    return runner.failed() ? 1 : 0;
}

int Host::runWindow(Application& application, const HostOptions& options) {
    WindowLoop loop(application, options);
    if (!loop.open()) return 1;
    if (!application.applicationDidFinishLaunching()) return 1;
    loop.run();
    return loop.runner().failed() ? 1 : 0;
}

void Host::finish() {
    engine::Director& director = engine::Director::shared();
    // With no scene running or stacked, as after a failed launch, there is nothing to end.
    if (!director.getRunningScene() && director.getSceneCount() == 0) return;
    director.end();
    // end() takes effect in the next step, so one more of zero length is run.
    director.step(0);
}

// The status starts at 2, so either early return reports a failure; it becomes 0 only after both
// sources are read.
std::optional<HostOptions> Host::prepare(int argc, const char* const* argv, int* status) {
    *status = 2;
    std::string error;
    auto options = HostOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostOptions::usage());
        return std::nullopt;
    }
    std::string warning;
    if (!HostSettings::load(*options, std::getenv("QUIB_SETTINGS"), &error, &warning)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!warning.empty()) std::fprintf(stderr, "quib: %s\n", warning.c_str());
    *status = 0;
    return options;
}

template <class AnApplication>
int Host::launch(int argc, const char* const* argv, SceneApplication::SceneFactory scene) {
    int status = 0;
    auto options = prepare(argc, argv, &status);
    if (!options) return status;
    // Made after the options are accepted and destroyed after run has let the scenes go, so the
    // application outlives its scenes.
    AnApplication application(std::move(scene));
    return run(application, *options);
}

int Host::main(int argc, const char* const* argv, SceneApplication::SceneFactory scene) {
    return launch<SceneApplication>(argc, argv, std::move(scene));
}

int Host::mainHall(int argc, const char* const* argv, SceneApplication::SceneFactory fallback) {
    return launch<HallApplication>(argc, argv, std::move(fallback));
}

}  // namespace app
