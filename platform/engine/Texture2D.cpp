/*
 * Builds textures that know only their key and size, or that also carry an image's pixels.
 */
#include "platform/engine/Texture2D.h"

#include "platform/engine/Image.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& key, Size size) {
    return autoreleased(new Texture2D(key, size));
}

Texture2D* Texture2D::createWithImage(const Image* image, const std::string& key) {
    if (!image) return nullptr;
    Size size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
    auto* texture = new Texture2D(key, size);
    // The texture shares no storage with the image, which may change or go away afterwards.
    texture->pixels_ = std::make_shared<const std::vector<uint8_t>>(image->getData());
    return autoreleased(texture);
}

}  // namespace engine
