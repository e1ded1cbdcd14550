#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer.h"
#include "tests/platform/engine/TempFolder.h"

namespace rendertest {

// Pictures of known colours, drawn with cairo into a resource folder of the test's own:
//   quad.png    40 x 40: top left red, top right green, bottom left blue, bottom right white
//   frame9.png  30 x 30: a green border 10 pixels wide round a magenta centre
// "frames.json" gives the engine their sizes.
inline void writePictures(const std::string& folder) {
    cairo_surface_t* quad = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(quad);
    const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        cairo_rectangle(cr, (i % 2) * 20, (i / 2) * 20, 20, 20);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(quad, (folder + "quad.png").c_str());
    cairo_surface_destroy(quad);

    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
    cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_rectangle(cr, 10, 10, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(frame, (folder + "frame9.png").c_str());
    cairo_surface_destroy(frame);

    std::ofstream(folder + "frames.json")
        << R"({ "default": [64, 64], "frames": { "quad.png": [40, 40], "frame9.png": [30, 30] } })";
}

// A clean engine whose resources are the test pictures, a frame of 1280 x 720, the renderer
// drawing the render textures.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePictures(assets.path());
        engine::FileUtils::shared().setResourceRoot(assets.path());
        engine::FrameSizes::shared().reset();
        engine::TextureCache::shared().reset();
        render::PictureCache::shared().reset();
        engine::Director::shared().reset();
        render::Renderer::install();
    }
    void TearDown() override {
        engine::Director::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        engine::FileUtils::reset();
        render::PictureCache::shared().reset();
    }

    enginetest::TempFolder assets;
};

constexpr render::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr render::Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A colour layer of a size with its bottom-left corner at a point.
inline engine::LayerColor* block(engine::Color4B colour, float width, float height, float x,
                                 float y) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, width, height);
    layer->setPosition(x, y);
    return layer;
}

// Colours within a small distance (antialiasing and rounding).
inline ::testing::AssertionResult near(render::Rgba actual, render::Rgba expected, int slack = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > slack; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") is not (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
