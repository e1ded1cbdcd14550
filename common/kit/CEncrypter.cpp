/*
 * Checks the method flags and key length, then lets a freshly keyed CRijndael transform the
 * buffer; separately, it turns text into a hex MD5 through the ZekMD5 calls.
 */
#include "common/kit/CEncrypter.h"

#include "common/kit/CRijndael.h"
#include "common/kit/Md5.h"
#include "common/kit/PacketUtils.h"

#include <algorithm>
#include <string>

int CEncrypter::Encrypt(const unsigned char* key, int keyBits, const unsigned char* src,
                        unsigned long n, unsigned char* dest, int& destLen, unsigned long flags) {
    if ((flags & kAes) == 0 || (flags & (kForward | kReverse)) == 0) return 0;
    if (keyBits != 128 && keyBits != 192 && keyBits != 256) return 0;
    size_t length = CRijndael::CipherLength(n);
    destLen = static_cast<int>(length);
    // The size query ends after the method and key length checks but before key or src is read.
    if (dest == nullptr) return 1;

    CRijndael aes;
    aes.set_key(key, keyBits);
    if (flags & kForward) {
        aes.AesEncrypt(src, n, dest, length);
    } else {
        aes.AesDecrypt(src, n, dest, length);
    }
    return 1;
}

int CEncrypter::EncodePassword(const unsigned int* startState, const char* text, unsigned int n,
                               char* dest, int& destLen) {
    MD5_CTX ctx;
    ZekMD5Init(&ctx, startState);
    ZekMD5Update(&ctx, reinterpret_cast<const unsigned char*>(text), n);
    ZekMD5Final(&ctx);
    std::string hex = to_hex(ctx.digest, sizeof ctx.digest);
    // A negative destLen becomes 0 and one above the hex length is cut to it.
    destLen = std::clamp(destLen, 0, static_cast<int>(hex.size()));
    hex.copy(dest, static_cast<size_t>(destLen));
    return 1;
}
