// The cost of one engine frame: a scene of 500 nodes, 200 running actions and 100 schedules.

#include <benchmark/benchmark.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace {

using namespace engine;

// The index sums in BM_Frame depend on these: actions sit on every second node and schedules on
// every fifth, so 500 nodes have room for at most 250 actions and 100 schedules.
constexpr int kNodes = 500;
constexpr int kActions = 200;
constexpr int kSchedules = 100;

// 50 panels of 9 children each, plus the panels themselves = 500 nodes.
std::vector<Node*> buildScene(Scene* scene) {
    std::vector<Node*> nodes;
    while (static_cast<int>(nodes.size()) < kNodes) {
        Node* panel = Node::create();
        panel->setContentSize(Size(200, 100));
        // The size grows by ten a panel, so the z orders run 0, 3, 6, 2, 5, 1, 4 and repeat;
        // siblings are not added in drawing order.
        scene->addChild(panel, static_cast<int>(nodes.size() % 7));
        nodes.push_back(panel);
        for (int i = 0; i < 9 && static_cast<int>(nodes.size()) < kNodes; ++i) {
            Node* child = Node::create();
            child->setContentSize(Size(20, 20));
            panel->addChild(child, i % 3, i);
            nodes.push_back(child);
        }
    }
    return nodes;
}

Action* makeAction(int i) {
    // The 200 actions split into 50 of each kind, all repeating forever so that none runs out
    // during the timing.
    switch (i % 4) {
        case 0:
            return RepeatForever::create(Sequence::create(
                {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))}));
        case 1:
            return RepeatForever::create(RotateBy::create(0.1f, -30));
        case 2:
            return RepeatForever::create(
                Sequence::create({FadeOut::create(0.3f), FadeIn::create(0.3f),
                                  CallFunc::create([] {}), DelayTime::create(0.1f)}));
        default:
            return RepeatForever::create(
                EaseOut::create(ScaleTo::create(0.3f, 1.0f + (i % 5) * 0.1f), 2.5f));
    }
}

void BM_Frame(benchmark::State& state) {
    Director& director = Director::shared();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    std::vector<Node*> nodes = buildScene(scene);
    for (int i = 0; i < kActions; ++i) nodes[i * 2]->runAction(makeAction(i));
    int fired = 0;
    for (int i = 0; i < kSchedules; ++i) {
        float interval = (i % 10) * 0.1f;  // every frame up to every 0.9 s
        // The last index is 99 * 5 + 1 = 496, still inside the 500 nodes.
        nodes[i * 5 + 1]->schedule(
            "tick", [&fired](float) { ++fired; }, interval);
    }
    // One untimed step first, so work done only on the first frame stays out of the loop.
    director.step(1.0f / 60);
    for (auto _ : state) director.step(1.0f / 60);
    state.counters["actions"] = static_cast<double>(ActionManager::shared().totalRunningActions());
    state.counters["timers"] = static_cast<double>(Scheduler::shared().timerCount());
    benchmark::DoNotOptimize(fired);
    // The tick callbacks hold a reference to the local fired, so the reset comes before it goes
    // out of scope, and after the counters are read.
    director.reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
