#pragma once

#include <string>

#include "platform/engine/RefMap.h"
#include "platform/engine/Texture2D.h"

namespace engine {

// The pictures in use, by key. Adding an image that is not there yet makes its texture, sized
// by FrameSizes; the cache holds one reference to each texture until it is removed.
//
// Main thread only.
class TextureCache {
public:
    static TextureCache& shared();

    Texture2D* addImage(const std::string& key);
    // A texture of the image's pixels under the key; the one already there when the key is
    // taken. Null for a null image.
    Texture2D* addUIImage(const Image* image, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const { return textures_.find(key); }
    void removeTextureForKey(const std::string& key) { textures_.erase(key); }
    void removeAllTextures() { textures_.clear(); }
    size_t count() const { return textures_.size(); }

    // Whether textures of compressed images count as having premultiplied alpha (the screens
    // declare it before loading their sheets).
    static void setPVRImagesHavePremultipliedAlpha(bool on);
    static bool isPVRImagesHavePremultipliedAlpha();

    // Tests: no textures, the default declarations.
    void reset();

private:
    TextureCache() = default;

    RefMap<Texture2D> textures_;
};

}  // namespace engine
