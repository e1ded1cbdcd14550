// Feeds arbitrary records to the stored-accounts reader behind a header of this device (so
// that the records are read), and the same bytes as the common file: listing, deleting and
// saving must keep to the files' whole records and hand out texts that end inside their
// fields.
#include "Classes/hall/core/UserData.h"
#include "common/config/Settings.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Harness {
    std::string folder;
    std::string header;  // of this device
    bool ready = false;

    Harness() {
        platform::setLogSink([](const char*) {});
        char pattern[] = "/tmp/quib-account-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = std::string(pattern) + "/";
        engine::FileUtils::shared().setWritablePath(folder);
        if (!Settings::shared().loadFile(QUIB_SOURCE_DIR "/tests/settings.json")) return;
        UserData::setDeviceReader([this] {
            return UserData::Device{"356938035643809", "android-fuzz", "hall-fuzz",
                                    folder + "common.usl"};
        });
        UserData::saveUserList20("seed", 1, true, "seed-password");
        FILE* in = std::fopen(UserData::ownPath().c_str(), "rb");
        if (!in) return;
        header.resize(UserData::kHeaderSize);
        ready = std::fread(&header[0], 1, header.size(), in) == header.size();
        std::fclose(in);
    }
    void write(const std::string& path, const std::string& bytes) {
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return;
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
};

void check(const _tagUSERLIST_USER20& entry) {
    if (strnlen(entry.szUserName, sizeof entry.szUserName) == sizeof entry.szUserName ||
        strnlen(entry.szPassword, sizeof entry.szPassword) == sizeof entry.szPassword) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    if (!harness.ready) return 0;
    std::string records(reinterpret_cast<const char*>(data), size);
    harness.write(UserData::ownPath(), harness.header + records);
    harness.write(harness.folder + "common.usl", size % 2 ? records : harness.header + records);
    _tagUSERLIST_USER20 list[UserData::kMaxUsers];
    int count = 0, last = 0;
    UserData::getUserList20(count, last, list);
    if (count < 0 || count > static_cast<int>(UserData::kMaxUsers)) __builtin_trap();
    for (int i = 0; i < count; ++i) check(list[i]);
    if (count > 0) UserData::deleteUser(list[0].szUserName);
    UserData::saveUserList20("after", 2, size % 3 == 0, "after-password");
    return 0;
}
