// The sampler's kernel for AVX2: eight pixels a step, two of them in each instruction (one in
// each 128-bit half), with the same steps and roundings as the SSE2 kernel's. Built with AVX2
// on x86 only, and run only where the processor has it.
#include "platform/render/SamplerKernels.h"

#include <cstring>

#ifdef __AVX2__
#include <immintrin.h>
#endif

namespace render {

#ifdef __AVX2__

bool avx2KernelBuilt() {
    return true;
}

namespace {

#define QUIB_INLINE inline __attribute__((always_inline))

// For each 128-bit half, a pixel's quad as bytes: the top pair at `a` (low half) or `b` (high
// half), each byte followed by the one a row below it.
QUIB_INLINE __m256i quadsAt(const uint8_t* a, const uint8_t* b, int stride) {
    __m128i topA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
    __m128i topB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b));
    __m128i bottomA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + stride));
    __m128i bottomB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + stride));
    return _mm256_unpacklo_epi8(_mm256_set_m128i(topB, topA), _mm256_set_m128i(bottomB, bottomA));
}

// The bilinear samples of two quads, their channels as 32 bits (see the SSE2 kernel).
QUIB_INLINE __m256i samplesOf(__m256i quads, __m256i down, __m256i across) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i left = _mm256_madd_epi16(_mm256_unpacklo_epi8(quads, zero), down);
    __m256i right = _mm256_madd_epi16(_mm256_unpackhi_epi8(quads, zero), down);
    __m256i columns = _mm256_packs_epi32(left, right);
    __m256i pairs = _mm256_unpacklo_epi16(columns, _mm256_srli_si256(columns, 8));
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, across), 14);
}

// Per lane of 16.16 positions (less half a pixel) along an axis of `length` pixels: the
// first of the two pixels read (kept on the picture) and the weight of the second, as
// weight << 16 | 128 - weight. Where the picture's edge repeats outward, the two pixels the
// library reads are one: a position before the first pixel reads the first two at weight 0,
// one from the last pixel on reads the last two at weight 128, to the same sums.
struct Axis {
    __m256i first, weights;
};

QUIB_INLINE Axis axisOf(__m256i positions, int length) {
    const __m256i pixel = _mm256_srai_epi32(positions, 16);
    const __m256i last = _mm256_set1_epi32(length - 2);
    const __m256i before = _mm256_cmpgt_epi32(_mm256_setzero_si256(), pixel);
    const __m256i after = _mm256_cmpgt_epi32(pixel, last);
    __m256i weight = _mm256_and_si256(_mm256_srli_epi32(positions, 9), _mm256_set1_epi32(0x7f));
    weight = _mm256_andnot_si256(before, weight);
    weight = _mm256_blendv_epi8(weight, _mm256_set1_epi32(128), after);
    Axis axis;
    axis.first = _mm256_min_epi32(_mm256_max_epi32(pixel, _mm256_setzero_si256()), last);
    axis.weights = _mm256_or_si256(_mm256_slli_epi32(weight, 16),
                                   _mm256_sub_epi32(_mm256_set1_epi32(128), weight));
    return axis;
}

// (a * b) / 255, rounded, on 16-bit lanes.
QUIB_INLINE __m256i times(__m256i a, __m256i b) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// Four samples (16 bits a channel) laid on the four pixels under them through their coverage
// (16 bits a channel too); both in the order the halves hold them.
QUIB_INLINE __m256i laid(__m256i source, __m256i coverage, __m256i dest) {
    source = times(source, coverage);
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xff), 0xff);
    return _mm256_add_epi16(source, times(dest, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

// Each pixel's coverage in the four 16-bit lanes of its channels, for the pixels 0, 1 | 4, 5
// (low) or 2, 3 | 6, 7 (high) of eight.
QUIB_INLINE __m256i coverageLanes(__m256i eight, bool high) {
    const char z = -128;  // a zero byte
    const char a = high ? 2 : 0, b = high ? 3 : 1, c = high ? 6 : 4, d = high ? 7 : 5;
    return _mm256_shuffle_epi8(
        eight, _mm256_setr_epi8(a, z, a, z, a, z, a, z, b, z, b, z, b, z, b, z,  //
                                c, z, c, z, c, z, c, z, d, z, d, z, d, z, d, z));
}

// The weights of pixel k (low half) and k + 4 (high half), in each of the half's lanes.
template <int k>
QUIB_INLINE __m256i weightsFor(__m256i weights) {
    return _mm256_shuffle_epi32(weights, k * 0x55);
}

// The samples of pixels k and k + 4 of eight.
template <int k>
QUIB_INLINE __m256i sampleAt(const SampledPicture& picture, const int32_t* at, __m256i down,
                             __m256i across) {
    return samplesOf(quadsAt(picture.data + at[k], picture.data + at[k + 4], picture.stride),
                     weightsFor<k>(down), weightsFor<k>(across));
}

// The eight samples as two vectors of 16-bit channels: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
struct Samples {
    __m256i low, high;
};

QUIB_INLINE Samples samplesOfEight(const SampledPicture& picture, __m256i xs, __m256i ys) {
    const Axis across = axisOf(xs, picture.width), down = axisOf(ys, picture.height);
    alignas(32) int32_t at[8];
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(at),
        _mm256_add_epi32(_mm256_mullo_epi32(down.first, _mm256_set1_epi32(picture.stride)),
                         _mm256_slli_epi32(across.first, 2)));
    const __m256i s0 = sampleAt<0>(picture, at, down.weights, across.weights);
    const __m256i s1 = sampleAt<1>(picture, at, down.weights, across.weights);
    const __m256i s2 = sampleAt<2>(picture, at, down.weights, across.weights);
    const __m256i s3 = sampleAt<3>(picture, at, down.weights, across.weights);
    return {_mm256_packs_epi32(s0, s1), _mm256_packs_epi32(s2, s3)};
}

// The steps from a row's first pixel to each of eight.
struct Steps {
    __m256i x, y;
};

Steps stepsOf(const SampleMap& map) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return {_mm256_mullo_epi32(lanes, _mm256_set1_epi32(map.m[0][0])),
            _mm256_mullo_epi32(lanes, _mm256_set1_epi32(map.m[1][0]))};
}

