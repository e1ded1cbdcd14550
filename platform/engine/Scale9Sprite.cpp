/*
 * Builds stretchable sprites from an image file, a sprite frame or a frame's name, and stores what
 * is needed to cut and size them. A sprite whose init method fails is deleted by finishCreate.
 * Both frame routes go through setSpriteFrame(), which takes the name, texture key and rectangle
 * out of the frame and keeps no pointer to it.
 */
#include "platform/engine/Scale9Sprite.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createDefault<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    if (file.empty()) return nullptr;
    Size size = TextureCache::shared().addImage(file)->getContentSize();
    return create(file, Rect(Vec2(), size), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, Rect rect, Rect capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithFile(file, rect, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, Rect capInsets) {
    auto* sprite = new Scale9Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrameName(name, capInsets));
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, Rect rect, Rect capInsets) {
    if (file.empty()) return false;
    init();
    textureKey_ = TextureCache::shared().addImage(file)->getKey();
    textureRect_ = rect;
    capInsets_ = capInsets;
    setContentSize(rect.size);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
    if (!frame) return false;
    init();
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, Rect capInsets) {
    init();
    frameName_ = name;
    capInsets_ = capInsets;
    // The name is stored before this lookup because setSpriteFrame() returns early on null; a
    // missing frame therefore still leaves the name set.
    setSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frameName_ = frame->getName();
    textureKey_ = frame->getTextureKey();
    textureRect_ = frame->getRect();
    // This overwrites any preferred size, so set the preferred size after the frame.
    setContentSize(textureRect_.size);
}

Rect Scale9Sprite::getEffectiveCapInsets() const {
    // One positive side is enough for the insets to count as set. Otherwise a 90 by 60 frame gives
    // a centre 30 by 20 that starts at (30, 20).
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0) return capInsets_;
    Size size = getOriginalSize();
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

}  // namespace engine
