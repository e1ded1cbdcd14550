// The table layer: one frame of a climbing-game table (menu bar, three bubbles with texts,
// trusteeship, the play menu and the clock, a 41-card hand) headless, the same frame drawn by
// the renderer, and the selection check on a five-card straight and on a whole hand.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "game/framework/CCard.h"
#include "game/framework/ChatTip.h"
#include "game/framework/GameInfoEx.h"
#include "game/rules/CardFunctions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/common/session/SessionFakes.h"
#include "tests/game/framework/TestTable.h"

namespace {

using tablelayertest::TestTable;

// A running scene with the user 501 at chair 0 of a table in its play stage, the own turn.
struct Table {
    Table() {
        hall.user.userId = 501;
        hall.inRoom = true;
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
        for (int chair = 0; chair < 5; ++chair) {
            _tagSOLO_PLAYER player{};
            player.nUserID = chair == 0 ? 501 : 601 + chair;
            player.nChairNO = chair;
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
        SK_InstallCardFunctions(SK_DefaultCardFunctions());
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        table = TestTable::create();
        scene->addChild(table);
        CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
        app->GameRun();
        app->GetGameInfo()->SetStatus(SkGame::kPlayStage);
        app->GetGameInfo()->SetCurrentChairNO(0);
        app->GetPublicInfo()->standingChair = -1;
        for (int i = 0; i < 41; ++i) dealt.push_back((i * 53 + 7) % SK_MAX_CARDS);
        table->getCardManager()->showSelfCards(dealt.data(), static_cast<int>(dealt.size()));
        table->OPE_ShowButtons();
        table->BaseGame::menuTrusteeshipCallback(nullptr);
        rearm();
        for (int i = 0; i < 30; ++i) step();  // the hand's moves end
    }
    // The clock counts from 15 again and the three bubbles show for 6 s.
    void rearm() {
        table->GUI_MoveClock(0, 15);
        for (int tag :
             {BaseGame::kOwnBubbleTag, BaseGame::kLeftBubbleTag, BaseGame::kRightBubbleTag}) {
            static_cast<ChatTip*>(table->getChildByTag(tag))->show("快点出牌吧");
        }
    }
    ~Table() {
        engine::Director::shared().reset();
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
    }
    static void step() { engine::Director::shared().step(1.0f / 60); }

    sessionfakes::FakeHall hall;
    engine::Scene* scene = nullptr;
    TestTable* table = nullptr;
    std::vector<int> dealt;
};

// Every frame with the clock counting, the bubbles showing and trusteeship running: the
// table re-arms them (untimed) every 5 s of frames.
void BM_TableFrame(benchmark::State& state) {
    Table table;
    int frames = 0;
    for (auto _ : state) {
        Table::step();
        if (++frames % 300 == 0) {
            state.PauseTiming();
            table.rearm();
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = static_cast<double>(table.table->getChildrenCount());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

void BM_TableFrameRendered(benchmark::State& state) {
    Table table;
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        Table::step();
        render::Renderer::renderScene(*table.scene, canvas);
    }
}
BENCHMARK(BM_TableFrameRendered)->Unit(benchmark::kMillisecond);

// A straight of five when leading (arg 0), the whole 41-card hand (arg 1).
void BM_CheckSelect(benchmark::State& state) {
    Table table;
    const RefVector<CCard>& hand = table.table->getCardManager()->getHand();
    CardList cards;
    if (state.range(0) == 0) {
        // 3 to 7 of diamonds, added to the hand for the check.
        std::vector<int> straight{2, 3, 4, 5, 6};
        table.table->getCardManager()->showSelfCards(straight.data(), 5);
    }
    for (CCard* card : table.table->getCardManager()->getHand()) cards.push_back(card);
    bool accepted = false;
    for (auto _ : state) {
        accepted = table.table->OPE_CheckSelect(cards);
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["accepted"] = accepted;
    state.counters["cards"] = static_cast<double>(cards.size());
    (void)hand;
}
BENCHMARK(BM_CheckSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
