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

struct Line {
    std::string text;
    float width = 0;
    size_t lastSpace = std::string::npos;  // byte offset of the last space in `text`
    float widthBeforeSpace = 0;
};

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
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t c;
        size_t length = decode(utf8, at, c);
        if (c == '\n') {
            finish();
            at += length;
            continue;
        }
        float w = charWidth(c, fontSize);
        if (width > 0 && !line.text.empty() && line.width + w > width + 1e-3f) {
            if (line.lastSpace != std::string::npos) {
                std::string rest = line.text.substr(line.lastSpace + 1);
                float restWidth = line.width - line.widthBeforeSpace - charWidth(' ', fontSize);
                line.text.resize(line.lastSpace);
                finish();
                line.text = rest;
                line.width = restWidth;
            } else {
                finish();
            }
        }
        if (c == ' ') {
            line.lastSpace = line.text.size();
            line.widthBeforeSpace = line.width;
        }
        line.text.append(utf8, at, length);
        line.width += w;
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
