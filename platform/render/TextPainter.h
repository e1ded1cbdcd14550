#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Label.h"

namespace render {

class Painter;

// A text to set in a box: UTF-8, a font size in points, alignment inside the box. Lines break
// only where the text has line breaks: labels hand over the lines their own layout made.
struct TextBlock {
    std::string text;
    float fontSize = 24;
    engine::Size box;
    engine::TextHAlignment alignH = engine::TextHAlignment::Left;
    engine::TextVAlignment alignV = engine::TextVAlignment::Top;
};

// Sets text with pango in one CJK font (WenQuanYi Zen Hei, found through fontconfig) whatever
// font a label names, unhinted, so the same text draws the same on every frame size. Text that
// the real font makes wider or taller than the box is scaled down to fit it.
//
// Main thread only.
class TextPainter {
public:
    static constexpr const char* kFontFamily = "WenQuanYi Zen Hei";

    // Draws the block in the painter's node, the colour multiplied by the node's tint.
    static void draw(const TextBlock& block, engine::Color3B colour, const Painter& painter);
    // The size of the text as the real font sets it (the box's width limits it when wrapping).
    static engine::Size measure(const TextBlock& block);
    // How many characters of the text the font has no glyph for (drawn as boxes).
    static int missingGlyphs(const std::string& text);
};

}  // namespace render
