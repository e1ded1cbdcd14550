// The account and player screens: building each with its first frame, headless, with and without the
// renderer; and the name check's round trip to the stand-in hall on loopback.
#include <benchmark/benchmark.h>

#include <functional>

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/ResetPwdScene.h"
#include "Classes/hall/scenes/SignupScene.h"
#include "Classes/network/MCClientImpl.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"
#include "tests/Classes/hall/core/HallPurge.h"
#include "tests/peers/Frames.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"

namespace {

using SceneMaker = std::function<engine::Scene*()>;

// The maker is called inside the timed loop, so each iteration covers building the scene, making
// it the running one, its first frame and, if asked for, drawing it.
void buildAndFrame(benchmark::State& state, const SceneMaker& make, bool rendered) {
    platform::setLogSink([](const char*) {});
    peers::loadTestSettings();
    // The text table is loaded once before the first scene is made, so reading it is not part of
    // any iteration.
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    if (rendered) render::Renderer::install();
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setFrameSize(engine::Size(1280, 720));
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        engine::Scene* scene = make();
        director.runWithScene(scene);
        director.step(1.0f / 60);
        if (rendered) render::Renderer::renderScene(*scene, canvas);
        state.PauseTiming();
        // The teardown is not timed. It also has to happen in every iteration, so that the next
        // runWithScene() starts with no scene running.
        director.reset();
        state.ResumeTiming();
    }
    if (rendered) engine::RenderTexture::setPainter(nullptr);
    // The screens are made without any core being set up here; purging both leaves nothing they
    // may have created to the next benchmark.
    HallCore::purgeHallCore();
    CoreImpl::purgeCoreImpl();
}

// The makers are lambdas so that no scene is created while the program's statics are initialised,
// before the director and the strings are ready.
const SceneMaker kSignup = [] { return SignupScene::scene(); };
const SceneMaker kReset = [] { return ResetPwdScene::scene("ivan42"); };
BENCHMARK_CAPTURE(buildAndFrame, signup, kSignup, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildAndFrame, signup_rendered, kSignup, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildAndFrame, reset, kReset, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildAndFrame, reset_rendered, kReset, true)->Unit(benchmark::kMillisecond);
const SceneMaker kPlayerInfo = [] { return PlayerInfoScene::scene(); };
BENCHMARK_CAPTURE(buildAndFrame, playerinfo, kPlayerInfo, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildAndFrame, playerinfo_rendered, kPlayerInfo, true)
    ->Unit(benchmark::kMillisecond);

// The sign-up screen's name check: its request out, the hall's answer in, the dialog shown.
void BM_NameCheckRoundTrip(benchmark::State& state) {
    platform::setLogSink([](const char*) {});
    peers::loadTestSettings();
    StringUtils::sharedStringUtils()->loadString(StringUtils::kHallStrings);
    engine::Director& director = engine::Director::shared();
    director.reset();
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    peers::HallPeer hall(peers::HallWorld::standard(), peers::HallPeerOptions{});
    if (!hall.start()) return state.SkipWithError("hall_peer did not start");
    storage.hall = {"127.0.0.1", hall.hallBasePort(), 6};
    // Both singletons are dropped before they are set up, so that the version flag waited for
    // below can't be one left by an earlier run.
    CoreImpl::purgeCoreImpl();
    HallCore::purgeHallCore();
    HallCore* hallCore = HallCore::sharedHallCore();
    hallCore->init(nullptr);
    CoreImpl::sharedCoreImpl()->init(hallCore, &config);
    engine::Scene* scene = SignupScene::scene();
    director.runWithScene(scene);
    // scene() wraps the screen in an engine scene, where it is the first child. The cast is
    // unchecked and relies on that order.
    auto* screen = static_cast<SignupScene*>(scene->getChildren().front());
    CoreImpl::sharedCoreImpl()->createHallClient();
    // Waits out the connect and the version check, so that the loop times the name check alone. On
    // a time-out the benchmark ends with an error.
    if (!peers::pumpUntil([&] { return hallCore->hasFlag(HallCore::kVersionChecked); }))
        return state.SkipWithError("no version check");
    screen->nameBox()->setText("alice");
    for (auto _ : state) {
        // Called directly, as a press of the button would, with no sender.
        screen->menuCheckUserName(nullptr);
        // The dialog with tag 2 marks the answer's arrival. It is looked for on the screen itself,
        // so the time includes building the dialog.
        if (!peers::pumpUntil([&] { return screen->getChildByTag(2) != nullptr; }, 10, {}))
            return state.SkipWithError("no answer");
        state.PauseTiming();
        // The dialog must go before the next iteration, or the wait would find the old one and end
        // before any answer had come.
        screen->removeChildByTag(2);
        // Set anew each time, so that every iteration sends the same name whatever the answer did
        // to the box.
        screen->nameBox()->setText("alice");
        state.ResumeTiming();
    }
    // An empty scene takes the screen's place and a frame of no length carries out the change, so
    // that the sign-up screen is gone before the cores it works with are purged.
    director.replaceScene(engine::Scene::create());
    director.step(0);
    hallfakes::purgeCoreAndHall();
    director.reset();
}
BENCHMARK(BM_NameCheckRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
