#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/kit/RecordText.h"

// A request record being built: a zeroed block of its size, filled by byte offset with 32-bit
// little-endian words, doubles, bytes and texts in fixed fields. A write that would pass the
// record's end is dropped whole.
class RecordWriter {
public:
    explicit RecordWriter(size_t size) : bytes_(size, '\0') {}

    RecordWriter& word(size_t offset, int32_t value) { return bytes(offset, &value, sizeof value); }
    RecordWriter& real(size_t offset, double value) { return bytes(offset, &value, sizeof value); }
    RecordWriter& bytes(size_t offset, const void* data, size_t count) {
        if (count && fits(offset, count)) std::memcpy(&bytes_[offset], data, count);
        return *this;
    }
    // A text in a field of `width` bytes, cut to the width: a text that fills the field keeps
    // no terminator.
    RecordWriter& text(size_t offset, size_t width, const std::string& value) {
        if (fits(offset, width)) CopyText(&bytes_[offset], width, value);
        return *this;
    }
    // A text in a field of `fieldSize` bytes that always keeps its NUL: at most
    // fieldSize - 1 bytes of it are copied.
    RecordWriter& terminatedText(size_t offset, size_t fieldSize, const std::string& value) {
        return fieldSize ? text(offset, fieldSize - 1, value) : *this;
    }

    char* data() { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    bool fits(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    std::vector<char> bytes_;
};
