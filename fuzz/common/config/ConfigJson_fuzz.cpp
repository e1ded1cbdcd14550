// The configuration's JSON readers on arbitrary bytes: the game configuration with its room
// configuration (from "mconfig.json"), the settings source and the file utilities' JSON read.
// None may throw or crash; each keeps its defaults where the text does not say otherwise.
#include "common/config/GameConfig.h"

#include "common/config/RoomConfig.h"
#include "common/config/Settings.h"
#include "common/config/SimpleFileOperator.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    engine::FileUtils::shared().setResourceRoot(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzsupport::writeFile(fuzzsupport::scratchFolder() + GameConfig::kFileName, data, size);
    GameConfig config;
    config.loadConfigure();
    int major = -7, minor = -7, build = -7;
    config.getGameVersion(major, minor, build);
    config.getHallVersion(major, minor, build);
    const GameConfig::RoomConfig& rooms = config.getRoomConfig();
    for (int users : {-1, 0, 10, 1 << 30}) {
        fuzzsupport::require(
            (rooms.getStateName(users) == nullptr) == (rooms.getStateImage(users) == nullptr),
            "a state has a name and a picture, or there is none");
    }
    rooms.getRankImage("");
    const int bouts = rooms.getBoutCountByRoomName(config.getAppName());
    fuzzsupport::require(bouts == 1 || bouts == 3, "a bout count of 1 or 3");

    Settings& settings = Settings::shared();
    settings.reset();
    if (settings.loadText(text)) settings.getBytes("codec_key");
    settings.reset();

    Json::Value value = SimpleFileOperator::loadJsonFromString(text);
    fuzzsupport::require(value.isNull() || value.isObject() || value.isArray(),
                         "an object, an array or null");
    return 0;
}
