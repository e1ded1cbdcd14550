/*
 * Implements AES over single blocks, runs of blocks and whole buffers. set_key expands the key
 * into separate encryption and decryption schedules, which the block methods then read, so it must
 * succeed before they are used. hardware_, fixed at construction, selects either the aes_hardware
 * functions or the table rounds, and the schedules are laid out for that choice. AesEncrypt and
 * AesDecrypt add the padding and length handling on top of the block methods.
 */
#include "common/kit/CRijndael.h"

#include "common/kit/AesHardware.h"

#include <cstring>

namespace {

// The S-box and the round tables, derived from GF(2^8) arithmetic (FIPS-197, 5.1.1 and
// 5.1.3). The T-tables fold SubBytes and MixColumns (or their inverses) into one lookup per
// byte; the four tables of each direction are rotations of one another.
struct Tables {
    uint8_t sbox[256];
    uint8_t inverseSbox[256];
    uint32_t te[4][256];
    uint32_t td[4][256];
    // Ten are enough: a 128-bit key expands to 44 words and uses the last at word 40; longer keys
    // use 8 or 7.
    uint32_t rcon[10];

    Tables();
};

// Doubling in GF(2^8): a bit shifted out of the top is reduced by XOR with 0x1b. 0x57 gives 0xae,
// and 0xae gives 0x47.
uint8_t times2(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication in which XOR is the addition. For 3 times 3, product becomes 3, a
// doubles to 6, and 3 ^ 6 gives 5.
uint8_t multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = times2(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

uint32_t word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return (uint32_t{b0} << 24) | (uint32_t{b1} << 16) | (uint32_t{b2} << 8) | b3;
}

uint32_t rotateRight8(uint32_t w) {
    return (w >> 8) | (w << 24);
}

Tables::Tables() {
    // Walk the field with the generator 3: p = 3^i, q = 3^-i, so q is the inverse of p.
    uint8_t p = 1, q = 1;
    // p is multiplied by 3 and q divided by 3. The first pass gives p = 3, q = 0xf6, and the S-box
    // entry 0x7b. The test comes last because p starts at 1 and returns there after visiting the
    // 255 nonzero values.
    do {
        p = static_cast<uint8_t>(p ^ times2(p));
        q ^= static_cast<uint8_t>(q << 1);
        q ^= static_cast<uint8_t>(q << 2);
        q ^= static_cast<uint8_t>(q << 4);
        if (q & 0x80) q ^= 0x09;
        // The affine step: q XORed with its rotations by 1 to 4 bits and 0x63. The cast discards
        // the bits shifted above the low byte.
        uint8_t s = static_cast<uint8_t>(q ^ (q << 1 | q >> 7) ^ (q << 2 | q >> 6) ^
                                         (q << 3 | q >> 5) ^ (q << 4 | q >> 4) ^ 0x63);
        sbox[p] = s;
    } while (p != 1);
    // Zero has no inverse and the walk never reaches it, so its entry is set by hand.
    sbox[0] = 0x63;
    for (int i = 0; i < 256; ++i) inverseSbox[sbox[i]] = static_cast<uint8_t>(i);

    for (int i = 0; i < 256; ++i) {
        uint8_t s = sbox[i];
        uint8_t v = inverseSbox[i];
        // The top byte is row 0, so this is the MixColumns column 2, 1, 1, 3 times s. For i = 0, s
        // is 0x63 and the word is 0xc66363a5; te[1] then holds 0xa5c66363.
        te[0][i] = word(times2(s), s, s, static_cast<uint8_t>(times2(s) ^ s));
        // The inverse S-box is applied first, then the InvMixColumns factors 14, 9, 13 and 11.
        td[0][i] = word(multiply(v, 14), multiply(v, 9), multiply(v, 13), multiply(v, 11));
        for (int t = 1; t < 4; ++t) {
            te[t][i] = rotateRight8(te[t - 1][i]);
            td[t][i] = rotateRight8(td[t - 1][i]);
        }
    }
    uint8_t r = 1;
    // Successive doublings in the top byte: 0x01 up to 0x80, then 0x1b and 0x36 after reduction.
    for (auto& value : rcon) {
        value = uint32_t{r} << 24;
        r = times2(r);
    }
}

const Tables& tables() {
    // The language runs this initialization once, even when several threads arrive together.
    static const Tables instance;
    return instance;
}

uint32_t subWord(const Tables& t, uint32_t w) {
    return word(t.sbox[w >> 24], t.sbox[(w >> 16) & 0xff], t.sbox[(w >> 8) & 0xff],
                t.sbox[w & 0xff]);
}

// Big-endian whatever the host: bytes 01 02 03 04 load as 0x01020304. store is the exact reverse.
uint32_t load(const unsigned char* p) {
    return word(p[0], p[1], p[2], p[3]);
}

void store(uint32_t w, unsigned char* p) {
    p[0] = static_cast<unsigned char>(w >> 24);
    p[1] = static_cast<unsigned char>(w >> 16);
    p[2] = static_cast<unsigned char>(w >> 8);
    p[3] = static_cast<unsigned char>(w);
}

// Index 0 is the most significant byte, matching load.
uint8_t byteOf(uint32_t w, int index) {
    return static_cast<uint8_t>(w >> (24 - 8 * index));
}

// One column of a round: row r comes from columns a, b, c, d in turn, as ShiftRows (or its
// inverse) moves them.
inline uint32_t column(const uint32_t (&table)[4][256], uint32_t a, uint32_t b, uint32_t c,
                       uint32_t d, uint32_t key) {
    return table[0][a >> 24] ^ table[1][(b >> 16) & 0xff] ^ table[2][(c >> 8) & 0xff] ^
           table[3][d & 0xff] ^ key;
}

}  // namespace

CRijndael::CRijndael(Path path) : hardware_(path == Path::kFastest && hasHardware()) {}

bool CRijndael::hasHardware() {
    return aes_hardware::available();
}

bool CRijndael::set_key(const unsigned char* key, int bits) {
    // A refused length returns before anything changes, so an earlier key stays in force.
    if (bits != 128 && bits != 192 && bits != 256) return false;
    const int keyWords = (bits + 31) / 32;
    // 4, 6 or 8 key words give 10, 12 or 14 rounds.
    rounds_ = keyWords + 6;
    if (hardware_) {
        aes_hardware::expandKey(key, bits, reinterpret_cast<unsigned char*>(encryptKeys_),
                                reinterpret_cast<unsigned char*>(decryptKeys_));
        return true;
    }
    const Tables& t = tables();
    // One four-word round key more than there are rounds: 44, 52 or 60 words, the last filling the
    // arrays completely.
    const int total = 4 * (rounds_ + 1);

    uint32_t* w = encryptKeys_;
    for (int i = 0; i < keyWords; ++i) w[i] = load(key + 4 * i);
    for (int i = keyWords; i < total; ++i) {
        uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            // At each multiple of the key length the previous word is rotated left by one byte,
            // substituted and mixed with a round constant.
            temp = subWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / keyWords - 1];
        } else if (keyWords > 6 && i % keyWords == 4) {
            // 256-bit keys get an extra substitution halfway through each group of eight, at words
            // 12, 20 and so on.
            temp = subWord(t, temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }

    // The equivalent inverse cipher (FIPS-197, 5.3.5): round keys in reverse order, those of
    // the inner rounds passed through InvMixColumns.
    for (int round = 0; round <= rounds_; ++round) {
        for (int j = 0; j < 4; ++j) {
            uint32_t k = w[4 * (rounds_ - round) + j];
            if (round > 0 && round < rounds_) {
                // The td tables begin with the inverse S-box, so looking up through sbox cancels
                // it and leaves InvMixColumns alone.
                k = t.td[0][t.sbox[byteOf(k, 0)]] ^ t.td[1][t.sbox[byteOf(k, 1)]] ^
                    t.td[2][t.sbox[byteOf(k, 2)]] ^ t.td[3][t.sbox[byteOf(k, 3)]];
            }
            // Rounds are reversed but the four words within a round keep their order.
            decryptKeys_[4 * round + j] = k;
        }
    }
    return true;
}

void CRijndael::encrypt(const unsigned char in[16], unsigned char out[16]) const {
    encryptBlocks(in, out, 1);
}

void CRijndael::decrypt(const unsigned char in[16], unsigned char out[16]) const {
    decryptBlocks(in, out, 1);
}

void CRijndael::encryptBlocks(const unsigned char* in, unsigned char* out, size_t blocks) const {
    if (hardware_) {
        aes_hardware::encryptBlocks(reinterpret_cast<const unsigned char*>(encryptKeys_), rounds_,
                                    in, out, blocks);
        return;
    }
    for (size_t i = 0; i < blocks; ++i) encryptTable(in + i * kBlockSize, out + i * kBlockSize);
}

void CRijndael::decryptBlocks(const unsigned char* in, unsigned char* out, size_t blocks) const {
    if (hardware_) {
        aes_hardware::decryptBlocks(reinterpret_cast<const unsigned char*>(decryptKeys_), rounds_,
                                    in, out, blocks);
        return;
    }
    for (size_t i = 0; i < blocks; ++i) decryptTable(in + i * kBlockSize, out + i * kBlockSize);
}

void CRijndael::encryptTable(const unsigned char* in, unsigned char* out) const {
    const Tables& t = tables();
    const uint32_t* rk = encryptKeys_;
    // The whole block is loaded before anything is stored, which lets in and out be the same
    // block.
    uint32_t s0 = load(in) ^ rk[0], s1 = load(in + 4) ^ rk[1];
    uint32_t s2 = load(in + 8) ^ rk[2], s3 = load(in + 12) ^ rk[3];
    for (int round = 1; round < rounds_; ++round) {
        rk += 4;
        // ShiftRows takes row r of column j from column j + r, wrapping at 4. The new columns go
        // to temporaries because each one needs all four old ones.
        uint32_t t0 = column(t.te, s0, s1, s2, s3, rk[0]);
        uint32_t t1 = column(t.te, s1, s2, s3, s0, rk[1]);
        uint32_t t2 = column(t.te, s2, s3, s0, s1, rk[2]);
        uint32_t t3 = column(t.te, s3, s0, s1, s2, rk[3]);
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    // The last round has no MixColumns, so it reads the plain S-box instead of the te tables.
    const uint8_t* box = t.sbox;
    store(
        word(box[s0 >> 24], box[(s1 >> 16) & 0xff], box[(s2 >> 8) & 0xff], box[s3 & 0xff]) ^ rk[0],
        out);
    store(
        word(box[s1 >> 24], box[(s2 >> 16) & 0xff], box[(s3 >> 8) & 0xff], box[s0 & 0xff]) ^ rk[1],
        out + 4);
    store(
        word(box[s2 >> 24], box[(s3 >> 16) & 0xff], box[(s0 >> 8) & 0xff], box[s1 & 0xff]) ^ rk[2],
        out + 8);
    store(
        word(box[s3 >> 24], box[(s0 >> 16) & 0xff], box[(s1 >> 8) & 0xff], box[s2 & 0xff]) ^ rk[3],
        out + 12);
}

void CRijndael::decryptTable(const unsigned char* in, unsigned char* out) const {
    const Tables& t = tables();
    const uint32_t* rk = decryptKeys_;
    uint32_t s0 = load(in) ^ rk[0], s1 = load(in + 4) ^ rk[1];
    uint32_t s2 = load(in + 8) ^ rk[2], s3 = load(in + 12) ^ rk[3];
    for (int round = 1; round < rounds_; ++round) {
        rk += 4;
        // The inverse shift runs the other way: row r of column j comes from column j - r, hence
        // s0, s3, s2, s1.
        uint32_t t0 = column(t.td, s0, s3, s2, s1, rk[0]);
        uint32_t t1 = column(t.td, s1, s0, s3, s2, rk[1]);
        uint32_t t2 = column(t.td, s2, s1, s0, s3, rk[2]);
        uint32_t t3 = column(t.td, s3, s2, s1, s0, rk[3]);
        s0 = t0, s1 = t1, s2 = t2, s3 = t3;
    }
    rk += 4;
    // As in encryption, the final round skips the column mixing and uses the bare inverse S-box.
    const uint8_t* box = t.inverseSbox;
    store(
        word(box[s0 >> 24], box[(s3 >> 16) & 0xff], box[(s2 >> 8) & 0xff], box[s1 & 0xff]) ^ rk[0],
        out);
    store(
        word(box[s1 >> 24], box[(s0 >> 16) & 0xff], box[(s3 >> 8) & 0xff], box[s2 & 0xff]) ^ rk[1],
        out + 4);
    store(
        word(box[s2 >> 24], box[(s1 >> 16) & 0xff], box[(s0 >> 8) & 0xff], box[s3 & 0xff]) ^ rk[2],
        out + 8);
    store(
        word(box[s3 >> 24], box[(s2 >> 16) & 0xff], box[(s1 >> 8) & 0xff], box[s0 & 0xff]) ^ rk[3],
        out + 12);
}

size_t CRijndael::CipherLength(size_t n) {
    return (n / kBlockSize + 1) * kBlockSize;
}

void CRijndael::AesEncrypt(const unsigned char* src, size_t n, unsigned char* dest,
                           size_t& destLen) const {
    destLen = CipherLength(n);
    size_t whole = n / kBlockSize * kBlockSize;
    encryptBlocks(src, dest, whole / kBlockSize);
    // The last block: the input's tail (possibly nothing) padded with zeros.
    unsigned char last[kBlockSize] = {};
    if (n > whole) std::memcpy(last, src + whole, n - whole);
    // This block is written even when the input ends on a block boundary: 16 bytes give 32, the
    // second block being enciphered zeros. dest therefore needs CipherLength(n) bytes, not n.
    encrypt(last, dest + whole);
}

void CRijndael::AesDecrypt(const unsigned char* src, size_t n, unsigned char* dest,
                           size_t& destLen) const {
    destLen = CipherLength(n);
    size_t whole = n / kBlockSize * kBlockSize;
    decryptBlocks(src, dest, whole / kBlockSize);
    // done counts the deciphered bytes. An input of 32 leaves it at 32 with 16 bytes to zero; an
    // input of 20 raises it from 16 to 32, leaving none.
    size_t done = whole;
    if (n > whole) {
        unsigned char last[kBlockSize] = {};
        std::memcpy(last, src + whole, n - whole);
        decrypt(last, dest + whole);
        done += kBlockSize;
    }
    std::memset(dest + done, 0, destLen - done);
}
