/*
 * Converts text between GBK and UTF-8 through WE_CSC handles. Each direction has its own
 * file-level handle and function, prepared on first use and kept for later calls until
 * purgeCharset releases both. Null or empty text, or a missing converter, gives an empty string.
 */
#include "common/Charset.h"

#include "common/WeCsc.h"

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

void release(Direction& direction) {
    WE_CSC_Delete(&direction.handle);
    direction.function = nullptr;
}

}  // namespace

std::string Charset::convert(int direction, const char* text, int length) {
    if (!text || length <= 0) return std::string();
    // Any direction other than kGbkToUtf8 is taken as UTF-8 to GBK.
    const Direction& converter = direction == kGbkToUtf8
                                     ? prepared(gbkToUtf8, WE_CSC_GBK, WE_CSC_UTF8)
                                     : prepared(utf8ToGbk, WE_CSC_UTF8, WE_CSC_GBK);
    if (!converter.function) return std::string();

    const auto* source = reinterpret_cast<const unsigned char*>(text);
    int sourceLength = length;
    int size = 0;
    // With no output buffer this pass only obtains the size needed.
    if (converter.function(converter.handle, source, &sourceLength, nullptr, &size) != 1 ||
        size == 0) {
        return std::string();
    }
    std::string result(static_cast<size_t>(size), '\0');
    // The first pass got a pointer to this length and may have changed it.
    sourceLength = length;
    converter.function(converter.handle, source, &sourceLength,
                       reinterpret_cast<unsigned char*>(result.data()), &size);
    result.resize(static_cast<size_t>(size));
    return result;
}

void Charset::purgeCharset() {
    release(gbkToUtf8);
    release(utf8ToGbk);
}
