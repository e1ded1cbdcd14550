/*
 * Builds button pictures by stacking a caption sprite on a plate, and makes grey or lighter copies
 * of a finished picture. The base init asks the virtual getButtonBgSprite for the plate, so a
 * subclass changes the colour by naming another frame, and the pressed classes run the same init
 * and then shrink the result. The frames must be in the sprite frame cache before a button is
 * created.
 */
#include "game/table/CMyBtnSprite.h"

#include <string>

#include "game/table/SpriteCopies.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kCaptionRise = 2;

}  // namespace

CMyBtnSprite* CMyBtnSprite::create(const char* caption) {
    return createButton<CMyBtnSprite>(caption);
}

bool CMyBtnSprite::init(const char* caption) {
    std::string plate = getButtonBgSprite();
    // The plate is looked up first, so an unnamed or unloaded one fails before any child is added.
    if (plate.empty() || !engine::SpriteFrameCache::shared().findSpriteFrame(plate)) return false;
    if (!initWithSpriteFrameName(plate)) return false;
    engine::Sprite* words = engine::Sprite::createWithSpriteFrameName(caption ? caption : "");
    engine::Size size = getContentSize();
    words->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The caption sits 2 units above the plate's middle.
    words->setPosition(size.width / 2, size.height / 2 + kCaptionRise);
    addChild(words, 0, kCaptionTag);
    return true;
}

bool CMyBluePressBtnSprite::init(const char* caption) {
    if (!CMyBtnSprite::init(caption)) return false;
    setScale(kPressedScale);
    return true;
}

bool CMyGreenPressBtnSprite::init(const char* caption) {
    if (!CMyBtnSprite::init(caption)) return false;
    setScale(kPressedScale);
    return true;
}

engine::Sprite* CHelpClass::graylightWithSprite(engine::Sprite* sprite, bool light,
                                                const char* name) {
    engine::Image* image = SpriteToImage(sprite, false);
    if (!image) return nullptr;
    if (light) {
        LightPixels(image->getData());
    } else {
        GreyPixels(image->getData());
    }
    std::string key = std::string(name ? name : "") + "_dis";
    engine::TextureCache& cache = engine::TextureCache::shared();
    // A key already in use keeps its earlier image, yet the sprite returned below is made from the
    // image just changed.
    if (!cache.textureForKey(key)) cache.addUIImage(image, key);
    return SpriteOfImage(image);
}
