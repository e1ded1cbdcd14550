#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(Rgba o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// An image the renderer draws into: width x height pixels, row 0 at the top, starting fully
// transparent. Pixels are kept premultiplied, as cairo draws them; reads give straight alpha.
//
// Not thread safe: one thread at a time.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // False when the size was not positive or cairo could not allocate the image.
    bool isValid() const;

    void clear(Rgba colour);
    Rgba pixel(int x, int y) const;  // transparent outside the image
    // The image as rows of RGBA bytes, top row first (the order PNG and textures use).
    std::vector<uint8_t> rgbaBytes() const;
    // Takes such bytes as the image; false (nothing changed) when their count does not fit.
    bool loadRgba(const std::vector<uint8_t>& rgba);
    // FNV-1a over the RGBA bytes: equal images, equal checksums.
    uint64_t checksum() const;
    bool writePng(const std::string& path) const;

    cairo_surface_t* surface() const { return surface_; }

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

}  // namespace render
