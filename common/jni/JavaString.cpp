/*
 * Converts texts by way of code points: toJava decodes UTF-8 and appends UTF-16 units, fromJava
 * joins the units and encodes UTF-8. Both go on after bad input by putting in kReplacement, so a
 * damaged text still crosses with its readable parts.
 */
#include "common/jni/JavaString.h"

#include <cstring>
#include <vector>

#include "common/text/Utf8.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool isHighSurrogate(jchar c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(jchar c) {
    return c >= 0xDC00 && c < 0xE000;
}

// Surrogate values and anything from 0x110000 up are no characters and are replaced first. Above
// 0xFFFF a pair is made: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and
// lower ten bits 0x200 give 0xDE00.
void appendUtf16(std::vector<jchar>& out, uint32_t codePoint) {
    if (codePoint >= 0x110000 || (codePoint >= 0xD800 && codePoint < 0xE000)) {
        codePoint = kReplacement;
    }
    if (codePoint < 0x10000) {
        out.push_back(static_cast<jchar>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    out.push_back(static_cast<jchar>(0xD800 | codePoint >> 10));
    out.push_back(static_cast<jchar>(0xDC00 | (codePoint & 0x3FF)));
}

void appendUtf8(std::string& out, uint32_t codePoint) {
    unsigned char bytes[4];
    int length = utf8::encode(codePoint, bytes);
    out.append(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

namespace JavaString {

jstring toJava(JNIEnv* env, const char* text) {
    if (!text) return nullptr;
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    std::vector<jchar> units;
    units.reserve(length);
    for (size_t at = 0; at < length;) {
        uint32_t codePoint = 0;
        int step = utf8::decode(bytes + at, length - at, &codePoint);
        // Stepping over a single byte keeps the loop moving and lets decoding resume at the next
        // one.
        if (step == 0) {
            codePoint = kReplacement;
            step = 1;
        }
        appendUtf16(units, codePoint);
        at += step;
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return std::string();
    std::string out;
    out.reserve(length);
    for (jsize i = 0; i < length; ++i) {
        jchar unit = units[i];
        // The index test comes before units[i + 1] is read, so a high surrogate at the very end
        // counts as unpaired. The pair 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    // The units belong to the virtual machine and may be read only until this release.
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace JavaString
