/*
 * Implements the AES block cipher and runs it over buffers, each 16-byte block on its own. The
 * lookup tables are computed once, on first use, and shared by all instances. set_key expands the
 * key into one schedule per direction and must succeed before any block is processed, since
 * encrypt and decrypt read the schedules and the round count. The buffer methods cut their input
 * into blocks and fill the output up to CipherLength.
 */
#include "common/CRijndael.h"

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
    uint32_t rcon[10];

    Tables();
};

// Doubles in GF(2^8): a bit shifted out of the top is folded back as 0x1b, so 0x80 becomes 0x1b.
uint8_t times2(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Shift-and-add with XOR as the sum: for b = 9, bits 0 and 3 are set, so the product is a ^ 8a.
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
    // The test comes last because p starts at 1, the value that ends the walk after all 255
    // non-zero elements. The first pass gives p = 3, q = 0xf6 and sbox[3] = 0x7b.
    do {
        p = static_cast<uint8_t>(p ^ times2(p));
        q ^= static_cast<uint8_t>(q << 1);
        q ^= static_cast<uint8_t>(q << 2);
        q ^= static_cast<uint8_t>(q << 4);
        if (q & 0x80) q ^= 0x09;
        uint8_t s = static_cast<uint8_t>(q ^ (q << 1 | q >> 7) ^ (q << 2 | q >> 6) ^
                                         (q << 3 | q >> 5) ^ (q << 4 | q >> 4) ^ 0x63);
        sbox[p] = s;
    } while (p != 1);
    // Zero has no inverse and the walk never reaches it, so its entry is the affine constant
    // alone.
    sbox[0] = 0x63;
    // The S-box is a permutation, so this fills every entry; the loop below needs it complete for
    // td.
    for (int i = 0; i < 256; ++i) inverseSbox[sbox[i]] = static_cast<uint8_t>(i);

    for (int i = 0; i < 256; ++i) {
        uint8_t s = sbox[i];
        uint8_t v = inverseSbox[i];
        te[0][i] = word(times2(s), s, s, static_cast<uint8_t>(times2(s) ^ s));
        td[0][i] = word(multiply(v, 14), multiply(v, 9), multiply(v, 13), multiply(v, 11));
        for (int t = 1; t < 4; ++t) {
            te[t][i] = rotateRight8(te[t - 1][i]);
            td[t][i] = rotateRight8(td[t - 1][i]);
        }
    }
    // Successive doublings of 1: the eighth is 0x80, the ninth wraps to 0x1b and the tenth is
    // 0x36.
    uint8_t r = 1;
    for (auto& value : rcon) {
        value = uint32_t{r} << 24;
        r = times2(r);
    }
}

const Tables& tables() {
    static const Tables instance;
    return instance;
}

uint32_t subWord(const Tables& t, uint32_t w) {
    return word(t.sbox[w >> 24], t.sbox[(w >> 16) & 0xff], t.sbox[(w >> 8) & 0xff],
                t.sbox[w & 0xff]);
}

uint32_t load(const unsigned char* p) {
    return word(p[0], p[1], p[2], p[3]);
}

void store(uint32_t w, unsigned char* p) {
    p[0] = static_cast<unsigned char>(w >> 24);
    p[1] = static_cast<unsigned char>(w >> 16);
    p[2] = static_cast<unsigned char>(w >> 8);
    p[3] = static_cast<unsigned char>(w);
}

uint8_t byteOf(uint32_t w, int index) {
    return static_cast<uint8_t>(w >> (24 - 8 * index));
}

}  // namespace

// A refused size leaves the earlier schedules untouched. 128 bits give 4 key words, 10 rounds and
// 44 schedule words; 256 bits give 8, 14 and 60.
bool CRijndael::set_key(const unsigned char* key, int bits) {
    if (bits != 128 && bits != 192 && bits != 256) return false;
    const Tables& t = tables();
    const int keyWords = (bits + 31) / 32;
    rounds_ = keyWords + 6;
    const int total = 4 * (rounds_ + 1);

    uint32_t* w = encryptKeys_;
    for (int i = 0; i < keyWords; ++i) w[i] = load(key + 4 * i);
    for (int i = keyWords; i < total; ++i) {
        uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            // The word is rotated left by one byte before substitution. A 128-bit key needs the
            // most constants: its last use, at i = 40, reads rcon[9].
            temp = subWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / keyWords - 1];
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 256-bit keys have this extra substitution, halfway through each group of eight
            // words.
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
                // The td tables undo the S-box as well as mixing, so passing each byte through
                // sbox first cancels that part and leaves InvMixColumns alone.
                k = t.td[0][t.sbox[byteOf(k, 0)]] ^ t.td[1][t.sbox[byteOf(k, 1)]] ^
                    t.td[2][t.sbox[byteOf(k, 2)]] ^ t.td[3][t.sbox[byteOf(k, 3)]];
            }
            decryptKeys_[4 * round + j] = k;
        }
    }
    return true;
}

