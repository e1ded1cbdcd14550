/*
 * Builds an image only from a buffer of the matching length.
 */
#include "platform/engine/Image.h"

#include <cstddef>

namespace engine {

Image* Image::create(unsigned width, unsigned height, std::vector<uint8_t> rgba) {
    auto* image = new Image();
    // Widening before multiplying avoids 32-bit overflow where size_t is wider. A 2 x 2 image
    // needs 16 bytes.
    bool fits = rgba.size() == static_cast<size_t>(width) * height * 4;
    if (fits) {
        image->width_ = width;
        image->height_ = height;
        image->rgba_ = std::move(rgba);
    }
    return finishCreate(image, fits);
}

}  // namespace engine
