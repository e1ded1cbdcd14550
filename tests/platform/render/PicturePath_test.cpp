// A picture laid on by the painter, pixel for pixel against cairo's plain way of doing it: clip
// to the box, then paint the picture's part scaled into it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Sprite.h"
#include "platform/render/Canvas.h"
#include "platform/render/CoverageCache.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureSampler.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTest.h"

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

// Frames of overlapping pictures at random placements (turned and not, scaled, flipped,
// tinted, faint, some inside clipping nodes, parents and children on either side, the whole
// frame scaled or not), drawn by the renderer with our sampler, which skips what later
// pictures cover, and with cairo sampling everything: the same bytes.
class CoveredPictures : public rendertest::RenderTest {
protected:
    // A card of 60 x 84: rounded and clear outside the corners, every pixel inside its own.
    void writeCard() {
        cairo_surface_t* noise = noisyPicture(60, 84);
        cairo_surface_t* card = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 84);
        cairo_t* cr = cairo_create(card);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 10, 10, -M_PI / 2, 0);
        cairo_arc(cr, 50, 74, 10, 0, M_PI / 2);
        cairo_arc(cr, 10, 74, 10, M_PI / 2, M_PI);
        cairo_arc(cr, 10, 10, 10, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
        cairo_paint(cr);
        cairo_set_source_surface(cr, noise, 0, 0);
        cairo_paint_with_alpha(cr, 0.5);
        cairo_destroy(cr);
        cairo_surface_write_to_png(card, (assets.path() + "card.png").c_str());
        cairo_surface_destroy(card);
        cairo_surface_destroy(noise);
        std::ofstream(assets.path() + "frames.json")
            << R"({ "frames": { "quad.png": [40, 40], "card.png": [60, 84] } })";
    }
};

TEST_F(CoveredPictures, LaterPicturesCoverEarlierOnesToTheSamePixels) {
    writeCard();
    std::mt19937 random(1227);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        engine::Node* root = engine::Node::create();
        engine::Node* parent = root;
        for (int i = 0; i < 40; ++i) {
            engine::Sprite* sprite = engine::Sprite::create(chance(0.8) ? "card.png" : "quad.png");
            sprite->setPosition(uniform(0, 200), uniform(0, 160));
            sprite->setRotation(chance(0.7) ? uniform(-8, 8) : chance(0.5) ? 0 : uniform(-180, 180));
            sprite->setScale(chance(0.6) ? 1 : uniform(0.7, 1.25));
            sprite->setFlipX(chance(0.1));
            sprite->setFlipY(chance(0.1));
            if (chance(0.1)) sprite->setOpacity(static_cast<uint8_t>(uniform(1, 255)));
            if (chance(0.1)) {
                sprite->setColor(engine::Color3B{static_cast<uint8_t>(uniform(0, 256)),
                                                 static_cast<uint8_t>(uniform(0, 256)), 255});
            }
            if (chance(0.1)) {
                // A clipping node of whole or split pixels holds the pictures that follow.
                engine::DrawNode* stencil = engine::DrawNode::create();
                double size = chance(0.5) ? 100 : uniform(60, 140);
                stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(size, size),
                                       engine::Color4B(255, 255, 255, 255));
                engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
                clip->setPosition(std::floor(uniform(0, 120)), uniform(0, 100));
                root->addChild(clip);
                parent = clip;
            }
            // A child of the one before, over or under it, or a sibling.
            engine::Node* holder = chance(0.2) && !parent->getChildren().empty()
                                       ? parent->getChildren().back()
                                       : parent;
            if (holder != parent) sprite->setPosition(uniform(-20, 60), uniform(-20, 80));
            holder->addChild(sprite, chance(0.3) ? -1 : i);
        }
        // A frame of design points to pixels, or scaled as the director fills a screen.
        const float pixelsPerPoint = chance(0.5) ? 1 : static_cast<float>(uniform(0.8, 1.5));
        auto draw = [&](bool ownSampler) {
            render::useOwnSampler(ownSampler);
            render::CoverageCache::shared().clear();
            render::Canvas canvas(256, 224);
            canvas.clear({20, 70, 40, 255});
            render::Renderer::renderNode(*root, canvas, pixelsPerPoint);
            render::useOwnSampler(true);
            return canvas.rgbaBytes();
        };
        ASSERT_EQ(draw(true), draw(false));
    }
}

}  // namespace
