// The one JSON parser and the engine's readers on top of it, on arbitrary bytes: the user
// defaults (from the writable folder) and the frame sizes (from the resources). The parser
// never throws; a text it takes writes back and parses to an equal value.
#include "platform/engine/JsonText.h"

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/UserDefault.h"

#include <json/writer.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    engine::FileUtils::shared().setResourceRoot(fuzzsupport::scratchFolder());
    engine::FileUtils::shared().setWritablePath(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value value;
    std::string error;
    if (engine::parseJson(begin, begin + size, value, &error)) {
        Json::StreamWriterBuilder writer;
        writer["emitUTF8"] = true;
        Json::Value again;
        fuzzsupport::require(engine::parseJson(Json::writeString(writer, value), again, &error),
                             "what it wrote parses");
        fuzzsupport::require(again == value, "the same value");
    } else {
        fuzzsupport::require(value.isNull(), "a failed parse leaves null");
    }

    const std::string& folder = fuzzsupport::scratchFolder();
    fuzzsupport::writeFile(folder + engine::UserDefault::kFileName, data, size);
    engine::UserDefault::reset();
    engine::UserDefault& defaults = engine::UserDefault::shared();
    defaults.getIntegerForKey("screen_bright", 1);
    defaults.getFloatForKey("vol", 1);
    defaults.getBoolForKey("flag");
    defaults.getStringForKey("date");
    engine::UserDefault::reset();

    fuzzsupport::writeFile(folder + engine::FrameSizes::kFileName, data, size);
    engine::FrameSizes::shared().reset();
    engine::FrameSizes::shared().sizeOf("a.png");
    engine::FrameSizes::shared().reset();
    return 0;
}
