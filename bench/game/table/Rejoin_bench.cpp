// The online table rebuilding a hand mid-play from its table image (the own hand of 41 cards,
// the others' counts, a standing unit, places), median and worst of the repetitions; and
// making the result dialog of a hand with both its pages.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "game/framework/MyGameWinApp.h"
#include "game/rules/TableImage.h"
#include "game/rules/WinResult.h"
#include "game/table/CGameScene.h"
#include "game/table/GameManager.h"
#include "game/table/ResultPlane.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "bench/game/table/OnlineTable.h"

namespace {

// The table with the hand's names kept, as at a hand's start.
struct Table : benchtable::OnlineTable {
    Table() {
        CMyGameWinApp::sharedGpGameWinApp()->NotifyGameStart();
        engine::FrameDriver::frames(1);
    }
};

// Mid-play: 41 cards in the own hand, 30, 20 and 12 in three others, one chair out first; a
// pair of fives standing from chair 1, the own turn 6 s in.
_tagGAME_TABLE_INFO midPlay() {
    _tagGAME_TABLE_INFO image;
    SK_InitGameTableInfo(&image);
    image.start.status = SK_TABLE_PLAY;
    image.start.currentChair = 0;
    image.start.king = 0;
    image.start.guard = 2;
    const int identities[SK_CHAIRS] = {1, 3, 2, 3, 3};
    std::copy(identities, identities + SK_CHAIRS, image.start.identities);
    image.start.firstThrowWait = 20;
    image.start.laterThrowWait = 30;
    image.start.thrown = 1;
    image.start.elapsed = 6;
    image.start.baoKind = 1;
    const int counts[SK_CHAIRS] = {41, 30, 20, 12, 0};
    int at = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        for (int i = 0; i < counts[chair]; ++i, ++at) {
            image.pub.cards[at].id = at;
            image.pub.cards[at].status = SK_CARD_IN_HAND;
            image.pub.cards[at].chair = chair;
        }
    }
    for (; at < SK_MAX_CARDS; ++at) {
        image.pub.cards[at].id = SK_CARD_NONE;
        image.pub.cards[at].status = SK_CARD_GONE;
        image.pub.cards[at].chair = -1;
    }
    image.pub.places[4] = 1;
    image.pub.standingChair = 1;
    image.pub.unite.type = 0x2;
    image.pub.unite.count = 2;
    image.pub.unite.cards[0] = 3;
    image.pub.unite.cards[1] = 57;
    return image;
}

void BM_RejoinMidPlay(benchmark::State& state) {
    Table table;
    const _tagGAME_TABLE_INFO image = midPlay();
    void* held = CMyGameWinApp::sharedGpGameWinApp()->GetTableInfo();
    for (auto _ : state) {
        std::memcpy(held, &image, sizeof image);
        table.scene->OPE_DXXW();
        state.PauseTiming();
        engine::FrameDriver::advance(1);  // the plates' smoke ends
        state.ResumeTiming();
    }
    state.counters["hand"] = table.scene->getGameManager()->GetIMHandCount();
}
BENCHMARK(BM_RejoinMidPlay)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

// A pair hand won by the king (the own chair) and the guard: the own page with two rows, then
// the other page with three, and the dialog removed.
void BM_ResultDialog(benchmark::State& state) {
    Table table;
    _tagGAME_WIN_RESULT result{};
    result.baoKind = 1;
    result.king = 0;
    result.guard = 2;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const bool kings = chair == 0 || chair == 2;
        result.sides[chair] = chair == 0 ? SK_SIDE_KING : kings ? SK_SIDE_GUARD : SK_SIDE_OTHER;
        result.places[chair] = chair + 1;
        result.results[chair] = kings ? SK_RESULT_WON : SK_RESULT_LOST;
        result.gameWin.scoreDiffs[chair] = kings ? 40 : -30;
    }
    for (auto _ : state) {
        ResultPlane* plane =
            ResultPlane::create(&result, table.scene->getRuleManager(), nullptr, false, false);
        table.scene->addChild(plane, CGameScene::kResultZ, CGameScene::kResultTag);
        plane->ShowOtherPlayerInfo();
        benchmark::DoNotOptimize(plane);
        plane->removeFromParent();
        state.PauseTiming();
        engine::FrameDriver::frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
