// The tutorial, headless: a whole script walked by the student (wall time of its frames), and
// one drawn frame at a card spotlight with the teaching overlay shown (shade, inverted stencil,
// the hand's animation) against the same frame with the overlay hidden.

#include <benchmark/benchmark.h>

#include <memory>

#include "common/text/StringUtils.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/offline/scene/TutorialStudent.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

constexpr int kMaxFrames = 60 * 600;

void quiet(const char*) {}

// A tutorial of the script on a running scene.
struct Lesson {
    explicit Lesson(int script) {
        platform::setLogSink(quiet);
        platform::Clock::setFixed(1700000000, 0);
        engine::Director::shared().reset();
        engine::NotificationCenter::reset();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        hall = std::make_unique<frameworkfakes::TableFixtureBase>();
        hall->hall.room.roomId = -2000;
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        game = GameSceneTutorial::create(script);
        scene->addChild(game);
        engine::FrameDriver::frames(1);
    }
    ~Lesson() {
        game->removeFromParent();
        engine::Director::shared().reset();
        hall.reset();
        platform::Clock::useSystem();
        platform::setLogSink(nullptr);
    }
    // Frames with the student until the script has handed out `steps` steps (or its result).
    bool walk(int steps) {
        TutorialStudent student(game);
        for (frames = 0; frames < kMaxFrames; ++frames) {
            if (game->script()->stepCounter() >= steps) return true;
            student.step();
            engine::FrameDriver::frames(1);
        }
        return false;
    }
    int frames = 0;

    std::unique_ptr<frameworkfakes::TableFixtureBase> hall;
    engine::Scene* scene = nullptr;
    GameSceneTutorial* game = nullptr;
};

void BM_WalkScript(benchmark::State& state) {
    const int script = static_cast<int>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        Lesson lesson(script);
        if (!lesson.walk(static_cast<int>(lesson.game->script()->stepCount()))) {
            state.SkipWithError("the script did not end");
        }
        frames = lesson.frames;
    }
    state.counters["frames"] = frames;
    state.SetLabel(script == GameSceneTutorial::kScriptBieSan ? "BieSan" : "BieLiu");
}
BENCHMARK(BM_WalkScript)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameWithOverlay(benchmark::State& state) {
    Lesson lesson(GameSceneTutorial::kScriptBieSan);
    if (!lesson.walk(13)) state.SkipWithError("the card spotlight never came");  // step 12
    const bool overlay = state.range(0) != 0;
    lesson.game->teachLayer()->setVisible(overlay);
    render::Renderer::install();
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        engine::FrameDriver::frames(1);
        render::Renderer::renderScene(*lesson.scene, canvas);
    }
    state.SetLabel(overlay ? "overlay shown" : "overlay hidden");
}
BENCHMARK(BM_FrameWithOverlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
