// What some pictures must look like where the table and the hall use them: pictures shown
// mirrored read the same, a hanging notice keeps its top clear, and a ground under dark text is
// light.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/tools/PictureSet.h"
#include "tools/pictures/Drawing.h"

namespace {

// A drawn picture of the build's set, read back.
class Png {
public:
    explicit Png(const std::string& name)
        : surface_(cairo_image_surface_create_from_png((picturetest::buildPictures() + name).c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // The premultiplied ARGB of a pixel.
    uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
    }

private:
    cairo_surface_t* surface_;
};

int largestChannelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    }
    return gap;
}

// The relative luminance of a colour (0..255 a channel), as contrast ratios use it.
double luminance(double r, double g, double b) {
    auto linear = [](double c) {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The seat plates on the right flip their head pictures towards the table: the portraits and
// their tears carry no words and read the same mirrored.
TEST(PictureLooksTest, PicturesShownMirroredReadTheSame) {
    int checked = 0;
    for (const pictures::Entry& entry : picturetest::projectCatalogue().entries()) {
        const bool head = (entry.name.rfind("game_player_", 0) == 0 && entry.name != "game_player_frame_01.png") ||
                          entry.name == "game_man.png" || entry.name == "game_woman.png";
        if (head) {
            EXPECT_EQ(entry.kind, "portrait") << entry.name;
        }
        if (entry.kind != "portrait" && entry.kind != "tears") continue;
        Png png(entry.name);
        ASSERT_TRUE(png.ok()) << entry.name;
        int differing = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width() / 2; ++x) {
                differing += largestChannelGap(png.at(x, y), png.at(png.width() - 1 - x, y)) > 32;
            }
        }
        EXPECT_LT(differing, png.width() * png.height() / 200) << entry.name << ": " << differing << " pixels";
        ++checked;
    }
    EXPECT_GE(checked, 18 + 8 * 4) << "the eighteen head pictures and the tears' frames";
}

TEST(PictureLooksTest, AHangingNoticeKeepsItsTopClear) {
    for (const pictures::Entry& entry : picturetest::projectCatalogue().entries()) {
        if (entry.kind != "notice") continue;
        Png png(entry.name);
        ASSERT_TRUE(png.ok()) << entry.name;
        const int clear = static_cast<int>(entry.height * pictures::kNoticeClearShare);
        for (int y = 0; y < clear; ++y) {
            for (int x = 0; x < png.width(); ++x) ASSERT_EQ(png.at(x, y) >> 24, 0u) << entry.name << " at " << x << ", " << y;
        }
        EXPECT_GT(png.at(png.width() / 2, clear + 4) >> 24, 200u) << entry.name << ": its panel";
    }
}

// An icon with clear sides paints nothing in the strips beside its round face.
TEST(PictureLooksTest, AnIconWithClearSidesPaintsNothingBesideItsFace) {
    for (const pictures::Entry& entry : picturetest::projectCatalogue().entries()) {
        if (entry.kind != "clearicon") continue;
        Png png(entry.name);
        ASSERT_TRUE(png.ok()) << entry.name;
        const int side = (png.width() - png.height()) / 2;
        ASSERT_GT(side, 0) << entry.name << ": no room beside its face";
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < side; ++x) {
                for (int at : {x, png.width() - 1 - x}) {
                    ASSERT_EQ(png.at(at, y) >> 24, 0u) << entry.name << " at " << at << ", " << y;
                }
            }
        }
        EXPECT_GT(png.at(png.width() / 2, png.height() / 2) >> 24, 200u)
            << entry.name << ": its face";
    }
}

// The player information's prop counts are dark brown (46, 34, 24) on their ground: the
// ground, over the darkest screen, gives them at least the 4.5 : 1 of readable text.
TEST(PictureLooksTest, TheCountGroundIsLightUnderItsDarkText) {
    Png png("hall_flowregg_num_bg.png");
    ASSERT_TRUE(png.ok());
    const uint32_t p = png.at(png.width() / 2, png.height() / 2);  // premultiplied: over black
    const double ground = luminance((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
    const double text = luminance(46, 34, 24);
    EXPECT_GE((ground + 0.05) / (text + 0.05), 4.5) << std::hex << p;
}

}  // namespace
