/*
 * Keeps a table of frames that fills itself on demand. Loading a sheet records its name and
 * texture without creating frames; findSpriteFrame makes each one at its first lookup and notes
 * which sheet it belongs to. Removing a sheet uses those notes to drop the frames made for it,
 * while frames added by hand have no note and stay. Names removed one by one are remembered so
 * that a lookup does not make them again.
 */
#include "platform/engine/SpriteFrameCache.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

// "ui/menu.plist" gives "ui/menu.png" and "menu" gives "menu.png". A name that is just the suffix
// is not shortened, so the stem is never empty.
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

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, textureOfPlist(plist));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureKey) {
    // Loading the same plist twice does nothing, even with another texture key; the first key
    // stays.
    if (plist.empty() || sheets_.count(plist)) return;
    TextureCache::shared().addImage(textureKey);
    sheets_.emplace(plist, Sheet{plist, textureKey});
    if (firstTexture_.empty()) firstTexture_ = textureKey;
    // A newly loaded sheet may supply any name, so earlier removals by name stop applying.
    removed_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    if (!sheets_.erase(plist)) return;
    // The names are gathered first because drop erases from sheetOf_, which would invalidate the
    // iterator of the loop above it.
    std::vector<std::string> dropped;
    for (const auto& entry : sheetOf_) {
        if (entry.second == plist) dropped.push_back(entry.first);
    }
    for (const std::string& name : dropped) drop(name);
    // The map is ordered by plist name, so new frames now use the texture of the sheet whose name
    // sorts first. Frames already made keep their own key.
    firstTexture_ = sheets_.empty() ? std::string() : sheets_.begin()->second.textureKey;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Cuts the tie to a sheet, so removing that sheet later does not take this frame with it.
    sheetOf_.erase(name);
    frames_.insert(name, frame);  // takes the new one before it gives up the old
    removed_.erase(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    drop(name);
    removed_.insert(name);
}

// Forgets the frame without marking the name as removed, so a later lookup can make it again while
// a sheet is loaded. removeSpriteFrameByName adds that mark.
void SpriteFrameCache::drop(const std::string& name) {
    sheetOf_.erase(name);
    frames_.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) {
    if (SpriteFrame* found = frames_.find(name)) return found;
    // Frames already in the table were returned above, so these tests stop just the making of new
    // ones.
    if (name.empty() || sheets_.empty() || removed_.count(name)) return nullptr;
    Size size = FrameSizes::shared().sizeOf(name);
    SpriteFrame* frame = SpriteFrame::create(name, firstTexture_, Rect(Vec2(), size));
    frames_.insert(name, frame);
    // Finds the sheet to charge the frame to. If two sheets share the texture, the one whose name
    // sorts first gets it, and removing the other leaves the frame in place.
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
    // The insert succeeds just the first time a name is seen, which limits the log to one line per
    // name until reset.
    if (!frame && logged_.insert(name).second) {
        platform::log("SpriteFrameCache::spriteFrameByName() no frame \"%s\": load its sheet first",
                      name.c_str());
    }
    return frame;
}

void SpriteFrameCache::reset() {
    frames_.clear();
    sheetOf_.clear();
    sheets_.clear();
    firstTexture_.clear();
    removed_.clear();
    logged_.clear();
}

}  // namespace engine
