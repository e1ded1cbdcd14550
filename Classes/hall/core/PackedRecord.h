#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Texts of fixed fields: up to the first NUL, or the whole field when it has none.
inline std::string RecordText(const char* field, size_t width) {
    const void* end = std::memchr(field, '\0', width);
    return std::string(field, end ? static_cast<const char*>(end) - field : width);
}
template <size_t N>
std::string RecordText(const char (&field)[N]) {
    return RecordText(field, N);
}

// Copies a text into a fixed field, cut to the field's width (a text that fills it keeps no
// terminator); the rest of the field is zero.
inline void CopyText(char* field, size_t width, const std::string& text) {
    size_t length = text.size() < width ? text.size() : width;
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), length);
}

// A request being built: a zeroed block of its size, filled by offset.
class PackedRecord {
public:
    explicit PackedRecord(size_t size) : bytes_(size, '\0') {}

    PackedRecord& word(size_t offset, int32_t value) { return put(offset, &value, 4); }
    PackedRecord& real(size_t offset, double value) { return put(offset, &value, 8); }
    PackedRecord& text(size_t offset, size_t width, const std::string& value) {
        if (offset + width <= bytes_.size()) CopyText(&bytes_[offset], width, value);
        return *this;
    }
    PackedRecord& bytes(size_t offset, const void* data, size_t length) {
        return put(offset, data, length);
    }

    char* data() { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    PackedRecord& put(size_t offset, const void* data, size_t length) {
        if (offset + length <= bytes_.size()) std::memcpy(&bytes_[offset], data, length);
        return *this;
    }

    std::vector<char> bytes_;
};

// A payload as a peer sent it: every read is bounded by its length.
class Payload {
public:
    Payload(const char* data, int length)
        : data_(data), length_(data && length > 0 ? static_cast<size_t>(length) : 0) {}

    size_t size() const { return length_; }
    bool holds(size_t bytes) const { return length_ >= bytes; }
    // The word at the offset; 0 past the end (callers check `holds` first).
    int32_t word(size_t offset) const {
        int32_t value = 0;
        if (offset + 4 <= length_) std::memcpy(&value, data_ + offset, 4);
        return value;
    }
    double real(size_t offset) const {
        double value = 0;
        if (offset + 8 <= length_) std::memcpy(&value, data_ + offset, 8);
        return value;
    }
    // The text of a field at the offset, ending at its first NUL, the field's end or the
    // payload's end, whichever comes first. width 0: up to the payload's end.
    std::string text(size_t offset, size_t width = 0) const {
        if (offset >= length_) return {};
        size_t room = length_ - offset;
        return RecordText(data_ + offset, width && width < room ? width : room);
    }
    // A copy of a whole record when the payload holds it.
    template <class Record>
    bool read(size_t offset, Record& record) const {
        if (offset + sizeof(Record) > length_) return false;
        std::memcpy(&record, data_ + offset, sizeof(Record));
        return true;
    }
    // The number of whole records of `recordSize` from `offset`, at most `count` (a negative
    // count reads nothing).
    size_t records(int32_t count, size_t offset, size_t recordSize) const {
        if (count <= 0 || offset > length_) return 0;
        size_t fit = (length_ - offset) / recordSize;
        return static_cast<size_t>(count) < fit ? static_cast<size_t>(count) : fit;
    }
    // Calls each(record) for the whole records of a list: `count` of them from `offset`, as
    // many as the payload holds. Returns how many it read.
    template <class Record, class Each>
    size_t forEach(int32_t count, size_t offset, Each each) const {
        size_t read = records(count, offset, sizeof(Record));
        for (size_t i = 0; i < read; ++i) {
            Record record;
            std::memcpy(&record, data_ + offset + i * sizeof(Record), sizeof(Record));
            each(record);
        }
        return read;
    }
    const char* at(size_t offset) const { return data_ + offset; }

private:
    const char* data_;
    size_t length_;
};
