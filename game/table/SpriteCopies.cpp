/*
 * Turns what a sprite shows into pixels and pixels back into a sprite. SpriteToImage draws and
 * reads back, SpriteOfImage wraps an image in a new sprite, and the two pixel functions recolour
 * RGBA bytes in place between such steps. Nothing is kept from one call to the next.
 */
#include "game/table/SpriteCopies.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Image.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr int kLight = 15;

}  // namespace

engine::Image* SpriteToImage(engine::Sprite* sprite, bool unflipped) {
    if (!sprite) return nullptr;
    engine::Size size = sprite->getContentSize();
    // Rounded up so that a partly covered edge is not cut: 10.2 wide gives 11.
    auto width = static_cast<unsigned>(std::ceil(size.width));
    auto height = static_cast<unsigned>(std::ceil(size.height));
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return nullptr;
    bool flipX = sprite->isFlipX(), flipY = sprite->isFlipY(), visible = sprite->isVisible();
    engine::Vec2 anchor = sprite->getAnchorPoint(), position = sprite->getPosition();
    if (unflipped) {
        sprite->setFlipX(false);
        sprite->setFlipY(false);
    }
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    // A picture its menu item hides (the normal one of a held button) is copied all the same.
    sprite->setVisible(true);
    target->begin();
    target->visit(sprite);
    target->end();
    // The caller's sprite itself was changed for the drawing, so each saved property is put back.
    sprite->setVisible(visible);
    sprite->setFlipX(flipX);
    sprite->setFlipY(flipY);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return target->newImage();
}

engine::Sprite* SpriteOfImage(const engine::Image* image) {
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
}

void GreyPixels(std::vector<uint8_t>& rgba) {
    // Four bytes a pixel; an incomplete group at the end is left alone.
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        // The weights add up to 0.9, so the byte cannot overflow and white turns to 229.
        double grey = 0.2 * rgba[at] + 0.4 * rgba[at + 1] + 0.3 * rgba[at + 2];
        auto g = static_cast<uint8_t>(grey);
        rgba[at] = rgba[at + 1] = rgba[at + 2] = g;
    }
}

void LightPixels(std::vector<uint8_t>& rgba) {
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        if (rgba[at + 3] != 255) continue;
        for (size_t c = at; c < at + 3; ++c) {
            // The sum is an int, so 250 + 15 is capped at 255 and does not wrap.
            if (rgba[c] != 0) rgba[c] = static_cast<uint8_t>(std::min(rgba[c] + kLight, 255));
        }
    }
}
