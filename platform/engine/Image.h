#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

// Pixels in memory: width x height RGBA bytes (8 bits a channel, straight alpha), rows top to
// bottom. What a render texture reads back and what a texture can be made from.
//
// Main thread only.
class Image : public Ref {
public:
    // An image of the given pixels; null when their count is not width x height x 4.
    static Image* create(unsigned width, unsigned height, std::vector<uint8_t> rgba);

    unsigned getWidth() const { return width_; }
    unsigned getHeight() const { return height_; }
    std::vector<uint8_t>& getData() { return rgba_; }
    const std::vector<uint8_t>& getData() const { return rgba_; }

private:
    Image() = default;

    unsigned width_ = 0;
    unsigned height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
