#include "common/text/Charset.h"

#include "common/text/WeCsc.h"

#include <climits>

namespace {

struct Direction {
    WE_CSC_Handle handle = nullptr;
    WE_CSC_Function function = nullptr;
};

Direction gbkToUtf8;
Direction utf8ToGbk;

const Direction& prepared(Direction& direction, int32_t from, int32_t to) {
    if (!direction.handle && WE_CSC_Create(&direction.handle) == 0) {
        direction.function = WE_CSC_FindFunctionByVal(direction.handle, from, to);
    }
    return direction;
}

// Room for the longest result, so that one pass converts: a GBK byte gives at most three
// UTF-8 bytes, and a UTF-8 character never more GBK bytes than it has. -1 when that room
// would not fit an int.
int boundOf(int direction, int length) {
    int factor = direction == Charset::kGbkToUtf8 ? 3 : 1;
    return length > INT_MAX / factor ? -1 : length * factor;
}

// The exact length of the result, from a measuring pass.
bool measure(const Direction& converter, const unsigned char* source, int length, int* size) {
    int sourceLength = length;
    return converter.function(converter.handle, source, &sourceLength, nullptr, size) == 1;
}

void release(Direction& direction) {
    WE_CSC_Delete(&direction.handle);
    direction.function = nullptr;
}

}  // namespace

std::string Charset::convert(int direction, const char* text, int length) {
    if (!text || length <= 0) return std::string();
    const Direction& converter = direction == kGbkToUtf8
                                     ? prepared(gbkToUtf8, WE_CSC_GBK, WE_CSC_UTF8)
                                     : prepared(utf8ToGbk, WE_CSC_UTF8, WE_CSC_GBK);
    if (!converter.function) return std::string();

    const auto* source = reinterpret_cast<const unsigned char*>(text);
    int size = boundOf(direction, length);
    if (size < 0 && !measure(converter, source, length, &size)) return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    int sourceLength = length;
    if (converter.function(converter.handle, source, &sourceLength,
                           reinterpret_cast<unsigned char*>(result.data()), &size) != 1) {
        return std::string();
    }
    result.resize(static_cast<size_t>(size));
    return result;
}

void Charset::purgeCharset() {
    release(gbkToUtf8);
    release(utf8ToGbk);
}
