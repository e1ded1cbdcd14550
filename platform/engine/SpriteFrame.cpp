/*
 * Builds an immutable frame and returns it autoreleased, so whoever keeps it must retain it.
 */
#include "platform/engine/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& textureKey,
                                 Rect rect) {
    return autoreleased(new SpriteFrame(name, textureKey, rect));
}

}  // namespace engine
