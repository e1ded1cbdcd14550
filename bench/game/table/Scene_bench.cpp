// The online table scene: notices per second through its receiver to the scene (records made
// beforehand, so no decoding is timed: ready notices, popularity tables and sound notices in
// turn), and one frame of the table waiting for a hand, headless, with and without drawing it.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/session/GameData.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyNotify.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "bench/game/table/OnlineTable.h"

namespace {

// A waiting table: the start button shown.
struct WaitingTable : benchtable::OnlineTable {
    WaitingTable() {
        scene->showStartButton();
        engine::FrameDriver::frames(1);
    }
};

struct Notice {
    int id;
    std::vector<char> payload;
};

void BM_NoticesToTheScene(benchmark::State& state) {
    WaitingTable waiting;
    std::vector<Notice> notices;
    for (int chair = 1; chair < 5; ++chair) {
        Notice ready{201160, std::vector<char>(16, 0)};
        std::memcpy(&ready.payload[12], &chair, 4);
        notices.push_back(ready);
    }
    Notice popularity{401004, std::vector<char>(4 + 5 * 32, 0)};
    const int count = 5;
    std::memcpy(popularity.payload.data(), &count, 4);
    for (int i = 0; i < 5; ++i) {
        const int user = 501 + i;
        std::memcpy(&popularity.payload[4 + 32 * i], &user, 4);
    }
    notices.push_back(popularity);
    notices.push_back({19840347, std::vector<char>(8, 0)});
    CMyNotify* notify = waiting.scene->getNotify();
    size_t next = 0;
    for (auto _ : state) {
        Notice& notice = notices[next++ % notices.size()];
        REQUEST request;
        request.nRequestID = notice.id;
        request.nDataLen = static_cast<int>(notice.payload.size());
        request.pData = notice.payload.data();
        _tagCONTEXT_HEAD head;
        notify->OnNotifyReceived(&head, &request);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoticesToTheScene);

void BM_WaitingTableFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    if (drawn) render::Renderer::install();
    WaitingTable waiting;
    render::Canvas canvas(1280, 720);
    for (auto _ : state) {
        engine::FrameDriver::frames(1);
        if (drawn) render::Renderer::renderScene(*waiting.stage, canvas);
    }
    if (drawn) engine::RenderTexture::setPainter(nullptr);
    state.SetLabel(drawn ? "with the renderer" : "headless");
}
BENCHMARK(BM_WaitingTableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
