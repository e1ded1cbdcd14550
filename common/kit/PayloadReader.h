#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/kit/RecordText.h"
#include "common/kit/Request.h"

// a - b for two words from a peer, held to the range of an int.
inline int32_t SaturatedDifference(int32_t a, int32_t b) {
    int64_t difference = static_cast<int64_t>(a) - b;
    if (difference > INT32_MAX) return INT32_MAX;
    if (difference < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(difference);
}

// A payload as a peer sent it, read by byte offset: 32-bit little-endian words, doubles,
// records, lists of records and GBK texts in fixed fields. Nothing is read past the payload:
// a word beyond it reads 0, a text ends at its field, the payload's end or its NUL, whichever
// comes first, and a negative offset or size holds nothing.
class PayloadReader {
public:
    PayloadReader(const char* data, int length)
        : data_(data), length_(data && length > 0 ? length : 0) {}
    explicit PayloadReader(const REQUEST* request)
        : PayloadReader(request->pData, request->nDataLen) {}

    int length() const { return length_; }
    // Whether the payload holds `bytes` from its start, or from `offset`.
    bool holds(int bytes) const { return holds(0, bytes); }
    bool holds(int offset, int bytes) const {
        return offset >= 0 && bytes >= 0 && offset <= length_ && bytes <= length_ - offset;
    }

    int32_t word(int offset) const { return value<int32_t>(offset); }
    double real(int offset) const { return value<double>(offset); }
    // The text of a field of fieldBytes at offset (fieldBytes < 0: up to the payload's end).
    std::string text(int offset, int fieldBytes = -1) const {
        if (!holds(offset, 0)) return std::string();
        int room = length_ - offset;
        if (fieldBytes >= 0 && fieldBytes < room) room = fieldBytes;
        return RecordText(data_ + offset, static_cast<size_t>(room));
    }
    // Copies what the payload holds of a record from offset; the rest is zeroed.
    template <class Record>
    Record record(int offset = 0) const {
        Record copy;
        std::memset(&copy, 0, sizeof copy);
        if (holds(offset, 0)) {
            int room = length_ - offset;
            std::memcpy(&copy, data_ + offset,
                        room < static_cast<int>(sizeof copy) ? room : sizeof copy);
        }
        return copy;
    }
    // A copy of a whole record at offset; false (and nothing copied) when it is not all there.
    template <class Record>
    bool read(int offset, Record& copy) const {
        if (!holds(offset, static_cast<int>(sizeof(Record)))) return false;
        std::memcpy(&copy, data_ + offset, sizeof(Record));
        return true;
    }
    // The number of whole records of `recordSize` from `offset`, at most `count` (a count of
    // 0 or less reads nothing).
    size_t records(int32_t count, int offset, size_t recordSize) const {
        if (count <= 0 || recordSize == 0 || !holds(offset, 0)) return 0;
        size_t fit = static_cast<size_t>(length_ - offset) / recordSize;
        return static_cast<size_t>(count) < fit ? static_cast<size_t>(count) : fit;
    }
    // Calls each(record) for the whole records of a list: `count` of them from `offset`, as
    // many as the payload holds. Returns how many it read.
    template <class Record, class Each>
    size_t forEach(int32_t count, int offset, Each each) const {
        size_t read = records(count, offset, sizeof(Record));
        for (size_t i = 0; i < read; ++i) {
            Record copy;
            std::memcpy(&copy, data_ + offset + i * sizeof(Record), sizeof(Record));
            each(copy);
        }
        return read;
    }
    // The bytes from offset; callers check `holds` first.
    const char* at(int offset) const { return data_ + offset; }

private:
    template <class Value>
    Value value(int offset) const {
        Value read = 0;
        if (holds(offset, static_cast<int>(sizeof read))) {
            std::memcpy(&read, data_ + offset, sizeof read);
        }
        return read;
    }

    const char* data_;
    int length_;
};
