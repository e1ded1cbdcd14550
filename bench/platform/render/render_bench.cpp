// The cost of drawing one full-screen frame of about 350 nodes (a table-like screen: a background,
// panels of 9-slices with labels, rows of card sprites, buttons, a clipped list), with the
// renderer on and off, so that the cost of drawing shows apart from the frame's logic.
//
// The pictures are placeholders (the assets hold none of these names), as on any screen
// before its art exists.

#include <benchmark/benchmark.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

int countNodes(const Node& node) {
    int count = 1;
    for (const Node* child : node.getChildren()) count += countNodes(*child);
    return count;
}

Node* panel(int i) {
    Scale9Sprite* background =
        Scale9Sprite::create("bench_panel.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    background->setPreferredSize(Size(240, 90));
    background->setPosition(140 + (i % 5) * 250, 650 - (i / 5) * 100);
    Label* name = Label::create("玩家 " + std::to_string(i), "Arial", 24);
    name->setPosition(120, 60);
    background->addChild(name);
    Label* score = Label::create(std::to_string(1000 * i + 88), "Arial", 20);
    score->setPosition(120, 25);
    score->setColor(Color3B{255, 220, 0});
    background->addChild(score);
    return background;
}

// Five card rows of 54 sprites, turned a little, each card moving.
void addCards(Scene* scene) {
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 54; ++i) {
            Sprite* card = Sprite::create("bench_card.png");
            card->setPosition(60 + i * 21.5f, 120 + row * 70);
            card->setRotation((i % 7) * 2.0f - 6);
            card->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.5f, Vec2(0, 4)), MoveBy::create(0.5f, Vec2(0, -4))})));
            scene->addChild(card, row);
        }
    }
}

void addList(Scene* scene) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(300, 200), Color4B(255, 255, 255, 255));
    ClippingNode* list = ClippingNode::create(stencil);
    list->setPosition(960, 20);
    for (int i = 0; i < 12; ++i) {
        LayerColor* row = LayerColor::create(Color4B(40, 60, 90, 220), 300, 36);
        row->setPosition(0, i * 40);
        row->addChild(Label::create("消息 " + std::to_string(i), "Arial", 20));
        list->addChild(row);
    }
    scene->addChild(list, 10);
}

Scene* buildScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(12, 70, 40, 255)), -1);
    for (int i = 0; i < 10; ++i) scene->addChild(panel(i), 5);
    addCards(scene);
    for (int i = 0; i < 6; ++i) {
        ControlButton* button = ControlButton::create(Label::create("按钮", "Arial", 28),
                                                      Scale9Sprite::create("bench_button.png"));
        button->setPreferredSize(Size(150, 60));
        button->setPosition(120 + i * 170, 30);
        scene->addChild(button, 20);
    }
    addList(scene);
    return scene;
}

class Frame {
public:
    Frame() {
        Director::shared().reset();
        render::Renderer::install();
        scene_ = buildScene();
        Director::shared().runWithScene(scene_);
        Director::shared().step(0);
    }
    ~Frame() { Director::shared().reset(); }
    void step() { Director::shared().step(1.0f / 60); }
    void draw() { render::Renderer::renderScene(*scene_, canvas_); }
    int nodes() const { return countNodes(*scene_); }

private:
    Scene* scene_ = nullptr;
    render::Canvas canvas_{1280, 720};
};

void BM_FrameDrawn(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) {
        frame.step();
        frame.draw();
    }
    state.counters["nodes"] = frame.nodes();
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMillisecond);

void BM_FrameRendererOff(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) frame.step();
    state.counters["nodes"] = frame.nodes();
}
BENCHMARK(BM_FrameRendererOff)->Unit(benchmark::kMillisecond);

// The drawing alone, the scene standing still.
void BM_DrawOnly(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) frame.draw();
    state.counters["nodes"] = frame.nodes();
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace
