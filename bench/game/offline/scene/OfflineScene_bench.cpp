// The offline table scene, headless: a whole hand played by the bot at chair 0 (wall time of
// the hand's frames), one frame in the middle of a hand with and without drawing it, and the
// check of the selection a touch makes.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/offline/scene/OfflineBot.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/TableImage.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

constexpr int kMaxFrames = 60 * 900;

// A running offline table of the room options with the bot at chair 0.
struct Table {
    explicit Table(int options) {
        platform::Clock::setFixed(1700000000, 0);
        engine::Director::shared().reset();
        engine::NotificationCenter::reset();
        hall = std::make_unique<frameworkfakes::TableFixtureBase>();
        hall->hall.room.options = options;
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        game = SinglePlayerGame::create();
        scene->addChild(game);
        engine::FrameDriver::frames(1);
    }
    ~Table() {
        game->removeFromParent();
        engine::Director::shared().reset();
        hall.reset();
        platform::Clock::useSystem();
    }
    // Frames with the bot until the hand ends; false past the bound.
    bool playHand() {
        OfflineBot bot(game);
        const int before = game->handsPlayed();
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            bot.step();
            engine::FrameDriver::frames(1);
            if (game->handsPlayed() != before) return true;
        }
        return false;
    }
    // Frames with the bot until the throwing has begun; false when it never does.
    bool playUntilThrowing() {
        OfflineBot bot(game);
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (game->GetGameStartInfoEx()->status & SK_STATUS_THROW) return true;
            bot.step();
            engine::FrameDriver::frames(1);
        }
        return false;
    }

    std::unique_ptr<frameworkfakes::TableFixtureBase> hall;
    engine::Scene* scene = nullptr;
    SinglePlayerGame* game = nullptr;
};

void BM_BotHand(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!table.playHand()) state.SkipWithError("the hand did not end");
        table.game->pressResultOk();
    }
    state.SetLabel(state.range(0) ? "BieLiu" : "BieSan");
}
BENCHMARK(BM_BotHand)->Arg(0)->Arg(0x10)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameMidHand(benchmark::State& state) {
    Table table(0);
    if (!table.playUntilThrowing()) state.SkipWithError("the throwing never began");
    const bool draw = state.range(0) != 0;
    render::Renderer::install();
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        engine::FrameDriver::frames(1);
        if (draw) render::Renderer::renderScene(*table.scene, canvas);
    }
    state.SetLabel(draw ? "with the renderer" : "scene only");
}
BENCHMARK(BM_FrameMidHand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CheckSelectPerTouch(benchmark::State& state) {
    Table table(0);
    if (!table.playUntilThrowing()) state.SkipWithError("the throwing never began");
    const auto& hand = table.game->getGameManager()->getHand();
    CardList pick;
    // A single from the middle, as a tap raises it (the last card, a three, is refused early).
    if (!hand.empty()) pick = {hand[hand.size() / 2]};
    for (auto _ : state) benchmark::DoNotOptimize(table.game->OPE_CheckSelect(pick));
}
BENCHMARK(BM_CheckSelectPerTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
