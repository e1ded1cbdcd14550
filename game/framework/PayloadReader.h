#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "common/kit/Request.h"

// a - b for two words from a peer, held to the range of an int.
inline int32_t SaturatedDifference(int32_t a, int32_t b) {
    int64_t difference = static_cast<int64_t>(a) - b;
    if (difference > INT32_MAX) return INT32_MAX;
    if (difference < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(difference);
}

// Reads a received payload by byte offset: 32-bit little-endian words, records and GBK texts
// in fixed fields. Nothing is read past the payload: a word beyond it reads 0, a text ends at
// its field, the payload's end or its NUL, whichever comes first.
class PayloadReader {
public:
    PayloadReader(const char* data, int length) : data_(data), length_(data ? length : 0) {}
    explicit PayloadReader(const REQUEST* request)
        : PayloadReader(request->pData, request->nDataLen) {}

    int length() const { return length_; }
    bool holds(int offset, int bytes) const {
        return offset >= 0 && bytes >= 0 && offset <= length_ && bytes <= length_ - offset;
    }
    int32_t word(int offset) const {
        int32_t value = 0;
        if (holds(offset, sizeof value)) std::memcpy(&value, data_ + offset, sizeof value);
        return value;
    }
    // The text of a field of fieldBytes at offset (fieldBytes < 0: up to the payload's end).
    std::string text(int offset, int fieldBytes = -1) const {
        if (!holds(offset, 0)) return std::string();
        int room = length_ - offset;
        if (fieldBytes >= 0 && fieldBytes < room) room = fieldBytes;
        return std::string(data_ + offset, strnlen(data_ + offset, room));
    }
    // Copies what the payload holds of a record from offset; the rest is zeroed.
    template <class Record>
    Record record(int offset = 0) const {
        Record value;
        std::memset(&value, 0, sizeof value);
        if (holds(offset, 0)) {
            int room = length_ - offset;
            std::memcpy(&value, data_ + offset,
                        room < static_cast<int>(sizeof value) ? room : sizeof value);
        }
        return value;
    }

private:
    const char* data_;
    int length_;
};
