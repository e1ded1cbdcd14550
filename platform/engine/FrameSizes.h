#pragma once

#include <map>
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

// The sizes of the pictures. Every frame or image name resolves, with the size that
// "frames.json" in the resources gives it, else the size our generated picture set gives it
// ("picture_sizes.json" beside the generated pictures, in the same form), else the default
// size of "frames.json" (64 x 64 when the file gives none). The files are read on first use:
//
//     { "default": [64, 64], "frames": { "toast_bg.png": [60, 45], ... } }
//
// Main thread only.
class FrameSizes {
public:
    static constexpr const char* kFileName = "frames.json";
    static constexpr const char* kGeneratedFileName = "picture_sizes.json";

    static FrameSizes& shared();
    Size sizeOf(const std::string& name);
    bool isListed(const std::string& name);
    // Tests: give a name a size (or take one back) without the file.
    void setSize(const std::string& name, Size size);
    // Tests: forget the file and every set size; the next use reads the file again.
    void reset();

private:
    void load();
    void loadFile(const char* name, bool resources);

    std::map<std::string, Size> sizes_;
    Size default_{64, 64};
    bool loaded_ = false;
};

}  // namespace engine
