// The widgets' hot paths: scrolling a long list, laying out a wrapped text, finding the item
// under a finger.

#include <benchmark/benchmark.h>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

using namespace engine;

class Rows : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(600, 80); }
    unsigned numberOfCellsInTableView(TableView*) override { return 1000; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

// One scroll step of a 1000-row list in a 600 x 640 view: 8 rows show, a new one comes in.
void BM_TableViewScrollStep(benchmark::State& state) {
    Director::shared().reset();
    Rows rows;
    TableView* table = TableView::create(&rows, Size(600, 640));
    table->retain();
    Vec2 low = table->minContainerOffset();
    float y = low.y;
    for (auto _ : state) {
        y += 80;
        if (y > 0) y = low.y;
        table->setContentOffset(Vec2(0, y));
        benchmark::DoNotOptimize(table->getCellsUsed().size());
    }
    table->release();
    Director::shared().reset();
}
BENCHMARK(BM_TableViewScrollStep);

// A 200-character mixed text wrapped in a 540-point box (a message box's text).
void BM_LabelWrappedLayout(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 2 ? "\xE4\xBD\xA0\xE5\xA5\xBD" : " abc ";
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextMetrics::measure(text, 36, 540));
    }
}
BENCHMARK(BM_LabelWrappedLayout);

// A tap on the last of 50 items of a menu (the worst case of the hit test), began and ended.
void BM_MenuTap(benchmark::State& state) {
    Director::shared().reset();
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    std::vector<MenuItem*> items;
    for (int i = 0; i < 50; ++i) {
        MenuItemSprite* item = MenuItemSprite::create(Sprite::create("i.png", Rect(0, 0, 20, 20)),
                                                      nullptr, [](Ref*) {});
        item->setPosition(-600 + 24 * i, 0);
        items.push_back(item);
    }
    scene->addChild(Menu::createWithArray(items));
    Vec2 last(640 - 600 + 24 * 49, 360);
    TouchDispatcher& touches = TouchDispatcher::shared();
    for (auto _ : state) {
        touches.touchBegan(1, last);
        touches.touchEnded(1, last);
    }
    Director::shared().reset();
}
BENCHMARK(BM_MenuTap);

}  // namespace
