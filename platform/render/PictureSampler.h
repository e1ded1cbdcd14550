#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_matrix cairo_matrix_t;

namespace render {

// A picture laid on a turned or scaled box the way cairo's image backend lays it on: each
// device pixel samples the picture bilinearly (weights of 7 bits, positions in 16.16 fixed
// point stepped pixel by pixel, the picture's edge pixels repeated outward), the sample is
// multiplied by the pixel's coverage and composited OVER the pixel. Every step rounds as the
// library's does, so the pixels come out identical.

// On by default; off, the painter leaves every picture to cairo (tests compare the two).
void useOwnSampler(bool on);
bool ownSamplerOn();

// Premultiplied ARGB32 pixels.
struct SampledPicture {
    const uint8_t* data = nullptr;
    int stride = 0, width = 0, height = 0;
};

// The 16.16 map from device pixels to picture pixels, and the whole-pixel shift applied to
// the device pixel before it.
struct SampleMap {
    int32_t m[2][3] = {};
    int offsetX = 0, offsetY = 0;
};

// The map cairo derives from `toPicture` (device to picture space, double) for a composite
// over the device rectangle (x, y, width, height); false where cairo would not sample
// bilinearly along a turned map (an axis-aligned or degenerate map, a strong shrink).
bool sampleMapFor(const cairo_matrix_t& toPicture, int x, int y, int width, int height,
                  SampleMap* map);
// Whether sampleMapFor gives a map for `toPicture` (at any composite).
bool samplesMap(const cairo_matrix_t& toPicture);

// A device rectangle of ARGB32 pixels and the A8 coverage of each of them.
struct CoveredPixels {
    uint8_t* data = nullptr;
    int stride = 0;
    int x = 0, y = 0, width = 0, height = 0;  // device position and size
    const uint8_t* mask = nullptr;
    int maskStride = 0;
};

// The kernels that lay a picture on, each to the same pixels: a pixel at a time; four at a
// time on SSE2; eight at a time on AVX2.
enum class SamplerKernel { Plain, Sse2, Avx2 };
// The kernels this build holds and this processor runs, plainest first.
std::vector<SamplerKernel> samplerKernels();

// Lays the picture on the pixels through the map, with the widest of those kernels.
void laySampled(const CoveredPixels& target, const SampledPicture& picture, const SampleMap& map);
// The same with one of them (tests and benchmarks compare them).
void laySampledWith(SamplerKernel kernel, const CoveredPixels& target,
                    const SampledPicture& picture, const SampleMap& map);

}  // namespace render
