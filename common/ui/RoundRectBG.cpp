/*
 * Loads the sheet first, because the shared sprite helper looks the frame up in the cache.
 */
#include "common/ui/RoundRectBG.h"

#include "common/ui/StretchedFrame.h"

RoundRectBG* RoundRectBG::Create(engine::Size size) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("base_all.plist");
    return createStretchedSprite<RoundRectBG>("all_dialog2.png", engine::Rect(21, 21, 156, 156),
                                              size);
}
