#pragma once

#include <cstddef>
#include <cstdint>

// A growable byte buffer. Bytes are appended at the end and taken from the front (the rest
// moves down). The capacity is always a multiple of 1,024 bytes and never shrinks.
//
// Not thread-safe: one owner at a time.
class CBuffer {
public:
    static constexpr size_t kGranularity = 1024;

    CBuffer() = default;
    virtual ~CBuffer();
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;
    CBuffer(CBuffer&& other) noexcept;
    CBuffer& operator=(CBuffer&& other) noexcept;

    // Appends n bytes; returns n.
    size_t Write(const void* bytes, size_t n);
    size_t WriteBeInt32(uint32_t value);
    size_t WriteBeInt16(uint16_t value);
    size_t WriteInt8(uint8_t value);
    // Overwrite bytes already written at pos; 0 and nothing written when they do not all lie
    // within the length.
    size_t WriteBeInt32(uint32_t value, size_t pos);
    size_t WriteInt8(uint8_t value, size_t pos);
    // Puts n bytes in front of the existing ones; returns n.
    size_t Insert(const void* bytes, size_t n);

    // Copies min(n, length) bytes from the front into dest and removes them; Delete only
    // removes them. Both return the count, and do nothing (0) when n exceeds the capacity.
    size_t Read(void* dest, size_t n);
    size_t Delete(size_t n);

    // The byte at offset; null while nothing was ever allocated.
    unsigned char* GetBuffer(size_t offset = 0) const;
    size_t GetBufferLen() const { return static_cast<size_t>(end_ - start_); }
    size_t GetMemSize() const { return capacity_; }

    // Empties the buffer, keeping at least 1,024 bytes of capacity.
    void ClearBuffer();
    // Replaces the content with a copy of the other buffer's bytes.
    void Copy(const CBuffer& other);
    // -1 when the length is below offset; else the position just after the first occurrence
    // of the text pattern from offset on, or 0 when there is none.
    int Scan(const char* pattern, size_t offset) const;

    // Grows the capacity when it is below n: to n or twice the capacity, whichever is more,
    // rounded up to a multiple of 1,024.
    void ReAllocateBuffer(size_t n);
    // The same, only when n exceeds both the length and the capacity.
    void DeAllocateBuffer(size_t n);

private:
    unsigned char* start_ = nullptr;
    unsigned char* end_ = nullptr;
    size_t capacity_ = 0;
};
