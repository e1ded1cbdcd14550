#pragma once

// Encipherment by method flags: 0x100 names AES (ECB, zero padding, see CRijndael);
// bit 1 enciphers, bit 2 deciphers.
class CEncrypter {
public:
    static constexpr unsigned long kAes = 0x100;
    static constexpr unsigned long kForward = 1;
    static constexpr unsigned long kReverse = 2;

    virtual ~CEncrypter() = default;

    // Keys AES with the first keyBits / 8 bytes of key (128, 192 or 256 bits) and enciphers
    // or deciphers the n bytes of src into dest. destLen is set to the output length,
    // CRijndael::CipherLength(n); with a null dest only destLen is set, so that a caller can
    // size dest first. Returns 1, or 0 for an unknown method, direction or key length.
    int Encrypt(const unsigned char* key, int keyBits, const unsigned char* src, unsigned long n,
                unsigned char* dest, int& destLen, unsigned long flags);

    // The lower-case hex MD5 of the n bytes of text, from the given start state (null: the
    // standard one), cut to destLen characters (at most 32) and copied to dest without a
    // terminator; destLen is set to the count. Returns 1.
    int EncodePassword(const unsigned int* startState, const char* text, unsigned int n,
                       char* dest, int& destLen);
};
