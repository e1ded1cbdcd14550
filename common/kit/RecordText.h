#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Texts of the fixed fields of packed records.

// A field's text: up to the first NUL, or the whole field when it has none.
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
