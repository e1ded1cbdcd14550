#include "common/kit/AesHardware.h"

#if defined(QUIB_AES_HARDWARE)

#include <immintrin.h>
#include <wmmintrin.h>

#include <cstdint>
#include <cstring>

namespace aes_hardware {

namespace {

constexpr uint32_t kRcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};

// Key words are kept in memory order, so a word's first byte is its lowest: RotWord is a
// right rotation by a byte and the round constant lands in the lowest byte. Of a key-assist
// result over four copies of one word, the third word is SubWord and the fourth
// RotWord(SubWord) (with a round constant of zero).
uint32_t subWord(uint32_t w) {
    return static_cast<uint32_t>(_mm_extract_epi32(
        _mm_aeskeygenassist_si128(_mm_set1_epi32(static_cast<int>(w)), 0), 2));
}

uint32_t rotSubWord(uint32_t w) {
    return static_cast<uint32_t>(_mm_extract_epi32(
        _mm_aeskeygenassist_si128(_mm_set1_epi32(static_cast<int>(w)), 0), 3));
}

__m128i loadBlock(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void storeBlock(unsigned char* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight blocks at once keep the cipher unit busy: each round of one block waits for the
// last, so a lone block runs at a fraction of the unit's throughput.
constexpr size_t kLanes = 8;

template <size_t Lanes, typename Round, typename Last>
void cipherGroup(const __m128i* k, int rounds, const unsigned char* in, unsigned char* out,
                 Round round, Last last) {
    __m128i b[Lanes];
    for (size_t i = 0; i < Lanes; ++i) b[i] = _mm_xor_si128(loadBlock(in + 16 * i), k[0]);
    for (int r = 1; r < rounds; ++r) {
        for (size_t i = 0; i < Lanes; ++i) b[i] = round(b[i], k[r]);
    }
    for (size_t i = 0; i < Lanes; ++i) storeBlock(out + 16 * i, last(b[i], k[rounds]));
}

template <typename Round, typename Last>
void cipherBlocks(const unsigned char* keys, int rounds, const unsigned char* in,
                  unsigned char* out, size_t blocks, Round round, Last last) {
    __m128i k[15];
    for (int r = 0; r <= rounds; ++r) k[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys) + r);
    size_t i = 0;
    for (; i + kLanes <= blocks; i += kLanes) {
        cipherGroup<kLanes>(k, rounds, in + 16 * i, out + 16 * i, round, last);
    }
    for (; i < blocks; ++i) cipherGroup<1>(k, rounds, in + 16 * i, out + 16 * i, round, last);
}

}  // namespace

bool available() {
    static const bool present = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    return present;
}

void expandKey(const unsigned char* key, int bits, unsigned char* encryptKeys,
               unsigned char* decryptKeys) {
    const int keyWords = bits / 32;
    const int rounds = keyWords + 6;
    const int total = 4 * (rounds + 1);
    uint32_t w[60];
    std::memcpy(w, key, static_cast<size_t>(bits / 8));
    for (int i = keyWords; i < total; ++i) {
        uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            temp = rotSubWord(temp) ^ kRcon[i / keyWords - 1];
        } else if (keyWords > 6 && i % keyWords == 4) {
            temp = subWord(temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }
    std::memcpy(encryptKeys, w, static_cast<size_t>(total) * 4);

    // The equivalent inverse cipher: the round keys in reverse order, the inner ones passed
    // through InvMixColumns.
    auto* to = reinterpret_cast<__m128i*>(decryptKeys);
    const auto* from = reinterpret_cast<const __m128i*>(encryptKeys);
    to[0] = _mm_load_si128(from + rounds);
    for (int r = 1; r < rounds; ++r) to[r] = _mm_aesimc_si128(_mm_load_si128(from + rounds - r));
    to[rounds] = _mm_load_si128(from);
}

void encryptBlocks(const unsigned char* keys, int rounds, const unsigned char* in,
                   unsigned char* out, size_t blocks) {
    cipherBlocks(
        keys, rounds, in, out, blocks, [](__m128i b, __m128i k) { return _mm_aesenc_si128(b, k); },
        [](__m128i b, __m128i k) { return _mm_aesenclast_si128(b, k); });
}

void decryptBlocks(const unsigned char* keys, int rounds, const unsigned char* in,
                   unsigned char* out, size_t blocks) {
    cipherBlocks(
        keys, rounds, in, out, blocks, [](__m128i b, __m128i k) { return _mm_aesdec_si128(b, k); },
        [](__m128i b, __m128i k) { return _mm_aesdeclast_si128(b, k); });
}

}  // namespace aes_hardware

#else  // no AES instructions in this build

#include <cstdlib>

namespace aes_hardware {

bool available() {
    return false;
}

void expandKey(const unsigned char*, int, unsigned char*, unsigned char*) {
    std::abort();
}

void encryptBlocks(const unsigned char*, int, const unsigned char*, unsigned char*, size_t) {
    std::abort();
}

void decryptBlocks(const unsigned char*, int, const unsigned char*, unsigned char*, size_t) {
    std::abort();
}

}  // namespace aes_hardware

#endif
