// Feeds arbitrary game-server messages through the table's receivers to a climbing-game table
// layer on stage: the chat from the table, deposit changes, aborts, positions, entering and
// the waited replies reach the layer's own handlers. Nothing may be read beyond the payload or
// index past the table, and no message box or bubble may be shown from a bad chair.
//
// Input: byte 0 picks the id, byte 1 the waiting state (bit 7: a game runs), byte 2 the
// message type (bit 0) and whether the head carries the waited session (bit 1); the rest is
// the payload.
#include <cstdint>
#include <vector>

#include "game/framework/SKGameNotify.h"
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
constexpr int kWaitedSession = 7;

struct FuzzNotify : CSKGameNotify {
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
};

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    platform::setLogSink(quiet);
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
        FuzzNotify notify;
        notify.setTableLayer(table);
        fixture.app->GetResponse()->wait(kWaitedSession, data[1] % 24);
        if (data[1] & 0x80) fixture.app->GameRun();

        std::vector<char> payload(data + 3, data + size);
        REQUEST message;
        message.nRequestID = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
        message.nMsgType = (data[2] & 1) ? 2 : 1;
        message.nDataLen = static_cast<int>(payload.size());
        message.pData = payload.empty() ? nullptr : payload.data();
        _tagCONTEXT_HEAD head;
        head.nSessionId = (data[2] & 2) ? kWaitedSession : 0;
        notify.onDataReceived(&client, &head, &message);
        engine::Director::shared().step(1.0f / 60);
        table->setGameConnect(nullptr);
        engine::Director::shared().reset();
    }
    engine::SpriteFrameCache::shared().reset();
    platform::setLogSink(nullptr);
    return 0;
}
