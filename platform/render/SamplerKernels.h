#pragma once

// The sampler's kernels and the steps they share, for PictureSampler's own files only.
//
// The kernel for AVX2 is built with that instruction set, the others without it. The steps
// below have internal linkage, so that each file keeps its own copy: a shared inline copy
// built with AVX2 could otherwise be the one the linker keeps for all of them. For the same
// reason they use no standard template (std::clamp would be such a shared copy).

#include <cstdint>

#include "platform/render/PictureSampler.h"

namespace render {

void laySampledPlain(const CoveredPixels& target, const SampledPicture& picture,
                     const SampleMap& map);
void laySampledSse2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map);
void laySampledAvx2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map);
// Whether laySampledAvx2 was built (an x86 build); the processor is asked apart.
bool avx2KernelBuilt();

namespace {

// The map applied to a 16.16 point, rounded to the nearest 16.16 value (halves up).
inline void mapPoint(const int32_t m[2][3], int64_t x, int64_t y, int64_t* outX, int64_t* outY) {
    int64_t sx = m[0][0] * x + m[0][1] * y + static_cast<int64_t>(m[0][2]) * 65536;
    int64_t sy = m[1][0] * x + m[1][1] * y + static_cast<int64_t>(m[1][2]) * 65536;
    *outX = (sx + 0x8000) >> 16;
    *outY = (sy + 0x8000) >> 16;
}

// The centre of a pixel, in 16.16.
inline int64_t pixelCentre(int pixel) {
    return static_cast<int64_t>(pixel) * 65536 + 0x8000;
}

// The 16.16 position of a row's first pixel, less half a pixel, as the library keeps it.
inline void rowStart(const CoveredPixels& target, const SampleMap& map, int row, int64_t* x,
                     int64_t* y) {
    mapPoint(map.m, pixelCentre(target.x + map.offsetX), pixelCentre(target.y + row + map.offsetY),
             x, y);
    *x -= 0x8000;
    *y -= 0x8000;
}

// The picture's pixel, its edge repeated outside it.
inline uint32_t pixelAt(const SampledPicture& picture, int x, int y) {
    x = x < 0 ? 0 : x >= picture.width ? picture.width - 1 : x;
    y = y < 0 ? 0 : y >= picture.height ? picture.height - 1 : y;
    return reinterpret_cast<const uint32_t*>(picture.data + y * picture.stride)[x];
}

}  // namespace

}  // namespace render
