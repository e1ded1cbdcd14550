#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A zero-filled request record written by byte offset: 32-bit little-endian words and texts
// in fixed fields. A write that would pass the record's end is dropped.
class RecordWriter {
public:
    explicit RecordWriter(size_t size) : bytes_(size, 0) {}

    RecordWriter& word(size_t offset, int32_t value) {
        if (offset + sizeof value <= bytes_.size()) {
            std::memcpy(&bytes_[offset], &value, sizeof value);
        }
        return *this;
    }
    // Copies at most fieldSize - 1 bytes, so the field stays NUL-terminated.
    RecordWriter& text(size_t offset, const std::string& value, size_t fieldSize) {
        return bytes(offset, value.data(), std::min(value.size(), fieldSize - 1));
    }
    RecordWriter& bytes(size_t offset, const void* data, size_t count) {
        if (count && offset + count <= bytes_.size()) std::memcpy(&bytes_[offset], data, count);
        return *this;
    }

    char* data() { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    std::vector<char> bytes_;
};
