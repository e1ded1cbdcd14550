#include "platform/render/Occlusion.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace render {

namespace {

// The centres c of a row at which a * c + b + slope * yc lies within [low, high], as two
// lines in yc; false where the picture's axis runs along the rows (never for a turned one:
// such a cover is left out, which is always safe).
bool lines(double a, double b, double slope, double low, double high, double from[2],
           double to[2]) {
    if (std::fabs(a) < 1e-9) return false;
    double lowC[2] = {(low - b) / a, -slope / a}, highC[2] = {(high - b) / a, -slope / a};
    const double* first = a > 0 ? lowC : highC;
    const double* last = a > 0 ? highC : lowC;
    from[0] = first[0], from[1] = first[1];
    to[0] = last[0], to[1] = last[1];
    return true;
}

// floor and ceil for the small values of pixel positions, without a call into the library.
int floorOf(double value) {
    const int whole = static_cast<int>(value);
    return whole - (value < whole);
}

int ceilOf(double value) {
    const int whole = static_cast<int>(value);
    return whole + (value > whole);
}

}  // namespace

std::vector<Occlusion::Reach> Occlusion::reachesOver(int node, int x0, int y0, int x1,
                                                     int y1) const {
    std::vector<Reach> reaches;
    for (const Cover& cover : covers_) {
        if (cover.node <= node || cover.x1 <= x0 || cover.x0 >= x1 || cover.y1 <= y0 ||
            cover.y0 >= y1)
            continue;
        const double* m = cover.map;
        Reach reach{cover.x0, cover.y0, cover.x1, cover.y1, {}, {}, {}, {}};
        if (lines(m[0], m[4], m[2], cover.u0, cover.u1, reach.fromU, reach.toU) &&
            lines(m[1], m[5], m[3], cover.v0, cover.v1, reach.fromV, reach.toV)) {
            reaches.push_back(reach);
        }
    }
    return reaches;
}

void Occlusion::coveredSpans(const std::vector<Reach>& reaches, int y, int x0, int x1,
                             std::vector<Span>* spans) {
    spans->clear();
    const double yc = y + 0.5;
    for (const Reach& reach : reaches) {
        if (y < reach.y0 || y >= reach.y1) continue;
        const double from =
            std::max(reach.fromU[0] + reach.fromU[1] * yc, reach.fromV[0] + reach.fromV[1] * yc);
        const double to =
            std::min(reach.toU[0] + reach.toU[1] * yc, reach.toV[0] + reach.toV[1] * yc);
        if (from > to) continue;
        // Whole pixels whose centres lie within.
        const int first = std::max({ceilOf(std::max(from, -1e6) - 0.5), reach.x0, x0});
        const int last = std::min({floorOf(std::min(to, 1e6) - 0.5) + 1, reach.x1, x1});
        if (first < last) spans->push_back({first, last});
    }
    if (spans->size() < 2) return;
    std::sort(spans->begin(), spans->end(), [](Span a, Span b) { return a.x0 < b.x0; });
    size_t kept = 1;
    for (size_t i = 1; i < spans->size(); ++i) {
        Span& last = (*spans)[kept - 1];
        const Span span = (*spans)[i];
        if (span.x0 <= last.x1) {
            last.x1 = std::max(last.x1, span.x1);
        } else {
            (*spans)[kept++] = span;
        }
    }
    spans->resize(kept);
}

namespace {

using PartKey = std::tuple<cairo_surface_t*, int, int, int, int>;

// Each part's inset, with a reference to its picture.
struct Insets {
    std::map<PartKey, int> parts;
    void forget() {
        for (auto& entry : parts) cairo_surface_destroy(std::get<0>(entry.first));
        parts.clear();
    }
    ~Insets() { forget(); }
};

Insets& kept() {
    static Insets insets;
    return insets;
}

std::map<PartKey, int>& insets() {
    return kept().parts;
}

// Every pixel that is not opaque keeps the inset past its distance from the nearest edge.
int scanInset(cairo_surface_t* picture, int x, int y, int width, int height) {
    if (cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32) return 0;
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int inset = 0;
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<const uint32_t*>(data + (y + row) * stride) + x;
        for (int col = 0; col < width; ++col) {
            if ((pixels[col] >> 24) == 255) continue;
            inset = std::max(inset, 1 + std::min({col, row, width - 1 - col, height - 1 - row}));
        }
    }
    return 2 * inset < std::min(width, height) ? inset : -1;
}

}  // namespace

int opaqueInset(cairo_surface_t* picture, int x, int y, int width, int height) {
    constexpr size_t kMaxParts = 256;
    const PartKey key{picture, x, y, width, height};
    auto found = insets().find(key);
    if (found != insets().end()) return found->second;
    if (insets().size() >= kMaxParts) forgetOpaqueInsets();
    const int inset = scanInset(picture, x, y, width, height);
    cairo_surface_reference(picture);  // no other picture comes to its address while kept
    insets().emplace(key, inset);
    return inset;
}

void forgetOpaqueInsets() {
    kept().forget();
}

}  // namespace render
