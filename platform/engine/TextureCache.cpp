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

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& key) {
    if (Texture2D* texture = textureForKey(key)) return texture;
    Texture2D* texture = Texture2D::create(key, FrameSizes::shared().sizeOf(key));
    texture->retain();
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) return;
    Texture2D* texture = found->second;
    textures_.erase(found);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::setPVRImagesHavePremultipliedAlpha(bool on) {
    pvrPremultiplied = on;
}

bool TextureCache::isPVRImagesHavePremultipliedAlpha() {
    return pvrPremultiplied;
}

void TextureCache::reset() {
    removeAllTextures();
    pvrPremultiplied = false;
}

}  // namespace engine
