// The code-page converters on arbitrary bytes: GBK to UTF-8 and back through Charset, the
// converter table of WeCsc (measuring and converting, into exact and short buffers), and the
// table functions of code page 936. Every UTF-8 they give must be valid UTF-8.
#include "common/text/Charset.h"

#include "common/text/Cp936.h"
#include "common/text/MyCharset.h"
#include "common/text/WeCsc.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One WeCsc conversion: measured first, then into a buffer of that size and one a byte short.
void convertWith(WE_CSC_Handle handle, int32_t from, int32_t to, const uint8_t* data, int size) {
    WE_CSC_Function function = WE_CSC_FindFunctionByVal(handle, from, to);
    fuzzsupport::require(function != nullptr, "a converter for every pair the client uses");
    // Both counts go in and come back: consumed enters as the bytes on offer and returns as those
    // used, while the null output asks only for the size needed.
    int consumed = size, measured = 0;
    if (function(handle, data, &consumed, nullptr, &measured) != 1) return;
    fuzzsupport::require(consumed <= size && measured >= 0, "measured within the input");
    // The spare byte keeps out.data() from being null when nothing was measured, since a null
    // output would mean measuring again.
    std::vector<unsigned char> out(static_cast<size_t>(measured) + 1);
    // A measured size of 6 is tried with room for 6 and for 5; a size of 0 leaves only 0, as -1 is
    // skipped.
    for (int capacity : {measured, measured - 1}) {
        if (capacity < 0) continue;
        // The call overwrites both counts, so each pass sets them afresh. Its result is ignored
        // because a short buffer may be refused; only the bounds matter.
        int taken = size, produced = capacity;
        function(handle, data, &taken, out.data(), &produced);
        fuzzsupport::require(taken <= size && produced <= capacity, "stays inside the buffers");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int length = static_cast<int>(size);
    const char* text = reinterpret_cast<const char*>(data);

    const std::string utf8 = Charset::convert(Charset::kGbkToUtf8, text, length);
    fuzzsupport::require(fuzzsupport::validUtf8(utf8), "GBK gives valid UTF-8");
    // The raw input is read as UTF-8 here, however malformed, and whatever GBK comes out must
    // still convert to valid UTF-8.
    const std::string gbk = Charset::convert(0, text, length);
    fuzzsupport::require(fuzzsupport::validUtf8(Charset::convert(Charset::kGbkToUtf8, gbk.data(),
                                                                 static_cast<int>(gbk.size()))),
                         "UTF-8 to GBK and back gives valid UTF-8");

    WE_CSC_Handle handle = nullptr;
    fuzzsupport::require(WE_CSC_Create(&handle) == 0, "the converter table");
    convertWith(handle, WE_CSC_GBK, WE_CSC_UTF8, data, length);
    convertWith(handle, WE_CSC_UTF8, WE_CSC_GBK, data, length);
    // UCS-2 units take two bytes, so an odd last byte is dropped: 7 bytes are offered as 6.
    convertWith(handle, WE_CSC_UCS2_LE_INTERNAL, WE_CSC_UTF8, data, length & ~1);
    convertWith(handle, WE_CSC_UTF8, WE_CSC_UCS2_LE_INTERNAL, data, length);
    WE_CSC_Delete(&handle);

    // Each unit takes at least one GBK byte, so size units are enough; the extra one keeps the
    // buffer non-empty for empty input.
    std::vector<uint16_t> units(size + 1);
    int gbkLength = length, count = 0;
    GBKToUnicode(units.data(), data, &gbkLength, &count);
    fuzzsupport::require(gbkLength <= length && count <= length, "GBK to UCS-2 in bounds");
    // The length goes in as bytes while count is in units, so 3 units are passed as 6.
    int unitBytes = count * 2, measured = 0;
    UnicodeToGBK(nullptr, units.data(), &unitBytes, &measured);
    std::vector<unsigned char> back(static_cast<size_t>(measured) + 1);
    // The measuring call received this count by pointer and may have changed it, so it is set
    // again before converting.
    unitBytes = count * 2;
    int produced = 0;
    UnicodeToGBK(back.data(), units.data(), &unitBytes, &produced);
    fuzzsupport::require(produced == measured, "measuring agrees with converting");

    // The input carries no terminator, and the length functions below take only a pointer; the
    // string copy supplies the closing NUL.
    const std::string terminated(text, size);
    MyCharset::getUtf8StrLen(terminated.c_str());
    MyCharset::getANSIPartLenFromUtf8Str(terminated.c_str());
    MyCharset::getGBKStrlen(terminated.c_str());
    return 0;
}
