/*
 * Keeps one texture per key: both add methods return the one already stored and build another only
 * on a miss.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/FrameSizes.h"

namespace engine {

namespace {
bool pvrPremultiplied = false;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& key) {
    if (Texture2D* texture = textureForKey(key)) return texture;
    // The size is looked up once, here, so a later change in FrameSizes does not reach a cached
    // texture.
    Texture2D* texture = Texture2D::create(key, FrameSizes::shared().sizeOf(key));
    textures_.insert(key, texture);
    return texture;
}

Texture2D* TextureCache::addUIImage(const Image* image, const std::string& key) {
    if (Texture2D* texture = textureForKey(key)) return texture;
    Texture2D* texture = Texture2D::createWithImage(image, key);
    // A null image stores nothing, so the key stays free for a later call.
    if (texture) textures_.insert(key, texture);
    return texture;
}

void TextureCache::setPVRImagesHavePremultipliedAlpha(bool on) { pvrPremultiplied = on; }

bool TextureCache::isPVRImagesHavePremultipliedAlpha() { return pvrPremultiplied; }

void TextureCache::reset() {
    removeAllTextures();
    pvrPremultiplied = false;
}

}  // namespace engine
