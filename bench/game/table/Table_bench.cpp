// The table's card manager: one hint press and a whole cycle of presses on 41-card hands dealt
// for BieSan and BieLiu rooms (median and worst over the deals), havenoBigger (asked on every
// turn), the whole 205-card deal headless, the sort of a 41-card hand, and the grey copy of a
// button picture through the renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/PerItem.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/UniteOps.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/render/Renderer.h"
#include "tests/game/rules/HandDriver.h"

namespace {

constexpr unsigned kRooms[] = {0x0, 0x10};  // BieSan, BieLiu
constexpr int kDeals = 64;

const char* roomName(unsigned room) {
    return room ? "BieLiu" : "BieSan";
}

struct Deal {
    std::vector<int> mine;
    _tagUNITE_TYPE standing;  // the lowest group of chair 1's hand
    int soldier;
};

// kDeals deals of the room: chair 0's hand and a group of chair 1 standing on the table.
std::vector<Deal> dealtHands(unsigned room) {
    auto table = rules_test::NewGameTable(room);
    std::vector<Deal> deals;
    for (int deal = 0; deal < kDeals; ++deal) {
        platform::Clock::setFixed(1700000000 + deal, 0);
        table->ResetMembers(0);
        table->StartDeal();
        int cards[SK_HAND_SLOTS], theirs[SK_HAND_SLOTS];
        QopInitChairCards(cards, SK_HAND_SLOTS);
        int n = table->GetInHandCard(0, cards);
        int m = table->GetInHandCard(1, theirs);
        Deal made{std::vector<int>(cards, cards + n), {}, table->GetSoldierCard()};
        _tagCARD_UNITE list{};
        ClearUnite(made.standing);
        for (int i = 0; i < m; ++i) {
            if (table->GetUniteDetails(1, &theirs[i], 1, list, 1, UNITE_TYPES_UP_TO_4KING) &&
                list.count > 0) {
                made.standing = list.unites[0];
                break;
            }
        }
        deals.push_back(made);
    }
    platform::Clock::useSystem();
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    return deals;
}

CGameRuleManager* rulesOf(unsigned room) {
    if (room) return new CGameBieLiuRuleManager();
    return new CGameBieSanRuleManager();
}

// A running scene with five seat panels and the table's manager of the room.
struct Table {
    explicit Table(unsigned room) : rules(rulesOf(room)) {
        engine::Director::shared().reset();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
        layer = engine::Layer::create();
        scene->addChild(layer);
        for (int seat = 0; seat < 5; ++seat) {
            engine::Node* panel = engine::Node::create();
            panel->setContentSize(engine::Size(120, 120));
            panel->setPosition(seat == 0 ? 10 : seat < 3 ? 10 : 1150, 10 + 220.0f * (seat % 3));
            layer->addChild(panel, 0, GameManager::kPanelTag + seat);
        }
        manager = new GameManager(layer, rules.get(), 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
        manager->init();
        manager->createCards();
    }
    ~Table() {
        manager->release();
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().reset();
        CMyGameWinApp::purgeGpGameWinApp();
    }
    void show(const Deal& deal) {
        engine::AutoreleasePool::shared().drain();
        CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
        app->GetStartInfo()->soldierCard = deal.soldier;
        app->GetPublicInfo()->standingChair = 1;
        app->GetPublicInfo()->unite = deal.standing;
        manager->showSelfCards(deal.mine.data(), static_cast<int>(deal.mine.size()));
        manager->reSetRemain();
    }

    std::unique_ptr<CGameRuleManager> rules;
    engine::Layer* layer = nullptr;
    GameManager* manager = nullptr;
};

// Times `work` once a deal, the room's dealt hands in turn; reports the median and the worst.
template <class Work>
void timeOnDeals(benchmark::State& state, Work work) {
    const unsigned room = kRooms[state.range(0)];
    const auto deals = dealtHands(room);
    Table table(room);
    quib::bench::timeEachItem(
        state, deals, [&](const Deal& deal) { table.show(deal); }, [&] { work(*table.manager); });
    state.SetLabel(roomName(room));
}

void BM_HintPress(benchmark::State& state) {
    timeOnDeals(state, [](GameManager& manager) {
        benchmark::DoNotOptimize(manager.OnMyReMindEx(_tagUNITE_TYPE{}));
    });
}
BENCHMARK(BM_HintPress)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Presses until a proposal comes round again (or none comes).
void BM_HintCycle(benchmark::State& state) {
    int presses = 0;
    timeOnDeals(state, [&presses](GameManager& manager) {
        CardList first;
        for (int press = 0; press < 256; ++press, ++presses) {
            CardList proposed = manager.OnMyReMindEx(_tagUNITE_TYPE{});
            if (proposed.empty() || (press > 0 && proposed == first)) break;
            if (press == 0) first = proposed;
        }
    });
    state.counters["presses"] = benchmark::Counter(presses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HintCycle)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_HaveNoBigger(benchmark::State& state) {
    timeOnDeals(state, [](GameManager& manager) {
        benchmark::DoNotOptimize(manager.havenoBigger(_tagUNITE_TYPE{}));
    });
}
BENCHMARK(BM_HaveNoBigger)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_SortHand(benchmark::State& state) {
    timeOnDeals(state, [](GameManager& manager) { manager.OPE_SortHand(); });
}
BENCHMARK(BM_SortHand)->Arg(0)->Unit(benchmark::kMicrosecond);

// The whole BieSan deal: 205 steps, one a frame, each card's flight ending the frame after.
void BM_Deal(benchmark::State& state) {
    const auto deals = dealtHands(kRooms[0]);
    Table table(kRooms[0]);
    size_t deal = 0;
    for (auto _ : state) {
        const Deal& next = deals[deal++ % deals.size()];
        table.manager->reset();
        table.manager->setUserCards(next.mine.data(), static_cast<int>(next.mine.size()));
        table.manager->beginDeal(0);
        while (!table.manager->dealCards(0)) engine::FrameDriver::frames(1);
        engine::FrameDriver::frames(2);
        benchmark::DoNotOptimize(table.manager->getHand().size());
    }
}
BENCHMARK(BM_Deal)->Unit(benchmark::kMillisecond);

void BM_GraylightButton(benchmark::State& state) {
    engine::Director::shared().reset();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_btn.plist");
    render::Renderer::install();
    CMyBtnSprite* button = CMyBlueNormalBtnSprite::create("game_throw.png");
    button->retain();
    CHelpClass help;
    for (auto _ : state) {
        benchmark::DoNotOptimize(help.graylightWithSprite(button, false, "game_throw"));
        engine::AutoreleasePool::shared().drain();
    }
    button->release();
    engine::RenderTexture::setPainter(nullptr);
    engine::SpriteFrameCache::shared().reset();
}
BENCHMARK(BM_GraylightButton)->Unit(benchmark::kMicrosecond);

}  // namespace
