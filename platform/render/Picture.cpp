/*
 * Resolves a node's frame name, or its texture key and rectangle, to a cached surface and the
 * source rectangle to sample from it. A frame name takes precedence and uses the entire file;
 * otherwise the rectangle is scaled from texture points to pixels. The surface is borrowed, so a
 * result must not be used after the cache is reset.
 */
#include "platform/render/Picture.h"

#include <cairo.h>

#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/PictureCache.h"

namespace render {

namespace {

engine::Rect wholeOf(cairo_surface_t* surface) {
    return engine::Rect(0, 0, static_cast<float>(cairo_image_surface_get_width(surface)),
                        static_cast<float>(cairo_image_surface_get_height(surface)));
}

}  // namespace

Picture Picture::find(const std::string& frameName, const std::string& textureKey,
                      const engine::Rect& textureRect) {
    Picture picture;
    PictureCache& cache = PictureCache::shared();
    if (!frameName.empty()) {
        // A frame of a sheet names a picture of its own: the sheet's layout is not known.
        picture.surface = cache.find(frameName);
        if (picture.surface) picture.source = wholeOf(picture.surface);
        // An empty rectangle would divide by zero, so the scale then stays at 1. A file 200 pixels
        // wide shown for a rectangle 100 points wide gives 2.
        if (picture.surface && textureRect.size.width > 0 && textureRect.size.height > 0) {
            picture.pixelsPerPoint_ = {picture.source.size.width / textureRect.size.width,
                                       picture.source.size.height / textureRect.size.height};
        }
        // A missing frame returns here without trying the texture key.
        return picture;
    }
    picture.surface = cache.find(textureKey);
    if (!picture.surface) return picture;
    engine::Rect whole = wholeOf(picture.surface);
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(textureKey);
    // With no texture under this key, one point counts as one pixel.
    engine::Size points = texture ? texture->getContentSize() : whole.size;
    if (points.width > 0 && points.height > 0) {
        picture.pixelsPerPoint_ = {whole.size.width / points.width,
                                   whole.size.height / points.height};
    }
    engine::Vec2 k = picture.pixelsPerPoint_;
    // At scale 2, a rectangle at (10, 20) sized 30 x 40 becomes (20, 40) sized 60 x 80.
    picture.source = engine::Rect(textureRect.minX() * k.x, textureRect.minY() * k.y,
                                  textureRect.size.width * k.x, textureRect.size.height * k.y);
    return picture;
}

}  // namespace render
