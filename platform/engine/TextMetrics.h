#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

// The one rule that sizes text, so that a layout is the same in tests and on screen. Widths
// are fractions of the font size, by class of character:
//
//   wide   1.0   CJK ideographs and syllables, kana, full-width forms and symbols (>= U+1100)
//   upper  0.65  A-Z, and the wide Latin letters m, w
//   normal 0.55  other Latin letters, digits and other characters
//   narrow 0.3   space, i, j, l, I, and the marks . , : ; ' ! | ` "
//
// A line is the font size x 1.25 tall. A line's width is the sum of its characters' widths,
// rounded up to a whole point. The font name does not change the metrics.
//
// Wrapping in a box of width w: "\n" always breaks; a line that would grow past w breaks
// after its last space (the space is dropped), or before the character that overflows when
// the line has no space; a line holds at least one character.
//
// Safe to call from any thread.
class TextMetrics {
public:
    static float charWidth(char32_t c, float fontSize);
    static float lineHeight(float fontSize);
    static float lineWidth(const std::string& utf8, float fontSize);
    // The lines of the text wrapped at the width (no wrapping when it is 0 or less).
    static std::vector<std::string> wrap(const std::string& utf8, float fontSize, float width);
    // The size of the text: the widest line by the number of lines.
    static Size measure(const std::string& utf8, float fontSize, float width = 0);
    // The number of characters of a UTF-8 text (broken bytes count one each).
    static size_t length(const std::string& utf8);
    // The first `count` characters.
    static std::string prefix(const std::string& utf8, size_t count);
};

}  // namespace engine
