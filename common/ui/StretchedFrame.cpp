/*
 * Builds the 9-slice sprite that createStretchedLayer adds as its child; the insets mark the
 * stretchable centre.
 */
#include "common/ui/StretchedFrame.h"

engine::Scale9Sprite* stretchedFrame(const char* frame, engine::Rect capInsets, engine::Size size) {
    engine::Scale9Sprite* sprite =
        engine::Scale9Sprite::createWithSpriteFrameName(frame, capInsets);
    sprite->setPreferredSize(size);
    sprite->setPosition(0, 0);
    return sprite;
}
