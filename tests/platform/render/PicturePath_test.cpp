// A picture laid on by the painter, pixel for pixel against cairo's plain way of doing it: clip
// to the box, then paint the picture's part scaled into it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/render/Canvas.h"
#include "platform/render/Painter.h"

namespace {

// A picture of w x h whose every pixel differs from its neighbours, partly clear.
cairo_surface_t* noisyPicture(int w, int h) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* data = cairo_image_surface_get_data(picture);
    int stride = cairo_image_surface_get_stride(picture);
    uint32_t state = 17;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            state = state * 1103515245u + 12345u;
            uint32_t alpha = (x + y) % 5 == 0 ? (state >> 24) : 255;
            auto channel = [&](int shift) { return ((state >> shift) & 0xff) * alpha / 255; };
            row[x] = alpha << 24 | channel(8) << 16 | channel(16) << 8 | channel(4);
        }
    }
    cairo_surface_mark_dirty(picture);
    return picture;
}

struct Case {
    const char* name;
    double angle, scale, x, y;  // the device map: rotate, scale, then move
    engine::Rect source, box;
    bool flipX, flipY;
    uint8_t opacity;
};

void placeAndClear(cairo_t* cr, const Case& c) {
    cairo_set_source_rgb(cr, 0.2, 0.5, 0.3);
    cairo_paint(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, c.angle * M_PI / 180);
    cairo_scale(cr, c.scale, -c.scale);  // y up, as the renderer's nodes are
}

void drawPlainly(cairo_t* cr, cairo_surface_t* picture, const Case& c) {
    double w = c.box.size.width, h = c.box.size.height;
    cairo_translate(cr, c.box.minX() + (c.flipX ? w : 0), c.box.minY() + (c.flipY ? 0 : h));
    cairo_scale(cr, c.flipX ? -1 : 1, c.flipY ? 1 : -1);
    cairo_surface_t* part = cairo_surface_create_for_rectangle(
        picture, c.source.minX(), c.source.minY(), c.source.size.width, c.source.size.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_scale(cr, w / c.source.size.width, h / c.source.size.height);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, c.opacity / 255.0);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

TEST(PicturePath, LaysPicturesOnExactlyAsAClippedPaintDoes) {
    const engine::Rect whole(0, 0, 20, 14), part(3, 2, 9, 7);
    const Case cases[] = {
        {"whole, on pixels", 0, 1, 10, 50, whole, engine::Rect(0, 0, 20, 14), false, false, 255},
        {"whole, between pixels", 0, 1, 10.5, 50.25, whole, engine::Rect(0.3, 0, 20, 14), false,
         false, 255},
        {"flipped", 0, 1, 12, 40, whole, engine::Rect(0, 0, 20, 14), true, true, 255},
        {"turned a little", 5, 1, 20.4, 45.7, whole, engine::Rect(0, 0, 20, 14), false, false, 255},
        {"turned and scaled", 33, 1.7, 30, 50, whole, engine::Rect(-4, 1, 20, 14), false, true,
         255},
        {"a part stretched", 0, 1, 5, 60, part, engine::Rect(0, 0, 37, 23), false, false, 255},
        {"a part turned", -20, 0.8, 25.3, 58, part, engine::Rect(0, 0, 30, 30), true, false, 255},
        {"faint", 12, 1.2, 20, 50, whole, engine::Rect(0, 0, 20, 14), false, false, 128},
        {"partly off the canvas", 40, 2, -10, 20, whole, engine::Rect(0, 0, 20, 14), false, false,
         255},
        {"wholly off the canvas", 0, 1, 100, 50, whole, engine::Rect(0, 0, 20, 14), false, false,
         255},
    };
    cairo_surface_t* picture = noisyPicture(20, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render::Canvas ours(64, 64), plain(64, 64);
        cairo_t* cr = cairo_create(ours.surface());
        placeAndClear(cr, c);
        render::Painter painter(cr);
        painter.setNodeLook(c.opacity, engine::Color3B{255, 255, 255});
        painter.drawPicture(picture, c.source, c.box, c.flipX, c.flipY);
        cairo_destroy(cr);
        cr = cairo_create(plain.surface());
        placeAndClear(cr, c);
        drawPlainly(cr, picture, c);
        cairo_destroy(cr);
        EXPECT_EQ(ours.rgbaBytes(), plain.rgbaBytes());
    }
    cairo_surface_destroy(picture);
}

}  // namespace