// Eight pixels of a row from the position of the first (16.16, less half a pixel); pixels
// without coverage are left alone.
QUIB_INLINE void layEight(const SampledPicture& picture, int32_t x, int32_t y, const Steps& steps,
                          const uint8_t* coverage, uint8_t* out) {
    uint64_t covered;
    std::memcpy(&covered, coverage, sizeof covered);
    if (!covered) return;
    const Samples samples =
        samplesOfEight(picture, _mm256_add_epi32(_mm256_set1_epi32(x), steps.x),
                       _mm256_add_epi32(_mm256_set1_epi32(y), steps.y));
    auto* at = reinterpret_cast<__m256i*>(out);
    const __m256i zero = _mm256_setzero_si256();
    if (covered == ~uint64_t{0}) {
        // Wholly covered and opaque, the samples are the pixels.
        __m256i packed = _mm256_packus_epi16(samples.low, samples.high);
        __m256i alphas = _mm256_or_si256(packed, _mm256_set1_epi32(0x00ffffff));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(alphas, _mm256_set1_epi8(-1))) == -1)
            return _mm256_storeu_si256(at, packed);
    }
    const __m256i eight = _mm256_broadcastsi128_si256(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage)));
    const __m256i dest = _mm256_loadu_si256(at);
    __m256i low = laid(samples.low, coverageLanes(eight, false), _mm256_unpacklo_epi8(dest, zero));
    __m256i high = laid(samples.high, coverageLanes(eight, true), _mm256_unpackhi_epi8(dest, zero));
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
}

}  // namespace

void laySampledAvx2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map) {
    // A picture of one pixel's width or height has no two pixels to read along that axis.
    if (picture.width < 2 || picture.height < 2) return laySampledPlain(target, picture, map);
    const int32_t stepX = map.m[0][0], stepY = map.m[1][0];
    const Steps steps = stepsOf(map);
    for (int row = 0; row < target.height; ++row) {
        uint8_t* out = target.data + row * target.stride;
        const uint8_t* coverage = target.mask + row * target.maskStride;
        int64_t px, py;
        rowStart(target, map, row, &px, &py);
        auto x = static_cast<int32_t>(px), y = static_cast<int32_t>(py);
        int col = 0;
        for (; col + 7 < target.width; col += 8, x += 8 * stepX, y += 8 * stepY)
            layEight(picture, x, y, steps, coverage + col, out + col * 4);
        if (col < target.width) {
            // The last pixels through a row of eight whose others have no coverage.
            const int rest = target.width - col;
            uint8_t cover[8] = {}, pixels[32] = {};
            std::memcpy(cover, coverage + col, rest);
            std::memcpy(pixels, out + col * 4, rest * 4);
            layEight(picture, x, y, steps, cover, pixels);
            std::memcpy(out + col * 4, pixels, rest * 4);
        }
    }
}

#undef QUIB_INLINE

#else

void laySampledAvx2(const CoveredPixels& target, const SampledPicture& picture,
                    const SampleMap& map) {
    laySampledSse2(target, picture, map);
}


bool avx2KernelBuilt() {
    return false;
}

#endif

}  // namespace render
