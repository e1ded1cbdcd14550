/*
 * Checks that the shared picture cache refuses pictures beyond its size limits and logs each
 * refusal once. The test writes PNG files into the fixture's asset folder, some truly that large
 * and one that only claims to be, then looks them up by name while capturing the log.
 */
#include "platform/render/PictureCache.h"

#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/render/RenderTest.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using render::PictureCache;
using PictureCacheTest = rendertest::RenderTest;

void writeBlank(const std::string& path, int width, int height) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_write_to_png(picture, path.c_str());
    cairo_surface_destroy(picture);
}

// A small PNG whose header declares another size (its header checksum made right again).
void writeDeclaring(const std::string& path, uint32_t width, uint32_t height) {
    writeBlank(path, 1, 1);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto putBe32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    putBe32(16, width);
    putBe32(20, height);
    // The checksum covers the chunk's type and its 13 data bytes, 17 from offset 12, so it has to
    // be computed after both sizes are written.
    putBe32(29, crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 1.5 MB picture could declare 20,000 x 20,000 and be decoded into a surface of 1.5 GB.
TEST_F(PictureCacheTest, PicturesOverTheSizeLimitsAreMissingAndSaidOnce) {
    struct Case {
        const char* name;
        int width, height;
        bool loads;
    };
    // One side exactly at 8192 loads; one pixel more in either direction doesn't.
    const Case cases[] = {
        {"widest.png", 8192, 1, true},
        {"too_wide.png", 8193, 1, false},
        {"too_tall.png", 1, 8193, false},
    };
    for (const Case& c : cases) writeBlank(assets.path() + c.name, c.width, c.height);
    writeDeclaring(assets.path() + "huge.png", 20000, 20000);

    enginetest::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(c.loads, PictureCache::shared().find(c.name) != nullptr) << c.name;
    }
    EXPECT_EQ(nullptr, PictureCache::shared().find("huge.png"));
    EXPECT_EQ(nullptr, PictureCache::shared().find("huge.png"));
    // One line each for too_wide.png, too_tall.png and huge.png; the second lookup of huge.png
    // adds none. ASSERT stops here on a mismatch, so back() below has a line to read.
    ASSERT_EQ(3u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines.back().find("huge.png is 20000 x 20000, over the"))
        << log.lines.back();
}

}  // namespace
