#include "platform/engine/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Reads one UTF-8 character at `at`, returning its length; a broken byte reads as itself.
size_t decode(const std::string& s, size_t at, char32_t& c) {
    unsigned char lead = static_cast<unsigned char>(s[at]);
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || at + length > s.size()) {
        c = lead;
        return 1;
    }
    c = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xc0) != 0x80) {
            c = lead;
            return 1;
        }
        c = (c << 6) | (next & 0x3f);
    }
    return length;
}

// A line being filled, with the last place it may end: a break keeps the text before
// `breakEnd` and moves the text from `restAt` on to the next line (a space between the two is
// dropped).
struct Line {
    std::string text;
    float width = 0;
    size_t breakEnd = std::string::npos;
    size_t restAt = std::string::npos;
    float widthAtRest = 0;  // the width of the text before `restAt`
};

// Wide (CJK) characters stand alone: a line may end before or after one. A run of narrow
// characters (a number, a word) is broken only where nothing else fits.
bool isWide(char32_t c) {
    return c >= 0x1100;
}

}  // namespace

float TextMetrics::charWidth(char32_t c, float fontSize) {
    if (c >= 0x1100) return fontSize;
    if (c < 0x80 && std::strchr(" ijlI.,:;'!|`\"", static_cast<int>(c)) && c != 0) {
        return fontSize * 0.3f;
    }
    if ((c >= 'A' && c <= 'Z') || c == 'm' || c == 'w') return fontSize * 0.65f;
    return fontSize * 0.55f;
}

float TextMetrics::lineHeight(float fontSize) {
    return fontSize * 1.25f;
}

float TextMetrics::lineWidth(const std::string& utf8, float fontSize) {
    float width = 0;
    char32_t c;
    for (size_t at = 0; at < utf8.size(); at += decode(utf8, at, c)) {
        decode(utf8, at, c);
        width += charWidth(c, fontSize);
    }
    return std::ceil(width - 1e-3f);
}

std::vector<std::string> TextMetrics::wrap(const std::string& utf8, float fontSize, float width) {
    std::vector<std::string> lines;
    Line line;
    auto finish = [&]() {
        lines.push_back(line.text);
        line = Line();
    };
    char32_t previous = '\n';
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t c;
        size_t length = decode(utf8, at, c);
        if (c == '\n') {
            finish();
            previous = c;
            at += length;
            continue;
        }
        if (!line.text.empty() && previous != ' ' && (isWide(c) || isWide(previous))) {
            line.breakEnd = line.restAt = line.text.size();
            line.widthAtRest = line.width;
        }
        float w = charWidth(c, fontSize);
        if (width > 0 && !line.text.empty() && line.width + w > width + 1e-3f) {
            if (line.breakEnd != std::string::npos) {
                std::string rest = line.text.substr(line.restAt);
                float restWidth = line.width - line.widthAtRest;
                line.text.resize(line.breakEnd);
                finish();
                line.text = rest;
                line.width = restWidth;
            } else {
                finish();
            }
        }
        line.text.append(utf8, at, length);
        line.width += w;
        if (c == ' ') {
            line.breakEnd = line.text.size() - 1;
            line.restAt = line.text.size();
            line.widthAtRest = line.width;
        }
        previous = c;
        at += length;
    }
    lines.push_back(line.text);
    return lines;
}

Size TextMetrics::measure(const std::string& utf8, float fontSize, float width) {
    std::vector<std::string> lines = wrap(utf8, fontSize, width);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, lineWidth(line, fontSize));
    return Size(widest, std::ceil(lineHeight(fontSize) * lines.size() - 1e-3f));
}

size_t TextMetrics::length(const std::string& utf8) {
    size_t count = 0;
    char32_t c;
    for (size_t at = 0; at < utf8.size(); at += decode(utf8, at, c)) ++count;
    return count;
}

std::string TextMetrics::prefix(const std::string& utf8, size_t count) {
    size_t at = 0;
    char32_t c;
    for (; at < utf8.size() && count > 0; --count) at += decode(utf8, at, c);
    return utf8.substr(0, at);
}

}  // namespace engine