// The whole input is loaded before anything is stored, so in and out may be the same block.
void CRijndael::encrypt(const unsigned char in[16], unsigned char out[16]) const {
    const Tables& t = tables();
    const uint32_t* rk = encryptKeys_;
    uint32_t s[4], n[4];
    for (int j = 0; j < 4; ++j) s[j] = load(in + 4 * j) ^ rk[j];
    for (int round = 1; round < rounds_; ++round) {
        rk += 4;
        for (int j = 0; j < 4; ++j) {
            // ShiftRows is done by the choice of column: byte r comes from column j + r, wrapped
            // by & 3. Results go to n because every new column still reads the old s.
            n[j] = t.te[0][byteOf(s[j], 0)] ^ t.te[1][byteOf(s[(j + 1) & 3], 1)] ^
                   t.te[2][byteOf(s[(j + 2) & 3], 2)] ^ t.te[3][byteOf(s[(j + 3) & 3], 3)] ^ rk[j];
        }
        std::memcpy(s, n, sizeof s);
    }
    // The last round has no MixColumns, so it takes plain S-box bytes instead of the te tables.
    rk += 4;
    for (int j = 0; j < 4; ++j) {
        uint32_t v = word(t.sbox[byteOf(s[j], 0)], t.sbox[byteOf(s[(j + 1) & 3], 1)],
                          t.sbox[byteOf(s[(j + 2) & 3], 2)], t.sbox[byteOf(s[(j + 3) & 3], 3)]);
        store(v ^ rk[j], out + 4 * j);
    }
}

void CRijndael::decrypt(const unsigned char in[16], unsigned char out[16]) const {
    const Tables& t = tables();
    const uint32_t* rk = decryptKeys_;
    uint32_t s[4], n[4];
    for (int j = 0; j < 4; ++j) s[j] = load(in + 4 * j) ^ rk[j];
    for (int round = 1; round < rounds_; ++round) {
        rk += 4;
        for (int j = 0; j < 4; ++j) {
            // The rows shift the other way here: byte 1 comes from column j + 3, which is j - 1
            // modulo 4.
            n[j] = t.td[0][byteOf(s[j], 0)] ^ t.td[1][byteOf(s[(j + 3) & 3], 1)] ^
                   t.td[2][byteOf(s[(j + 2) & 3], 2)] ^ t.td[3][byteOf(s[(j + 1) & 3], 3)] ^ rk[j];
        }
        std::memcpy(s, n, sizeof s);
    }
    rk += 4;
    for (int j = 0; j < 4; ++j) {
        uint32_t v = word(t.inverseSbox[byteOf(s[j], 0)], t.inverseSbox[byteOf(s[(j + 3) & 3], 1)],
                          t.inverseSbox[byteOf(s[(j + 2) & 3], 2)],
                          t.inverseSbox[byteOf(s[(j + 1) & 3], 3)]);
        store(v ^ rk[j], out + 4 * j);
    }
}

// Always leaves room for one block beyond the whole ones: 0 and 15 give 16, while 16 gives 32.
size_t CRijndael::CipherLength(size_t n) {
    return (n / kBlockSize + 1) * kBlockSize;
}

// dest must hold CipherLength(n) bytes. For n = 20, one block is encrypted directly and the other
// holds 4 input bytes and 12 zeros.
void CRijndael::AesEncrypt(const unsigned char* src, size_t n, unsigned char* dest,
                           size_t& destLen) const {
    destLen = CipherLength(n);
    size_t whole = n / kBlockSize * kBlockSize;
    for (size_t i = 0; i < whole; i += kBlockSize) encrypt(src + i, dest + i);
    // The last block: the input's tail (possibly nothing) padded with zeros.
    unsigned char last[kBlockSize] = {};
    if (n > whole) std::memcpy(last, src + whole, n - whole);
    encrypt(last, dest + whole);
}

void CRijndael::AesDecrypt(const unsigned char* src, size_t n, unsigned char* dest,
                           size_t& destLen) const {
    destLen = CipherLength(n);
    size_t whole = n / kBlockSize * kBlockSize;
    for (size_t i = 0; i < whole; i += kBlockSize) decrypt(src + i, dest + i);
    size_t done = whole;
    if (n > whole) {
        unsigned char last[kBlockSize] = {};
        std::memcpy(last, src + whole, n - whole);
        decrypt(last, dest + whole);
        done += kBlockSize;
    }
    // Clears what decryption did not reach: for n = 32, destLen is 48, so the last 16 bytes become
    // zero; for n = 20, nothing remains.
    std::memset(dest + done, 0, destLen - done);
}
