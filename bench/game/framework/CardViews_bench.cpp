// The card views: one hint press and a whole hint cycle on 41-card hands dealt for BieSan and
// BieLiu rooms (median and worst over the deals), the hand sort of 41 cards, and showing a
// 41-card hand with its layout.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/PerItem.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/UniteOps.h"
#include "platform/base/Clock.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/game/rules/HandDriver.h"

namespace {

constexpr unsigned kRooms[] = {0x0, 0x10};  // BieSan, BieLiu
constexpr int kDeals = 64;

const char* roomName(unsigned room) {
    return room ? "BieLiu" : "BieSan";
}

// Chair 0's hand of kDeals deals of the room.
std::vector<std::vector<int>> dealtHands(unsigned room) {
    auto table = rules_test::NewGameTable(room);
    std::vector<std::vector<int>> hands;
    for (int deal = 0; deal < kDeals; ++deal) {
        platform::Clock::setFixed(1700000000 + deal, 0);
        table->ResetMembers(0);
        table->StartDeal();
        int cards[SK_HAND_SLOTS];
        QopInitChairCards(cards, SK_HAND_SLOTS);
        int n = table->GetInHandCard(0, cards);
        hands.emplace_back(cards, cards + n);
    }
    platform::Clock::useSystem();
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    return hands;
}

// A running scene and a base manager of the table's numbers on a layer.
struct Table {
    Table() {
        engine::Director::shared().reset();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        layer = engine::Layer::create();
        scene->addChild(layer);
        manager = new CCardManager(layer, 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
        manager->init();
        manager->createCards();
    }
    ~Table() {
        manager->release();
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().reset();
    }
    // Shows a hand; the sprites of the last one go with the frame's pool, as on screen.
    void show(const std::vector<int>& ids) {
        engine::AutoreleasePool::shared().drain();
        manager->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    }

    engine::Layer* layer = nullptr;
    CCardManager* manager = nullptr;
};

_tagUNITE_TYPE singleThree() {
    _tagUNITE_TYPE unit;
    StartUnite(unit, UNITE_TYPE_SINGLE, UNITE_TYPE_SINGLE, SK_INDEX_THREE);
    unit.cards[0] = 1;
    unit.count = 1;
    return unit;
}

// Times `hint` once a deal, the room's dealt hands in turn on the manager, a single three on
// the table; reports the median and the worst.
template <class Hint>
void timeOnDeals(benchmark::State& state, Hint hint) {
    const unsigned room = kRooms[state.range(0)];
    const auto hands = dealtHands(room);
    Table table;
    const _tagUNITE_TYPE standing = singleThree();
    quib::bench::timeEachItem(
        state, hands, [&](const auto& hand) { table.show(hand); },
        [&] { hint(*table.manager, standing); });
    state.SetLabel(roomName(room));
}

void BM_HintPress(benchmark::State& state) {
    timeOnDeals(state, [](CCardManager& manager, const _tagUNITE_TYPE& standing) {
        benchmark::DoNotOptimize(manager.OnReMind(standing));
    });
}
BENCHMARK(BM_HintPress)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Presses through the whole-group units and then every unit, until the proposals start again
// (the plain state, set by the second round, is emptied when the first round begins anew; a
// hand without whole-group units cycles through the plain ones, back to its first).
void BM_HintCycle(benchmark::State& state) {
    int presses = 0;
    timeOnDeals(state, [&presses](CCardManager& manager, const _tagUNITE_TYPE& standing) {
        bool secondRound = false;
        CardList first;
        for (int press = 0; press < 256; ++press, ++presses) {
            CardList proposed = manager.OnReMind(standing);
            if (proposed.empty()) break;
            bool plain = manager.getPlainHint().type != 0;
            bool whole = manager.getBestHint().type != 0;
            if (press == 0) {
                first = proposed;
            } else if ((secondRound && !plain) || (!whole && proposed == first)) {
                break;
            }
            secondRound = secondRound || plain;
        }
    });
    state.counters["presses"] = benchmark::Counter(presses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HintCycle)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_SortCardByValue(benchmark::State& state) {
    const auto hands = dealtHands(kRooms[0]);
    int out[SK_HAND_SLOTS];
    size_t deal = 0;
    for (auto _ : state) {
        const std::vector<int>& hand = hands[deal++ % hands.size()];
        benchmark::DoNotOptimize(
            CCardManager::sortCardByValue(hand.data(), out, static_cast<int>(hand.size())));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortCardByValue);

void BM_ShowSelfCards(benchmark::State& state) {
    const auto hands = dealtHands(kRooms[0]);
    Table table;
    size_t deal = 0;
    for (auto _ : state) {
        table.show(hands[deal++ % hands.size()]);
        benchmark::DoNotOptimize(table.manager->getHand().size());
    }
}
BENCHMARK(BM_ShowSelfCards)->Unit(benchmark::kMicrosecond);

}  // namespace
