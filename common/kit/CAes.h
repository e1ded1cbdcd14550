#pragma once

// A block cipher of 16-byte blocks.
class CAes {
public:
    virtual ~CAes() = default;
    // False for a key length it does not support.
    virtual bool set_key(const unsigned char* key, int bits) = 0;
    virtual void encrypt(const unsigned char in[16], unsigned char out[16]) const = 0;
    virtual void decrypt(const unsigned char in[16], unsigned char out[16]) const = 0;
};
