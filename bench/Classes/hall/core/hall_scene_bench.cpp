// A frame of a hall scene on the scene base with its waiting layer spinning and a message
// dialog open, stepped alone and drawn through the renderer.

#include <benchmark/benchmark.h>

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/HallCore.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace {

// Adds nothing to the scene base, so the frame times show the base with its dialog and waiting
// layer, free of any particular screen's content.
class PlainHallScene : public BaseScene {
public:
    static PlainHallScene* create() { return engine::createDefault<PlainHallScene>(); }
};

struct WaitingScene {
    WaitingScene() {
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        layer = PlainHallScene::create();
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
        // One frame runs first, so that the layer is on the running scene before the dialog and
        // the waiting layer are opened on it.
        step();
        layer->showDialog("hall", nullptr, nullptr);
        layer->showWaitingProcess(0, 1e9f, 0);
        // Half a second of virtual time (30 frames of 1/60 s) passes here, which keeps the first
        // frames after opening out of the measurement.
        for (int i = 0; i < 30; ++i) step();
    }
    ~WaitingScene() { engine::Director::shared().reset(); }
    static void step() { engine::Director::shared().step(1.0f / 60); }

    engine::Scene* scene = nullptr;
    PlainHallScene* layer = nullptr;
};

void BM_HallSceneFrame(benchmark::State& state) {
    WaitingScene waiting;
    for (auto _ : state) WaitingScene::step();
}
BENCHMARK(BM_HallSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_HallSceneFrameRendered(benchmark::State& state) {
    // Installed before the scene is built, so that anything painted during its construction
    // already finds the renderer.
    render::Renderer::install();
    WaitingScene waiting;
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        WaitingScene::step();
        render::Renderer::renderScene(*waiting.scene, canvas);
    }
    // Takes the painter out again, as it is shared by the process and the benchmarks without
    // rendering would otherwise run with it.
    engine::RenderTexture::setPainter(nullptr);
}
BENCHMARK(BM_HallSceneFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace
