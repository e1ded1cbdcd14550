// The online table's hand: the selection check that runs on every touch, on a 41-card hand,
// leading and following; and whole hands against the stand-in game server (a process of its
// own) under the virtual clock: a throw's round trip from the tap to its notice handled (median
// and worst, in counters) and hands per second of the client's work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/session/GameData.h"
#include "game/framework/CCard.h"
#include "game/framework/GameInfoEx.h"
#include "game/rules/CardFunctions.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyNotify.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/peers/Frames.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"

namespace {

void quiet(const char*) {}

// A scene of five players on a running director; requests recorded, or over the real
// connection when a port is given.
struct Table {
    // The fixture is already built when this body runs, so address, port and user go into it
    // before CGameScene::create. The default port "1" serves the run without a peer.
    explicit Table(const std::string& port = "1") {
        platform::setLogSink(quiet);
        SK_InstallCardFunctions(SK_DefaultCardFunctions());
        engine::Director::shared().reset();
        stage = engine::Scene::create();
        engine::Director::shared().runWithScene(stage);
        table.hall.gameIp = "127.0.0.1";
        table.hall.gamePort = port;
        table.hall.user.userId = 501;
        table.seatFive();
        GameData::sharedGameData()->fillGamePlayer();
        scene = CGameScene::create();
        stage->addChild(scene);
    }
    // The log sink goes back last, so whatever the removal, the frame and the reset log stays
    // quiet. The fixture is destroyed after this body and is still there while the scene is
    // removed.
    ~Table() {
        scene->removeFromParent();
        engine::FrameDriver::frames(1);
        engine::Director::shared().reset();
        platform::setLogSink(nullptr);
    }
    frameworkfakes::TableFixtureBase table;
    engine::Scene* stage = nullptr;
    CGameScene* scene = nullptr;
};

void BM_CheckSelectOn41Cards(benchmark::State& state) {
    Table table;
    GameManager* manager = table.scene->getGameManager();
    std::vector<int> ids;
    // The step of 53 is one less than a pack of 54, so the first ids 11, 64, 117 and 170 are
    // positions 11, 10, 9 and 8 of successive packs; the modulo wraps the later ones into range.
    for (int i = 0; i < 41; ++i) ids.push_back((i * 53 + 11) % SK_MAX_CARDS);
    manager->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    CGameInfoEx* info = CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo();
    info->SetStatus(SK_STATUS_THROW | SK_STATUS_PLAYING);
    _tagGAME_PUBLIC_INFO* pub = table.scene->GetPublicInfoEx();
    pub->standingChair = state.range(0) ? 2 : -1;  // following or leading
    pub->unite = {};
    pub->unite.type = UNITE_TYPE_COUPLE;
    pub->unite.count = 1;
    pub->unite.cards[0] = 0;
    CardList hand(manager->getHand().begin(), manager->getHand().end());
    // Two cards taken by their place in the hand, whatever their ranks, and selected once before
    // the loop, so only the check is timed.
    CardList pair(hand.begin(), hand.begin() + 2);
    manager->selectCards(pair);
    for (auto _ : state) table.scene->OPE_CheckSelect();
    state.SetLabel(state.range(0) ? "following" : "leading");
}
BENCHMARK(BM_CheckSelectOn41Cards)->Arg(0)->Arg(1);

// Chair 0 plays by the hint, throwing what it raises and passing otherwise.
void BM_WholeHandsAgainstTheStandIn(benchmark::State& state) {
    if (!peers::loadTestSettings()) return state.SkipWithError("no test settings");
    using Wall = std::chrono::steady_clock;
    std::vector<double> micros;
    double hands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto peer = peers::PeerProcess::start(std::string(QUIB_BINARY_DIR) + "/tests/peers/game_peer",
                                              {"--seconds", "120", "--seat-timeout", "0.5"});
        if (!peer) return state.SkipWithError("game_peer did not start");
        platform::Clock::setFixed(1767225600);
        auto table = std::make_unique<Table>(peer->portText());
        CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
        peers::pumpUntil([&] { return table->scene->getChildByTag(10045)->isVisible(); });
        state.ResumeTiming();
        table->scene->menuStartCallback(nullptr);
        peers::pumpUntil([&] { return app->IsGameRunning(); });
        GameManager* manager = table->scene->getGameManager();
        // Gives up after 36,000 passes even if the hand has not ended; a hand still running then
        // is not added to the total.
        for (int frame = 0; frame < 60 * 600 && app->IsGameRunning(); ++frame) {
            engine::Node* menu = table->scene->getChildByTag(CGameScene::kDeclarePlayTag);
            if (menu && menu->isVisible()) {
                const int held = manager->GetIMHandCount();
                table->scene->menuReMindCallback(nullptr);
                // The menu is asked again after the hint: raised cards are thrown, with none
                // raised the turn is passed, and with the menu gone neither is done.
                if (menu->isVisible() && !manager->getSelectedCards().empty()) {
                    const auto start = Wall::now();
                    table->scene->menuThrowCallback(nullptr);
                    // A sample needs the menu hidden by the throw and the hand then smaller than
                    // held within the limit, so a throw that fails either test is missing from
                    // both median and worst. Wall is a steady clock because platform::Clock is
                    // fixed during the hand.
                    if (!menu->isVisible() &&
                        peers::pumpUntil([&] { return manager->GetIMHandCount() < held; }, 2.0)) {
                        micros.push_back(std::chrono::duration<double, std::micro>(Wall::now() - start).count());
                    }
                } else if (menu->isVisible()) {
                    table->scene->OPE_PassCard();
                }
            }
            engine::FrameDriver::frames(1);
            peers::pumpUntil([&] { return !app->GetResponse()->isWaiting(); }, 2.0);
        }
        hands += app->IsGameRunning() ? 0 : 1;
        state.PauseTiming();
        // The client side goes down while the peer still runs, and only then does the system clock
        // return. Timing must be running again when the pass ends, since the next one starts by
        // pausing it.
        table.reset();
        peer->stop();
        platform::Clock::useSystem();
        state.ResumeTiming();
    }
    // Sorting puts the median at the middle index and the worst last: of 6 samples, index 3 is the
    // fourth smallest. With no samples both counters are left out, as back() needs an element.
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["throw_median_us"] = micros[micros.size() / 2];
        state.counters["throw_worst_us"] = micros.back();
    }
    state.counters["hands_per_s"] = benchmark::Counter(hands, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeHandsAgainstTheStandIn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
