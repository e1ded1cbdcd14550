/*
 * Answers size queries by picture name from a map that is filled from two JSON files at the first
 * query or change. The resources' file is read before the generated one, and entries are inserted
 * only where the name is new, so that order decides which size wins. A name in neither file gets
 * the default size. Bad entries are logged and skipped, so one of them does not spoil the rest.
 */
#include "platform/engine/FrameSizes.h"

#include <json/value.h>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"

namespace engine {

namespace {

// Accepts exactly two numbers, neither negative. `size` may have been written even when the result
// is false, so use it only after true.
bool readSize(const Json::Value& value, Size& size) {
    if (!value.isArray() || value.size() != 2 || !value[0].isNumeric() || !value[1].isNumeric()) {
        return false;
    }
    size = Size(value[0].asFloat(), value[1].asFloat());
    return size.width >= 0 && size.height >= 0;
}

}  // namespace

FrameSizes& FrameSizes::shared() {
    static FrameSizes sizes;
    return sizes;
}

void FrameSizes::load() {
    // Set before reading, so a missing or broken file is not tried again at each query; reset
    // allows a new try.
    loaded_ = true;
    loadFile(kFileName, true);
    loadFile(kGeneratedFileName, false);
}

// A name listed already keeps its size: a size set by a test, then the resources' own. The
// resources' file gives the default and is missed when it is not there; the generated set's
// file is optional.
void FrameSizes::loadFile(const char* name, bool resources) {
    std::optional<Bytes> data = FileUtils::shared().getFileData(name);
    if (!data) {
        if (resources) {
            platform::log(
                "FrameSizes::load() no %s in the resources: every picture has the default size",
                name);
        }
        return;
    }
    Json::Value root;
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(data->data());
    if (!parseJson(begin, begin + data->size(), root, &errors) || !root.isObject()) {
        platform::log("FrameSizes::load() %s is not a JSON object: %s", name, errors.c_str());
        return;
    }
    Size size;
    // A missing "default" reads as a JSON null, which readSize rejects, so the earlier default
    // stays.
    if (resources && readSize(root["default"], size)) default_ = size;
    const Json::Value& frames = root["frames"];
    if (!frames.isObject()) return;
    for (const std::string& frame : frames.getMemberNames()) {
        if (readSize(frames[frame], size)) {
            // emplace leaves an existing entry alone, which is what gives the first file
            // precedence.
            sizes_.emplace(frame, size);
        } else {
            platform::log("FrameSizes::load() \"%s\" in %s has no [width, height]: default size",
                          frame.c_str(), name);
        }
    }
}

Size FrameSizes::sizeOf(const std::string& name) {
    if (!loaded_) load();
    auto found = sizes_.find(name);
    return found == sizes_.end() ? default_ : found->second;
}

bool FrameSizes::isListed(const std::string& name) {
    if (!loaded_) load();
    // False also for a name that sizeOf answers with the default.
    return sizes_.count(name) != 0;
}

void FrameSizes::setSize(const std::string& name, Size size) {
    if (!loaded_) load();
    // Unlike loading, this replaces a size that is already there.
    sizes_[name] = size;
}

void FrameSizes::reset() {
    sizes_.clear();
    // The default is restored too, because the next file read may not give one.
    default_ = Size(64, 64);
    loaded_ = false;
}

}  // namespace engine
