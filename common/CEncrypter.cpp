/*
 * Runs AES over a buffer, forward or reverse by flag, after refusing other key sizes or missing
 * flags with 0.
 */
#include "common/CEncrypter.h"

#include "common/CRijndael.h"

int CEncrypter::Encrypt(const unsigned char* key, int keyBits, const unsigned char* src,
                        unsigned long n, unsigned char* dest, int& destLen, unsigned long flags) {
    if ((flags & kAes) == 0 || (flags & (kForward | kReverse)) == 0) return 0;
    if (keyBits != 128 && keyBits != 192 && keyBits != 256) return 0;
    size_t length = CRijndael::CipherLength(n);
    destLen = static_cast<int>(length);
    // A null dest only asks for the length: 16 input bytes give 32.
    if (dest == nullptr) return 1;

    CRijndael aes;
    aes.set_key(key, keyBits);
    // Forward wins when both bits are set.
    if (flags & kForward) {
        aes.AesEncrypt(src, n, dest, length);
    } else {
        aes.AesDecrypt(src, n, dest, length);
    }
    return 1;
}
