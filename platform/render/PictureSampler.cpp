#include "platform/render/PictureSampler.h"

#include "platform/render/SamplerKernels.h"

#include <cairo.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

int32_t toFixed(double value) {
    return static_cast<int32_t>(std::nearbyint(value * 65536.0));
}

double fromFixed(int32_t value) {
    return value / 65536.0;
}

// A whole-pixel shift that keeps the translation small, chosen among the points the map
// moves least.
void smallTranslation(cairo_matrix_t* m, SampleMap* map) {
    if (m->x0 == 0.0 && m->y0 == 0.0) return;
    double tx = m->x0, ty = m->y0;
    double norm = std::max(std::fabs(tx), std::fabs(ty));
    for (int i = -1; i < 2; i += 2) {
        for (int j = -1; j < 2; j += 2) {
            double den = (m->xx + i) * (m->yy + j) - m->xy * m->yx;
            if (std::fabs(den) < DBL_EPSILON) continue;
            double x = m->y0 * m->xy - m->x0 * (m->yy + j);
            double y = m->x0 * m->yx - m->y0 * (m->xx + i);
            den = 1 / den;
            x *= den;
            y *= den;
            double newNorm = std::max(std::fabs(x), std::fabs(y));
            if (norm > newNorm) {
                norm = newNorm;
                tx = x;
                ty = y;
            }
        }
    }
    tx = std::floor(tx);
    ty = std::floor(ty);
    map->offsetX = static_cast<int>(-tx);
    map->offsetY = static_cast<int>(-ty);
    cairo_matrix_translate(m, tx, ty);
}

// The fixed-point map, its translation mended so that it agrees with the double one at the
// centre of the composite.
void fixedMap(const cairo_matrix_t& m, double xc, double yc, SampleMap* map) {
    int32_t(&f)[2][3] = map->m;
    f[0][0] = toFixed(m.xx);
    f[0][1] = toFixed(m.xy);
    f[0][2] = toFixed(m.x0);
    f[1][0] = toFixed(m.yx);
    f[1][1] = toFixed(m.yy);
    f[1][2] = toFixed(m.y0);
    cairo_matrix_t inverse = m;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return;
    for (int i = 0; i < 5; ++i) {
        int64_t px, py;
        mapPoint(f, toFixed(xc), toFixed(yc), &px, &py);
        double x = fromFixed(static_cast<int32_t>(px)), y = fromFixed(static_cast<int32_t>(py));
        cairo_matrix_transform_point(&inverse, &x, &y);
        x -= xc;
        y -= yc;
        cairo_matrix_transform_distance(&m, &x, &y);
        int32_t dx = toFixed(x), dy = toFixed(y);
        f[0][2] -= dx;
        f[1][2] -= dy;
        if (dx == 0 && dy == 0) return;
    }
}

uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int dx, int dy) {
    uint32_t wtl = (128 - dx) * (128 - dy), wtr = dx * (128 - dy);
    uint32_t wbl = (128 - dx) * dy, wbr = dx * dy;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = ((tl >> shift) & 0xff) * wtl + ((tr >> shift) & 0xff) * wtr +
                       ((bl >> shift) & 0xff) * wbl + ((br >> shift) & 0xff) * wbr;
        out |= (sum >> 14) << shift;
    }
    return out;
}

uint32_t times(uint32_t channel, uint32_t by) {
    uint32_t t = channel * by + 0x80;
    return ((t >> 8) + t) >> 8;
}

uint32_t over(uint32_t source, uint32_t coverage, uint32_t dest) {
    uint32_t s = 0;
    for (int shift = 0; shift < 32; shift += 8)
        s |= times((source >> shift) & 0xff, coverage) << shift;
    uint32_t keep = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = ((s >> shift) & 0xff) + times((dest >> shift) & 0xff, keep);
        out |= std::min<uint32_t>(sum, 255) << shift;
    }
    return out;
}

bool ownSampler = true;

}  // namespace

void useOwnSampler(bool on) {
    ownSampler = on;
}

bool ownSamplerOn() {
    return ownSampler;
}

bool samplesMap(const cairo_matrix_t& m) {
    // Turned plainly, by more than half a degree: cairo treats maps close to the axes in ways
    // of its own (a nearest pixel where the map is nearly a move of whole pixels).
    constexpr double kTurned = 0.01;
    if (std::fabs(m.xy) < kTurned || std::fabs(m.yx) < kTurned || std::fabs(m.xx) < kTurned ||
        std::fabs(m.yy) < kTurned)
        return false;
    // cairo samples bilinearly only where a device pixel spans less than about 1.33 picture
    // pixels along each axis (beyond, it filters): leave the edge of that to cairo.
    constexpr double kSpan = 1.3;
    if (std::fabs(m.xx) + std::fabs(m.xy) >= kSpan || std::fabs(m.yx) + std::fabs(m.yy) >= kSpan ||
        std::fabs(m.xx) + std::fabs(m.yx) >= kSpan || std::fabs(m.xy) + std::fabs(m.yy) >= kSpan)
        return false;
    return true;
}

