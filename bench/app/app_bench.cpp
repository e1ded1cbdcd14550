// The game's launch, headless: the director's set-up, the hall bound (configuration, core,
// hall core, delegate, string tables) and the first scene's first frame.

#include <benchmark/benchmark.h>

#include "app/HallApplication.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace {

void BM_LaunchToFirstFrame(benchmark::State& state) {
    app::HostOptions options;
    options.headless = true;
    options.frames = 1;
    for (auto _ : state) {
        app::HallApplication application([] { return engine::Scene::create(); });
        if (app::Host::run(application, options) != 0) state.SkipWithError("launch failed");
    }
    engine::Director::shared().reset();
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
