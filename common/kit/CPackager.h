#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBuffer;

// The older packet format (kept for stored data and peers of that format; the connections
// use the protobuf codec). Packing compresses, then enciphers; each step puts a 20-byte
// header in front of its output:
//
//   | offset | size | content                                                          |
//   |--------|------|------------------------------------------------------------------|
//   | 0      | 4    | the step's method flag, native byte order; 0: step not applied   |
//   | 4      | 12   | zero                                                             |
//   | 16     | 4    | native byte order: the compressed length (compression), the      |
//   |        |      | plaintext length (encipherment), the data length (not applied)   |
//
// Unpacking checks each header's length against the bytes that follow it.
class CPackager {
public:
    static constexpr size_t kHeaderLength = 20;
    enum Direction { kPack = 1, kUnpack = 2 };

    CPackager(const unsigned char* key, int keyBits, int encryptMethod, int compressMethod);
    virtual ~CPackager() = default;

    void SetParam(const unsigned char* key, int keyBits, int encryptMethod, int compressMethod);

    // Each transforms the buffer in place; 1 on success, 0 (buffer unspecified) on failure.
    virtual int Package(CBuffer& buffer, int direction);
    virtual int Compress(CBuffer& buffer, int direction);
    virtual int Encrypt(CBuffer& buffer, int direction);

private:
    std::vector<unsigned char> key_;
    int keyBits_ = 0;
    int encryptMethod_ = 0;
    int compressMethod_ = 0;
};