bool sampleMapFor(const cairo_matrix_t& toPicture, int x, int y, int width, int height,
                  SampleMap* map) {
    if (!samplesMap(toPicture)) return false;
    cairo_matrix_t m = toPicture;
    *map = SampleMap{};
    smallTranslation(&m, map);
    fixedMap(m, x + width / 2.0, y + height / 2.0, map);
    return true;
}

void laySampledPlain(const CoveredPixels& target, const SampledPicture& picture,
                     const SampleMap& map) {
    const int32_t(&f)[2][3] = map.m;
    for (int row = 0; row < target.height; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(target.data + row * target.stride);
        const uint8_t* coverage = target.mask + row * target.maskStride;
        int64_t sx, sy;
        rowStart(target, map, row, &sx, &sy);
        for (int col = 0; col < target.width; ++col, sx += f[0][0], sy += f[1][0]) {
            if (!coverage[col]) continue;
            int dx = static_cast<int>((sx >> 9) & 0x7f), dy = static_cast<int>((sy >> 9) & 0x7f);
            int x0 = static_cast<int>(sx >> 16), y0 = static_cast<int>(sy >> 16);
            uint32_t sample =
                bilinear(pixelAt(picture, x0, y0), pixelAt(picture, x0 + 1, y0),
                         pixelAt(picture, x0, y0 + 1), pixelAt(picture, x0 + 1, y0 + 1), dx, dy);
            out[col] = over(sample, coverage[col], out[col]);
        }
    }
}

#ifdef __SSE2__
namespace {

// The steps of a pixel stay in line, whatever the compiler would rather do.
#define QUIB_INLINE inline __attribute__((always_inline))

// The two pixels side by side at (x, y) and (x + 1, y), and the two below them, as bytes: each
// byte of the top pair followed by the one below it. The picture's edge repeats outside it.
QUIB_INLINE __m128i quadAt(const SampledPicture& picture, int x, int y) {
    __m128i top, bottom;
    if (static_cast<unsigned>(x) < static_cast<unsigned>(picture.width - 1) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(picture.height - 1)) {
        const uint8_t* at = picture.data + y * picture.stride + x * 4;
        top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
        bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + picture.stride));
    } else {
        top = _mm_set_epi32(0, 0, static_cast<int>(pixelAt(picture, x + 1, y)),
                            static_cast<int>(pixelAt(picture, x, y)));
        bottom = _mm_set_epi32(0, 0, static_cast<int>(pixelAt(picture, x + 1, y + 1)),
                               static_cast<int>(pixelAt(picture, x, y + 1)));
    }
    return _mm_unpacklo_epi8(top, bottom);
}

// The bilinear sample of a quad, its four channels as 32 bits, from the weights of the row
// below and of the column to the right (each lane: weight << 16 | 128 - weight). Down first
// (at most 255 * 128, within 16 bits), then across: the sums stay exact.
QUIB_INLINE __m128i sampleOf(__m128i quad, __m128i down, __m128i across) {
    const __m128i zero = _mm_setzero_si128();
    __m128i left = _mm_madd_epi16(_mm_unpacklo_epi8(quad, zero), down);
    __m128i right = _mm_madd_epi16(_mm_unpackhi_epi8(quad, zero), down);
    __m128i columns = _mm_packs_epi32(left, right);
    __m128i pairs = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, across), 14);
}

// Per lane of 16.16 positions (less half a pixel): the weight << 16 | 128 - weight.
QUIB_INLINE __m128i weightsOf(__m128i positions) {
    __m128i weight = _mm_and_si128(_mm_srli_epi32(positions, 9), _mm_set1_epi32(0x7f));
    return _mm_or_si128(_mm_slli_epi32(weight, 16), _mm_sub_epi32(_mm_set1_epi32(128), weight));
}

