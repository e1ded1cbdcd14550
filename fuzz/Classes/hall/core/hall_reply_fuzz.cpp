// Feeds arbitrary replies and notifications to the hall core's dispatcher, as they would come
// from either connection: every reader must stay inside the payload, whatever its counts,
// lengths and texts say.
//
// The first byte picks the message id from the ids the core reads (or, past the list, takes
// the next four bytes as the id), the second the pending operation; the rest is the payload.
#include "Classes/hall/core/CoreImpl.h"
#include "platform/base/Log.h"
#include "platform/engine/AutoreleasePool.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"

#include <cstdint>
#include <cstring>

namespace {

const int kIds[] = {10,    39001, 50803, 50839, 60005, 60006, 60008, 60017, 60027, 60029,
                    60030, 60031, 60033, 60036, 60037, 60041, 60044, 60046, 60057, 60066,
                    60068, 60070, 60077, 60081, 60090, 60092, 60103, 1000,  1001,  1011,
                    69996, 70000, 80103, 80691, 80702, 80703, 80800, 115600};
constexpr size_t kIdCount = sizeof kIds / sizeof kIds[0];

struct Harness {
    hallfakes::ClientMaker maker;
    hallfakes::FakeStorage storage;
    hallfakes::FakeConfig config;
    hallfakes::FakeDelegate delegate;
    Harness() {
        platform::setLogSink([](const char*) {});
        CoreImpl* core = CoreImpl::sharedCoreImpl();
        core->init(&delegate, &config);
        core->createHallClient();
        core->connectRoom("127.0.0.1", "1");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    if (size < 2) return 0;
    size_t used = 2;
    int id = kIds[data[0] % kIdCount];
    if (data[0] >= 250 && size >= 6) {
        std::memcpy(&id, data + 2, 4);
        used = 6;
    }
    int operation = data[1] % 40;
    CoreImpl* core = CoreImpl::sharedCoreImpl();
    core->dispatch(data[1] & 0x80, id, operation, reinterpret_cast<const char*>(data + used),
                   static_cast<int>(size - used));
    harness.delegate.calls.clear();
    for (auto& client : harness.maker.clients) client->sent.clear();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
