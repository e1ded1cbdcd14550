/*
 * Keeps a growing run of bytes in one heap block: writes append at the end, while reads and
 * deletes take from the front and shift the rest down. The content lies between start_ and end_,
 * and capacity_ is the size of the block. Whatever may lengthen the content goes through
 * ReAllocateBuffer first, which can move the block, so pointers got from GetBuffer do not survive
 * it.
 */
#include "common/kit/CBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

CBuffer::~CBuffer() {
    delete[] start_;
}

CBuffer::CBuffer(CBuffer&& other) noexcept {
    *this = std::move(other);
}

// The swap hands this buffer's old block to the other object, whose destructor then frees it.
CBuffer& CBuffer::operator=(CBuffer&& other) noexcept {
    std::swap(start_, other.start_);
    std::swap(end_, other.end_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

void CBuffer::ReAllocateBuffer(size_t n) {
    if (capacity_ >= n) return;
    // At least doubling keeps appends in small chunks linear (a frame of a megabyte arrives
    // in 2 KiB reads).
    size_t wanted = std::max(n, 2 * capacity_);
    size_t capacity = (wanted + kGranularity - 1) / kGranularity * kGranularity;
    auto* bytes = new unsigned char[capacity];
    size_t length = GetBufferLen();
    if (length > 0) std::memcpy(bytes, start_, length);
    delete[] start_;
    start_ = bytes;
    end_ = bytes + length;
    capacity_ = capacity;
}

// Despite the name it only grows, and only when n exceeds the capacity.
void CBuffer::DeAllocateBuffer(size_t n) {
    if (n > GetBufferLen() && n > capacity_) ReAllocateBuffer(n);
}

// The source must not lie inside this buffer, as growing frees the old block before the copy.
size_t CBuffer::Write(const void* bytes, size_t n) {
    if (n == 0) return 0;
    ReAllocateBuffer(GetBufferLen() + n);
    std::memcpy(end_, bytes, n);
    end_ += n;
    return n;
}

size_t CBuffer::WriteBeInt32(uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return Write(bytes, sizeof bytes);
}

size_t CBuffer::WriteBeInt16(uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value)};
    return Write(bytes, sizeof bytes);
}

size_t CBuffer::WriteInt8(uint8_t value) {
    return Write(&value, 1);
}

// Overwrites in place and never lengthens the content: with 10 bytes held, position 6 is the last
// accepted. Subtracting avoids the overflow pos + 4 could have.
size_t CBuffer::WriteBeInt32(uint32_t value, size_t pos) {
    if (pos >= GetBufferLen() || GetBufferLen() - pos < 4) return 0;
    for (int i = 0; i < 4; ++i) start_[pos + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    return 4;
}

size_t CBuffer::WriteInt8(uint8_t value, size_t pos) {
    if (pos >= GetBufferLen()) return 0;
    start_[pos] = value;
    return 1;
}

size_t CBuffer::Insert(const void* bytes, size_t n) {
    if (n == 0) return 0;
    size_t length = GetBufferLen();
    ReAllocateBuffer(length + n);
    std::memmove(start_ + n, start_, length);
    std::memcpy(start_, bytes, n);
    end_ += n;
    return n;
}

// Asking for more than is held gives what there is, but asking for more than the capacity gives
// nothing.
size_t CBuffer::Read(void* dest, size_t n) {
    if (n > capacity_) return 0;
    size_t count = std::min(n, GetBufferLen());
    if (count > 0) std::memcpy(dest, start_, count);
    return Delete(count);
}

size_t CBuffer::Delete(size_t n) {
    if (n > capacity_) return 0;
    size_t count = std::min(n, GetBufferLen());
    if (count == 0) return 0;
    std::memmove(start_, start_ + count, GetBufferLen() - count);
    end_ -= count;
    return count;
}

unsigned char* CBuffer::GetBuffer(size_t offset) const {
    return start_ == nullptr ? nullptr : start_ + offset;
}

// Allocating first means GetBuffer is not null afterwards; a larger block is kept.
void CBuffer::ClearBuffer() {
    ReAllocateBuffer(kGranularity);
    end_ = start_;
}

void CBuffer::Copy(const CBuffer& other) {
    if (&other == this) return;
    end_ = start_;
    Write(other.start_, other.GetBufferLen());
}

// Gives the position just past the match, counted from the buffer's start even with an offset:
// "ab" in "xxab" gives 4. No match gives 0, an offset beyond the content -1.
int CBuffer::Scan(const char* pattern, size_t offset) const {
    size_t length = GetBufferLen();
    if (length < offset) return -1;
    size_t patternLength = std::strlen(pattern);
    if (patternLength == 0 || start_ == nullptr) return 0;
    const unsigned char* from = start_ + offset;
    const unsigned char* found = std::search(from, static_cast<const unsigned char*>(end_), pattern,
                                             pattern + patternLength);
    if (found == end_) return 0;
    return static_cast<int>(found - start_ + patternLength);
}
