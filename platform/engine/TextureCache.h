#pragma once

#include <map>
#include <string>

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
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t count() const { return textures_.size(); }

    // Whether textures of compressed images count as having premultiplied alpha (the screens
    // declare it before loading their sheets).
    static void setPVRImagesHavePremultipliedAlpha(bool on);
    static bool isPVRImagesHavePremultipliedAlpha();

    // Tests: no textures, the default declarations.
    void reset();

    ~TextureCache();

private:
    TextureCache() = default;

    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
