// Feeds arbitrary answers of the game server to the table's safe box and relief money: a
// waited reply in any of the safe-box states, a failure of any code the table knows, and the
// relief replies, each with any payload. Nothing may be read beyond the payload.
//
// Input: byte 0 picks what is fed, byte 1 the waiting state or the failure code; the rest is
// the payload.
#include <cstdint>
#include <vector>

#include "common/text/StringUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "tests/game/framework/MoneyTable.h"

namespace {

constexpr int kCodes[] = {1011,  50998, 60005,  60017,  60019,  60023,  60029,  60038,
                          60039, 60040, 60042,  60050,  60070,  60071,  60078,  60092,
                          60095, 60101, 210060, 229600, 229601, 229603, 229604, 10100};

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    platform::setLogSink(quiet);
    engine::Director::shared().reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    {
        frameworkfakes::TableFixtureBase state;
        state.seatFive();
        moneyfakes::PlaneFactory planes;
        moneytable::PlateTable* table = moneytable::PlateTable::create();
        scene->addChild(table);
        table->menuMoneyBoxCallback(nullptr);  // no request object: the plane alone

        std::vector<char> bytes(data + 2, data + size);
        const char* payload = bytes.empty() ? nullptr : bytes.data();
        int length = static_cast<int>(bytes.size());
        int waiting = WAITING_LOOK_SAFE_DEPOSIT + data[1] % 7;
        state.app->GetResponse()->wait(1, waiting);
        REQUEST reply{};
        reply.nRequestID = 10;
        reply.pData = const_cast<char*>(payload);
        reply.nDataLen = length;
        switch (data[0] % 4) {
            case 0:
                table->onNotify(&reply, waiting);
                break;
            case 1:
                table->safeBoxFailed(kCodes[data[1] % (sizeof kCodes / sizeof kCodes[0])], payload,
                                     length);
                break;
            case 2:
                table->OnAfterGetWelConfig(data[1] & 1, 0, payload, length);
                break;
            default:
                table->OnAfterApplyWel(data[1] & 1, 0, 0, payload, length);
                break;
        }
        scene->removeAllChildren();
    }
    engine::Director::shared().reset();
    StringUtils::purgeStringUtils();
    platform::setLogSink(nullptr);
    return 0;
}
