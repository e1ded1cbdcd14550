// Every drawn picture of the set shows something, and the whole set laid out on one sheet is
// written for review (tests/tools/picture_set.png in the build tree).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/PictureSet.h"

namespace {

constexpr int kCell = 72, kColumns = 24;

// The share of the picture's pixels that are not clear.
double inkShare(cairo_surface_t* png) {
    cairo_surface_flush(png);
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    if (!data || cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) return 1;
    long seen = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) seen += (row[x] >> 24) > 16;
    }
    return static_cast<double>(seen) / (static_cast<double>(w) * h);
}

TEST(PictureSheetTest, EveryDrawnPictureShowsSomethingAndTheSetIsLaidOutForReview) {
    const auto& entries = picturetest::projectCatalogue().entries();
    int drawn = static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                               [](const auto& e) { return e.isDrawn(); }));
    int rows = (drawn + kColumns - 1) / kColumns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kCell, rows * kCell);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.3, 0.2);
    cairo_paint(cr);
    int at = 0;
    for (const pictures::Entry& entry : entries) {
        if (!entry.isDrawn()) continue;
        std::string path = picturetest::buildPictures() + entry.name;
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
        // Even a thin line or a first animation frame covers a twentieth of its picture.
        EXPECT_GT(inkShare(png), 0.05) << entry.name << " is (nearly) empty";
        double scale = std::min(1.0, (kCell - 4.0) / std::max(entry.width, entry.height));
        cairo_save(cr);
        cairo_translate(cr, (at % kColumns) * kCell + 2, (at / kColumns) * kCell + 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(png);
        ++at;
    }
    cairo_destroy(cr);
    std::string out = std::string(QUIB_BINARY_DIR) + "/tests/tools/picture_set.png";
    EXPECT_EQ(cairo_surface_write_to_png(sheet, out.c_str()), CAIRO_STATUS_SUCCESS) << out;
    cairo_surface_destroy(sheet);
}

}  // namespace
