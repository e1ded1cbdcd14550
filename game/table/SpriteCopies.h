#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Copies of a sprite made from its pixels: the sprite and its children are drawn into an
// off-screen picture of its content size, read back as an image and shown by a new sprite
// that holds the only reference to the image's texture. Without a renderer the picture stays
// transparent.

// The sprite drawn from its origin, its anchor at (0, 0), shown even where it is hidden, and
// (when asked) its flips off while it is drawn; null when it has no size.
engine::Image* SpriteToImage(engine::Sprite* sprite, bool unflipped);
// A sprite showing the image, autoreleased.
engine::Sprite* SpriteOfImage(const engine::Image* image);

// Every pixel grey, g = trunc(0.2 red + 0.4 green + 0.3 blue), alpha kept.
void GreyPixels(std::vector<uint8_t>& rgba);
// Every opaque pixel lighter: each channel that is not 0 gains 15, up to 255.
void LightPixels(std::vector<uint8_t>& rgba);
