/*
 * Turns a file, a texture, a frame or a frame name into the same small state: a texture key, a
 * rectangle and a frame name. The init methods end in setTexture or setDisplayFrame, and
 * setTextureRect keeps the node's content size equal to the rectangle's. A texture that carries
 * pixels is also retained by the sprite; others are looked up in the texture cache by key whenever
 * they are asked for.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Sprite::~Sprite() {
    if (imageTexture_) imageTexture_->release();
}

Sprite* Sprite::create() {
    return createDefault<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, Rect rect) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gets an empty rectangle here, so that initWithTexture can reject it instead
    // of this line dereferencing it.
    return createWithTexture(texture, Rect(Vec2(), texture ? texture->getContentSize() : Size()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrameName(name));
}

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) return false;
    Texture2D* texture = TextureCache::shared().addImage(file);
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& file, Rect rect) {
    if (file.empty()) return false;
    return initWithTexture(TextureCache::shared().addImage(file), rect);
}

bool Sprite::initWithTexture(Texture2D* texture, Rect rect) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

// Succeeds even when the frame is missing: the name set first then stays, with no texture and an
// empty rectangle. A found frame replaces it with the frame's own name.
bool Sprite::initWithSpriteFrameName(const std::string& name) {
    frameName_ = name;
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (frame) setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Must come first, because setTexture clears the frame name and overwrites the key that the
    // next lines fill in. It also releases a held image texture, which getTexture would otherwise
    // go on preferring to the frame's.
    setTexture(nullptr);
    frameName_ = frame->getName();
    textureKey_ = frame->getTextureKey();
    setTextureRect(frame->getRect());
}

// Compares values, not pointers, so another frame object with equal name, key and rectangle counts
// as displayed. Changing the rectangle through setTextureRect makes this false.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getName() == frameName_ && frame->getTextureKey() == textureKey_ &&
           frame->getRect() == textureRect_;
}

// A missing name leaves the current picture and name untouched, unlike initWithSpriteFrameName,
// which keeps the missing name.
void Sprite::setDisplayFrameName(const std::string& name) {
    setDisplayFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

void Sprite::setTextureRect(Rect rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

Texture2D* Sprite::getTexture() const {
    if (imageTexture_) return imageTexture_;
    return TextureCache::shared().textureForKey(textureKey_);
}

// Leaves the rectangle as it was, so callers set it afterwards. A null texture empties the key.
void Sprite::setTexture(Texture2D* texture) {
    Texture2D* image = texture && texture->getPixels() ? texture : nullptr;
    // Retain before release: if the same texture is set again, releasing first could destroy it.
    if (image) image->retain();
    if (imageTexture_) imageTexture_->release();
    imageTexture_ = image;
    textureKey_ = texture ? texture->getKey() : std::string();
    frameName_.clear();
}

}  // namespace engine
