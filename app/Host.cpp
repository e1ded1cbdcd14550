#include "app/Host.h"

#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/FrameRunner.h"
#include "app/HostOptions.h"
#include "app/HostSettings.h"
#include "app/WindowLoop.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"

namespace app {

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
    for (int i = 1; i <= frames && !director.isEnded(); ++i) {
        if (platform::Clock::isFixed()) platform::Clock::advance(interval);
        runner.step(interval, false, i == frames);
    }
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
    if (!director.getRunningScene() && director.getSceneCount() == 0) return;
    director.end();
    director.step(0);
}

int Host::main(int argc, const char* const* argv, SceneApplication::SceneFactory scene) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    std::string warning;
    if (!HostSettings::load(*options, std::getenv("QUIB_SETTINGS"), &error, &warning)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        return 2;
    }
    if (!warning.empty()) std::fprintf(stderr, "quib: %s\n", warning.c_str());
    SceneApplication application(std::move(scene));
    return run(application, *options);
}

}  // namespace app
