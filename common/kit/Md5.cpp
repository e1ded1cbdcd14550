/*
 * Hashes a byte stream in 64-byte blocks, keeping input that does not fill a block in ctx->block
 * until more arrives. ZekMD5Init comes first, then ZekMD5Update for each run of bytes, then
 * ZekMD5Final once. The bit count in ctx->count also tells how full the block is, so there is no
 * separate fill field to keep in step. Final feeds its padding through Update, which changes the
 * state and the count, so a finished context needs a new Init before reuse.
 */
#include "common/kit/Md5.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kStandardStart[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine table of RFC 1321, 3.4: T[i] is the integer part of 2^32 * |sin(i + 1)|.
struct SineTable {
    uint32_t t[64];
    SineTable() {
        for (int i = 0; i < 64; ++i) {
            t[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
        }
    }
};

const SineTable& sines() {
    static const SineTable table;
    return table;
}

// Holds for n from 1 to 31, since a shift by 32 would be undefined; kShifts stays within 4 to 23.
uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

uint32_t loadLittle(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

void storeLittle(uint32_t w, unsigned char* p) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(w >> (8 * i));
}

}  // namespace

void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
    const uint32_t* t = sines().t;
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = loadLittle(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int k;
        switch (i / 16) {
            case 0:
                f = (b & c) | (~b & d);
                k = i;
                break;
            case 1:
                f = (d & b) | (~d & c);
                k = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                k = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                k = (7 * i) % 16;
                break;
        }
        uint32_t rotated = rotateLeft(a + f + t[i] + x[k], kShifts[i / 16][i % 4]);
        // The four words change roles each step, so one loop body serves all 64 steps; b is
        // updated last because c takes its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void ZekMD5Init(MD5_CTX* ctx, const unsigned int* start) {
    std::memset(ctx, 0, sizeof *ctx);
    for (int i = 0; i < 4; ++i) ctx->state[i] = start != nullptr ? start[i] : kStandardStart[i];
}

void ZekMD5Update(MD5_CTX* ctx, const unsigned char* bytes, unsigned int n) {
    unsigned int used = (ctx->count[0] >> 3) & 63;
    uint32_t bits = n << 3;
    ctx->count[0] += bits;
    // A sum smaller than what was added means the low word wrapped, so one is carried. The next
    // line adds the top three bits of n, which n << 3 lost.
    if (ctx->count[0] < bits) ++ctx->count[1];
    ctx->count[1] += n >> 29;

    unsigned int room = 64 - used;
    if (n < room) {
        std::memcpy(ctx->block + used, bytes, n);
        return;
    }
    std::memcpy(ctx->block + used, bytes, room);
    MD5Transform(ctx->state, ctx->block);
    unsigned int i = room;
    for (; i + 64 <= n; i += 64) MD5Transform(ctx->state, bytes + i);
    std::memcpy(ctx->block, bytes + i, n - i);
}

void ZekMD5Final(MD5_CTX* ctx) {
    unsigned char length[8];
    // The count is saved before padding, because the Update calls below add to it.
    storeLittle(ctx->count[0], length);
    storeLittle(ctx->count[1], length + 4);

    static const unsigned char kPadding[64] = {0x80};
    unsigned int used = (ctx->count[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, leaving 8 for the length. With used = 60 it adds 60 bytes,
    // ending at 120; the most is 64, at used = 56, which is all of kPadding.
    unsigned int padding = used < 56 ? 56 - used : 120 - used;
    ZekMD5Update(ctx, kPadding, padding);
    ZekMD5Update(ctx, length, 8);
    for (int i = 0; i < 4; ++i) storeLittle(ctx->state[i], ctx->digest + 4 * i);
}
