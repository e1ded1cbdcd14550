#include "platform/engine/SpriteFrameCache.h"

#include "platform/base/Log.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

std::string textureOfPlist(const std::string& plist) {
    const std::string suffix = ".plist";
    if (plist.size() > suffix.size() &&
        plist.compare(plist.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return plist.substr(0, plist.size() - suffix.size()) + ".png";
    }
    return plist + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& entry : frames_) entry.second->release();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, textureOfPlist(plist));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureKey) {
    if (plist.empty() || sheets_.count(plist)) return;
    TextureCache::shared().addImage(textureKey);
    sheets_.emplace(plist, Sheet{plist, textureKey});
    if (firstTexture_.empty()) firstTexture_ = textureKey;
    removed_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    if (!sheets_.erase(plist)) return;
    for (auto at = frames_.begin(); at != frames_.end();) {
        auto next = std::next(at);
        auto sheet = sheetOf_.find(at->first);
        if (sheet != sheetOf_.end() && sheet->second == plist) drop(at);
        at = next;
    }
    firstTexture_ = sheets_.empty() ? std::string() : sheets_.begin()->second.textureKey;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) drop(found);
    frames_.emplace(name, frame);
    removed_.erase(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) drop(found);
    removed_.insert(name);
}

void SpriteFrameCache::drop(std::map<std::string, SpriteFrame*>::iterator at) {
    SpriteFrame* frame = at->second;
    sheetOf_.erase(at->first);
    frames_.erase(at);
    frame->release();
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second;
    if (name.empty() || sheets_.empty() || removed_.count(name)) return nullptr;
    Size size = FrameSizes::shared().sizeOf(name);
    SpriteFrame* frame = SpriteFrame::create(name, firstTexture_, Rect(Vec2(), size));
    frame->retain();
    frames_.emplace(name, frame);
    for (const auto& sheet : sheets_) {
        if (sheet.second.textureKey == firstTexture_) {
            sheetOf_[name] = sheet.first;
            break;
        }
    }
    return frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame && logged_.insert(name).second) {
        platform::log("SpriteFrameCache::spriteFrameByName() no frame \"%s\": load its sheet first",
                      name.c_str());
    }
    return frame;
}

void SpriteFrameCache::reset() {
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    sheetOf_.clear();
    sheets_.clear();
    firstTexture_.clear();
    removed_.clear();
    logged_.clear();
}

}  // namespace engine
