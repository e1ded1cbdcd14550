// Feeds arbitrary game-server messages through the table's receivers to a climbing-game table
// layer on stage: the chat from the table, deposit changes, aborts, positions, entering and
// the waited replies reach the layer's own handlers. Nothing may be read beyond the payload or
// index past the table.
//
// Input: as FuzzNotice.h reads it.
#include <cstdint>

#include "fuzz/game/framework/FuzzNotice.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/framework/TestTable.h"

namespace {

constexpr int kIds[] = {10,     10100,  210200, 210210, 210220, 211000, 211010, 211011,
                        211028, 211200, 211201, 211600, 211700, 210078, 210085, 210086,
                        201160, 221170, 223100, 60031,  1,      2,      3,      4};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    platform::setLogSink(fuzznotice::quiet);
    {
        frameworkfakes::TableFixtureBase fixture;
        fixture.seatFive();
        engine::Director::shared().reset();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        frameworkfakes::RecordingClient client;
        CMyRequest request(&client);
        tablelayertest::TestTable* table = tablelayertest::TestTable::create();
        scene->addChild(table);
        table->setGameConnect(&request);
        request.setTableLayer(table);
        fuzznotice::FuzzNotify notify;
        notify.setTableLayer(table);
        fuzznotice::deliver(notify, &client, kIds, data, size);
        engine::Director::shared().step(1.0f / 60);
        table->setGameConnect(nullptr);
        engine::Director::shared().reset();
    }
    engine::SpriteFrameCache::shared().reset();
    platform::setLogSink(nullptr);
    return 0;
}
