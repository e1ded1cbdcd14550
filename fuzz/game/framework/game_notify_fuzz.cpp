// Feeds arbitrary game-server messages to the table's receivers over the table state: every
// notice id the receivers know, any message type, the waited session or another, any waiting
// state, and any payload. Nothing may be read beyond the payload or index past the table.
//
// Input: as FuzzNotice.h reads it.
#include <cstdint>

#include "fuzz/game/framework/FuzzNotice.h"
#include "platform/base/Log.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

constexpr int kIds[] = {
    10,     10100,  60027,  210070, 60031,  60086,  201200, 201210, 210078, 210085, 210086,
    210200, 210210, 210220, 210530, 211000, 211010, 211011, 211020, 211025, 211028, 211030,
    211110, 211130, 211132, 211134, 211136, 211137, 211138, 211200, 211240, 211300, 211430,
    211440, 211600, 211700, 211800, 214100, 214101, 214102, 214103, 201160, 210541, 210542,
    221165, 221168, 221170, 223100, 229500, 229550, 229570, 229580, 1,      2,      3,
    4,      12345,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    platform::setLogSink(fuzznotice::quiet);
    frameworkfakes::TableFixtureBase table;
    table.seatFive();
    frameworkfakes::RecordingClient client;
    CMyRequest request(&client);
    frameworkfakes::FakeLayer layer;
    layer.connect = &request;
    request.setTableLayer(&layer);
    fuzznotice::FuzzNotify notify;
    notify.setTableLayer(&layer);
    fuzznotice::deliver(notify, &client, kIds, data, size);
    platform::setLogSink(nullptr);
    return 0;
}
