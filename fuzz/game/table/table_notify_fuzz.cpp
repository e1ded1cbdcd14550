// Feeds arbitrary game-server messages to the online table's receiver and through it to the
// scene: this game's notices (hand start and result with its dialog, the stages, popularity
// and props, the broadcast), the enter reply of a running game with its table image (the
// rebuilt hand) and the climbing game's, any message type, the waited session or another, any
// waiting state, and any payload. Nothing may be read beyond the payload or index past the
// table, and no count from the server may run past its record.
//
// Input: as FuzzNotice.h reads it.
#include <cstdint>

#include "fuzz/game/framework/FuzzNotice.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyNotify.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

constexpr int kIds[] = {
    10,       10100,    211000,   211010,   211011,   211200,   211240,   211300,   211700,
    201160,   221170,   223100,   211040,   211080,   401004,   401007,   401010,   401011,
    19840341, 19840343, 19840344, 19840345, 19840346, 19840347, 19840348, 19840349, 19840351,
    19840359, 1,        2,        3,        4,        210210,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    platform::setLogSink(fuzznotice::quiet);
    engine::Director::shared().reset();
    engine::Scene* stage = engine::Scene::create();
    engine::Director::shared().runWithScene(stage);
    {
        frameworkfakes::TableFixtureBase table;
        table.hall.gameIp = "127.0.0.1";
        table.hall.gamePort = "1";
        table.seatFive();
        frameworkfakes::RecordingClient client;
        CMyRequest request(&client);
        if (CGameScene* scene = CGameScene::create()) {
            stage->addChild(scene);
            request.setTableLayer(scene);
            scene->setGameConnect(&request);
            fuzznotice::deliver(*scene->getNotify(), &client, kIds, data, size);
            // A result opens its dialog half a second later; a rebuilt hand's clock runs.
            engine::FrameDriver::advance(1.0);
            scene->removeFromParent();
        }
        engine::FrameDriver::frames(1);
    }
    engine::Director::shared().reset();
    platform::setLogSink(nullptr);
    return 0;
}
