#pragma once

#include "platform/engine/Layer.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

// The stock stretchable backgrounds share this: a 9-slice sprite of a frame, cut by the cap
// insets and given the size.
engine::Scale9Sprite* stretchedFrame(const char* frame, engine::Rect capInsets, engine::Size size);

// A layer kind of background: the layer's own initialisation, then the stretched frame as its
// only child at its origin (centre anchor). A missing frame leaves the layer empty.
template <class Background>
Background* createStretchedLayer(const char* frame, engine::Rect capInsets, engine::Size size) {
    Background* layer = engine::createDefault<Background>();
    if (layer) layer->addChild(stretchedFrame(frame, capInsets, size));
    return layer;
}

// A sprite kind of background: the 9-slice sprite itself, given the size; null when the frame
// is missing.
template <class Background>
Background* createStretchedSprite(const char* frame, engine::Rect capInsets, engine::Size size) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::shared().spriteFrameByName(frame);
    auto* sprite = new Background();
    if (!engine::finishCreate(sprite, sprite->initWithSpriteFrame(found, capInsets)))
        return nullptr;
    sprite->setPreferredSize(size);
    return sprite;
}
