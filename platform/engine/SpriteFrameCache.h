#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/RefMap.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

// The frames of the loaded sprite sheets, by name.
//
// The sheets' pictures are not shipped, so a loaded sheet is taken to hold a frame of every
// name: while any sheet is loaded, a frame of any name resolves (made on first request, sized
// by FrameSizes, in the texture of the first sheet loaded). With no sheet loaded, or after the
// frame was removed by name, the frame is missing: the lookup gives null and logs the name
// once. Frames added one by one are found whatever sheets are loaded.
//
// Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // A sheet by its property-list name; its texture is the given one, or the plist's name
    // with ".png" for ".plist".
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureKey);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSheetLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // The frame, or null (logged once per name) when it is missing.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // The same without the log line (for callers that test whether a frame exists).
    SpriteFrame* findSpriteFrame(const std::string& name);

    // Tests: no sheets, no frames, nothing logged yet.
    void reset();

private:
    SpriteFrameCache() = default;
    void drop(const std::string& name);

    struct Sheet {
        std::string plist;
        std::string textureKey;
    };
    std::map<std::string, Sheet> sheets_;
    std::string firstTexture_;
    RefMap<SpriteFrame> frames_;
    std::map<std::string, std::string> sheetOf_;  // frame name -> plist it was made for
    std::set<std::string> removed_;
    std::set<std::string> logged_;
};

}  // namespace engine
