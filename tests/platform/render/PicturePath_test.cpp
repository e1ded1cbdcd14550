// A picture laid on by the painter, pixel for pixel against cairo's plain way of doing it: clip
// to the box, then paint the picture's part scaled into it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/CoverageCache.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureSampler.h"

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

// A placement drawn at random: any angle (most of them slight, as cards lie), scales about the
// picture's own size and beyond, positions between pixels, whole and cut-out parts (on whole
// pixels or between them), flips, faint nodes.
Case randomCase(std::mt19937& random) {
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    auto whole = [&](double low, double high) { return std::floor(uniform(low, high)); };
    Case c{};
    c.name = "";
    c.angle = chance(0.6) ? uniform(-8, 8) : uniform(-180, 180);
    c.scale = chance(0.5) ? uniform(0.95, 1.05) : uniform(0.6, 2.5);
    c.x = uniform(20, 108);
    c.y = uniform(20, 108);
    if (chance(0.6)) {
        c.source = engine::Rect(0, 0, 60, 84);
    } else if (chance(0.5)) {
        double x = whole(0, 40), y = whole(0, 60);
        c.source = engine::Rect(x, y, whole(2, 60 - x), whole(2, 84 - y));
    } else {
        c.source = engine::Rect(uniform(0, 20), uniform(0, 30), uniform(2, 40), uniform(2, 54));
    }
    double w = chance(0.5) ? c.source.size.width : uniform(8, 90);
    double h = chance(0.5) ? c.source.size.height : uniform(8, 90);
    c.box = engine::Rect(uniform(-40, 0), uniform(-40, 0), w, h);
    c.flipX = chance(0.2);
    c.flipY = chance(0.2);
    c.opacity = chance(0.9) ? 255 : static_cast<uint8_t>(uniform(1, 255));
    return c;
}

// The painter's own sampler against cairo's, pixel for pixel, at placements drawn at random,
// tinted or not, inside drawing areas of whole pixels or between them. Cairo draws with fresh
// coverage masks; the painter with those it kept, the placement drawn a moment before at a
// move of whole pixels (or none) among them.
TEST(PicturePath, LaysTurnedPicturesOnAsCairoDoesAtAnyPlacement) {
    std::mt19937 random(20261227);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    cairo_surface_t* picture = noisyPicture(60, 84);
    for (int i = 0; i < 1500; ++i) {
        const Case c = randomCase(random);
        engine::Color3B tint{255, 255, 255};
        if (uniform(0, 1) < 0.2) {
            auto channel = [&] { return static_cast<uint8_t>(uniform(0, 256)); };
            tint = engine::Color3B{channel(), channel(), channel()};
        }
        int clip = static_cast<int>(uniform(0, 3));  // none, on whole pixels, between them
        cairo_rectangle_t area{uniform(0, 60), uniform(0, 60), uniform(40, 100), uniform(40, 100)};
        if (clip == 1) {
            area = cairo_rectangle_t{std::floor(area.x), std::floor(area.y),
                                     std::floor(area.width), std::floor(area.height)};
        }
        SCOPED_TRACE("case " + std::to_string(i) + ": angle " + std::to_string(c.angle) +
                     ", scale " + std::to_string(c.scale) + ", clip " + std::to_string(clip));
        enum Way { kOwnSampler, kCairoSampler };
        auto draw = [&](Way way, const Case& at) {
            render::Canvas canvas(128, 128);
            cairo_t* cr = cairo_create(canvas.surface());
            if (clip) {
                cairo_rectangle(cr, area.x, area.y, area.width, area.height);
                cairo_clip(cr);
            }
            placeAndClear(cr, at);
            render::useOwnSampler(way == kOwnSampler);
            render::Painter painter(cr);
            painter.setNodeLook(at.opacity, tint);
            painter.drawPicture(picture, at.source, at.box, at.flipX, at.flipY);
            render::useOwnSampler(true);
            cairo_destroy(cr);
            return canvas.rgbaBytes();
        };
        Case moved = c;
        moved.x += std::floor(uniform(-8, 8));
        moved.y += std::floor(uniform(-8, 8));
        draw(kOwnSampler, c);
        const std::vector<uint8_t> ours = draw(kOwnSampler, moved);
        render::CoverageCache::shared().clear();
        ASSERT_EQ(ours, draw(kCairoSampler, moved));
    }
    cairo_surface_destroy(picture);
}

// The sampler's kernels (a pixel at a time, and each of the wide ones this processor runs)
// agree on maps drawn at random (reaching past the picture's edges, stepping backwards), over
// random pixels through random coverage (none, whole or partial, in runs and alone), on rows
// of every width about the kernels' steps.
TEST(PicturePath, EveryKernelSamplesAlike) {
    std::mt19937 random(7);
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<render::SamplerKernel> kernels = render::samplerKernels();
    ASSERT_EQ(kernels.front(), render::SamplerKernel::Plain);
    std::printf("sampler kernels: %zu\n", kernels.size());
    cairo_surface_t* pictures[] = {noisyPicture(23, 17), noisyPicture(60, 84), noisyPicture(1, 5)};
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE("map " + std::to_string(i));
        cairo_surface_t* picture = pictures[i % 3];
        render::SampledPicture sampled;
        sampled.data = cairo_image_surface_get_data(picture);
        sampled.stride = cairo_image_surface_get_stride(picture);
        sampled.width = cairo_image_surface_get_width(picture);
        sampled.height = cairo_image_surface_get_height(picture);
        render::SampleMap map;
        // Mostly maps that stay on the picture (turned cards), some that wander past it.
        const bool onPicture = uniform(0, 1) == 0;
        for (auto& row : map.m) {
            row[0] = onPicture ? uniform(-70000, 70000) : uniform(-80000, 80000);
            row[1] = onPicture ? uniform(-70000, 70000) : uniform(-80000, 80000);
            row[2] = onPicture ? uniform(0, 10) * 65536 + uniform(0, 0xffff)
                               : uniform(-20, 40) * 65536 + uniform(0, 0xffff);
        }
        map.offsetX = uniform(-5, 5);
        map.offsetY = uniform(-5, 5);
        const int w = uniform(1, 40), h = uniform(1, 30);
        std::vector<uint8_t> coverage(w * h);
        const int runs = uniform(0, 2);  // coverage alone, in runs of whole, or all whole
        for (uint8_t& c : coverage) {
            c = runs == 2 ? 255 : uniform(0, 3) == 0 ? 0 : uniform(0, 1) ? 255 : uniform(0, 255);
        }
        if (runs == 1) {
            for (int at = 0; at < w * h; at += uniform(1, 20)) coverage[at] = uniform(0, 255);
        }
        std::vector<uint8_t> start(w * h * 4);
        for (uint8_t& byte : start) byte = static_cast<uint8_t>(uniform(0, 255));
        render::CoveredPixels pixels;
        pixels.stride = w * 4;
        pixels.x = uniform(-10, 10);
        pixels.y = uniform(-10, 10);
        pixels.width = w;
        pixels.height = h;
        pixels.mask = coverage.data();
        pixels.maskStride = w;
        std::vector<uint8_t> plain = start;
        pixels.data = plain.data();
        render::laySampledWith(render::SamplerKernel::Plain, pixels, sampled, map);
        for (render::SamplerKernel kernel : kernels) {
            std::vector<uint8_t> wide = start;
            pixels.data = wide.data();
            render::laySampledWith(kernel, pixels, sampled, map);
            ASSERT_EQ(wide, plain) << "kernel " << static_cast<int>(kernel);
        }
    }
    for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
}

}  // namespace