// (a * b) / 255, rounded, on 16-bit lanes.
QUIB_INLINE __m128i times(__m128i a, __m128i b) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// Two samples (16 bits a channel) laid on two pixels through their coverage.
QUIB_INLINE void layPair(__m128i source, const uint8_t* coverage, uint8_t* out) {
    constexpr int64_t kAlphas = static_cast<int64_t>(0xff000000ff000000ull);
    const __m128i zero = _mm_setzero_si128();
    auto* at = reinterpret_cast<__m128i*>(out);
    if (coverage[0] == 255 && coverage[1] == 255) {
        // Wholly covered and opaque, the sample is the pixel.
        __m128i packed = _mm_packus_epi16(source, zero);
        if ((_mm_cvtsi128_si64(packed) & kAlphas) == kAlphas) return _mm_storel_epi64(at, packed);
    } else {
        source = times(
            source, _mm_unpacklo_epi64(_mm_set1_epi16(coverage[0]), _mm_set1_epi16(coverage[1])));
    }
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    __m128i dest = _mm_unpacklo_epi8(_mm_loadl_epi64(at), zero);
    dest = _mm_add_epi16(source, times(dest, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    _mm_storel_epi64(at, _mm_packus_epi16(dest, zero));
}

// Four pixels of a row from the position of the first (16.16, less half a pixel) and the step.
void layFour(const SampledPicture& picture, int32_t x, int32_t y, int32_t stepX, int32_t stepY,
             const uint8_t* coverage, uint8_t* out) {
    const __m128i xs =
        _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, stepX, 2 * stepX, 3 * stepX));
    const __m128i ys =
        _mm_add_epi32(_mm_set1_epi32(y), _mm_setr_epi32(0, stepY, 2 * stepY, 3 * stepY));
    const __m128i across = weightsOf(xs), down = weightsOf(ys);
#define QUIB_SAMPLE(k)                                                      \
    sampleOf(quadAt(picture, (x + (k)*stepX) >> 16, (y + (k)*stepY) >> 16), \
             _mm_shuffle_epi32(down, (k)*0x55), _mm_shuffle_epi32(across, (k)*0x55))
    if (coverage[0] | coverage[1])
        layPair(_mm_packs_epi32(QUIB_SAMPLE(0), QUIB_SAMPLE(1)), coverage, out);
    if (coverage[2] | coverage[3])
        layPair(_mm_packs_epi32(QUIB_SAMPLE(2), QUIB_SAMPLE(3)), coverage + 2, out + 8);
#undef QUIB_SAMPLE
}

}  // namespace

// Four pixels at a time, each channel in 16 bits; pixels without coverage are left alone.
void laySampledSse2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map) {
    const int32_t(&f)[2][3] = map.m;
    for (int row = 0; row < target.height; ++row) {
        uint8_t* out = target.data + row * target.stride;
        const uint8_t* coverage = target.mask + row * target.maskStride;
        int64_t px, py;
        rowStart(target, map, row, &px, &py);
        auto x = static_cast<int32_t>(px), y = static_cast<int32_t>(py);
        int col = 0;
        for (; col + 3 < target.width; col += 4, x += 4 * f[0][0], y += 4 * f[1][0])
            layFour(picture, x, y, f[0][0], f[1][0], coverage + col, out + col * 4);
        if (col < target.width) {
            // The last pixels through a row of four whose others have no coverage.
            int rest = target.width - col;
            uint8_t cover[4] = {}, pixels[16] = {};
            std::copy(coverage + col, coverage + target.width, cover);
            std::copy(out + col * 4, out + target.width * 4, pixels);
            layFour(picture, x, y, f[0][0], f[1][0], cover, pixels);
            std::copy(pixels, pixels + rest * 4, out + col * 4);
        }
    }
}
#undef QUIB_INLINE
#else
void laySampledSse2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map) {
    laySampledPlain(target, picture, map);
}
#endif

std::vector<SamplerKernel> samplerKernels() {
    std::vector<SamplerKernel> kernels{SamplerKernel::Plain};
#ifdef __SSE2__
    kernels.push_back(SamplerKernel::Sse2);
#endif
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = avx2KernelBuilt() && __builtin_cpu_supports("avx2");
    if (avx2) kernels.push_back(SamplerKernel::Avx2);
#endif
    return kernels;
}

void laySampledWith(SamplerKernel kernel, const CoveredPixels& target,
                    const SampledPicture& picture, const SampleMap& map) {
    switch (kernel) {
        case SamplerKernel::Plain: return laySampledPlain(target, picture, map);
        case SamplerKernel::Sse2: return laySampledSse2(target, picture, map);
        case SamplerKernel::Avx2: return laySampledAvx2(target, picture, map);
    }
}

void laySampled(const CoveredPixels& target, const SampledPicture& picture, const SampleMap& map) {
    static const SamplerKernel widest = samplerKernels().back();
    laySampledWith(widest, target, picture, map);
}

}  // namespace render
