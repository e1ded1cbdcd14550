/*
 * Wraps a cairo ARGB32 image and converts between its premultiplied 32-bit pixels and straight
 * RGBA bytes. Code that reads the pixel memory directly flushes the surface first, and code that
 * writes it marks the surface dirty afterwards. The checksum is taken over the converted bytes, so
 * row padding does not count.
 */
#include "platform/render/Canvas.h"

#include <cairo.h>

#include <algorithm>

#include "platform/base/Log.h"

namespace render {

namespace {

// Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. Alpha 0 holds no colour and would divide by zero.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return alpha == 0 ? 0 : static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

Rgba straight(uint32_t argb) {
    uint32_t a = argb >> 24;
    return {unpremultiply((argb >> 16) & 0xff, a), unpremultiply((argb >> 8) & 0xff, a),
            unpremultiply(argb & 0xff, a), static_cast<uint8_t>(a)};
}

// The stride is in bytes and may exceed width * 4, so the row is found before the cast to pixels.
const uint32_t* row(cairo_surface_t* surface, int y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
}

}  // namespace

// The surface uses width_ and height_, which are declared, and so set, before it. On failure cairo
// returns an error surface, not null, so the destructor can destroy it either way.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
    if (!isValid()) platform::log("Canvas: cannot make an image of %d x %d", width, height);
}

Canvas::~Canvas() {
    cairo_surface_destroy(surface_);
}

bool Canvas::isValid() const {
    return width_ > 0 && height_ > 0 && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

void Canvas::clear(Rgba colour) {
    if (!isValid()) return;
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces the pixels; the default operator would blend a translucent colour with the
    // old image, and a transparent one would clear nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0,
                          colour.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Rgba Canvas::pixel(int x, int y) const {
    if (!isValid() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    cairo_surface_flush(surface_);
    return straight(row(surface_, y)[x]);
}

std::vector<uint8_t> Canvas::rgbaBytes() const {
    std::vector<uint8_t> bytes;
    if (!isValid()) return bytes;
    bytes.reserve(static_cast<size_t>(width_) * height_ * 4);
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* pixels = row(surface_, y);
        for (int x = 0; x < width_; ++x) {
            Rgba p = straight(pixels[x]);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return bytes;
}

bool Canvas::loadRgba(const std::vector<uint8_t>& rgba) {
    // The exact count is checked first, as the loop below reads four bytes for each pixel
    // unchecked.
    if (!isValid() || rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const uint8_t* from = rgba.data();
    for (int y = 0; y < height_; ++y) {
        auto* pixels = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x, from += 4) {
            uint32_t a = from[3];
            // Rounds to the nearest value, so a translucent colour may not read back exactly: 200
            // at alpha 128 is stored as 100 and read as 199.
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels[x] = a << 24 | premultiply(from[0]) << 16 | premultiply(from[1]) << 8 |
                        premultiply(from[2]);
        }
    }
    // Tells cairo that the pixels changed behind its back.
    cairo_surface_mark_dirty(surface_);
    return true;
}

// An invalid canvas has no bytes and gives the starting value.
uint64_t Canvas::checksum() const {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : rgbaBytes()) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool Canvas::writePng(const std::string& path) const {
    if (!isValid()) return false;
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        platform::log("Canvas::writePng: cannot write %s (%s)", path.c_str(),
                      cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace render
