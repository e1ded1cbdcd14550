#pragma once

#include <string>

#include "platform/engine/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// The pixels that show a sprite-like node: a picture of the assets and the rectangle of it in
// pixels (row 0 at the top). A named frame shows the file of that name; a node without a frame
// name shows its rectangle (in the texture's points) of the texture's file.
struct Picture {
    cairo_surface_t* surface = nullptr;  // owned by the PictureCache; null: no such picture
    engine::Rect source;

    // The picture of a frame or of a texture's rectangle, or one without a surface.
    static Picture find(const std::string& frameName, const std::string& textureKey,
                        const engine::Rect& textureRect);
    // Texture points to picture pixels on each axis.
    engine::Vec2 pixelsPerPoint() const { return pixelsPerPoint_; }

private:
    engine::Vec2 pixelsPerPoint_{1, 1};
};

}  // namespace render
