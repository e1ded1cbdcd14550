/*
 * Builds pango layouts for text blocks and keeps them in a map, so a block with the same text,
 * size and horizontal alignment gets the layout built earlier. A lookup turns the block into a
 * key, returns a hit at once and otherwise makes the layout, emptying a full map first. The
 * layouts are made from the one context set up by the constructor.
 */
#include "platform/render/TextLayouts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>

namespace render {

namespace {

PangoAlignment toPango(engine::TextHAlignment align) {
    switch (align) {
        case engine::TextHAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case engine::TextHAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// What makes two blocks set alike: the text, the size and the alignment.
std::string keyOf(const TextBlock& block) {
    std::string key(reinterpret_cast<const char*>(&block.fontSize), sizeof block.fontSize);
    // Size and alignment take a fixed number of bytes, so the text after them cannot run into
    // them. The box and the vertical alignment stay out because make reads neither.
    key.push_back(static_cast<char>(block.alignH));
    return key + block.text;
}

}  // namespace

TextLayouts& TextLayouts::shared() {
    static TextLayouts layouts;
    return layouts;
}

TextLayouts::TextLayouts()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextLayouts::~TextLayouts() {
    clear();
    g_object_unref(context_);
}

PangoLayout* TextLayouts::layout(const TextBlock& block) {
    std::string key = keyOf(block);
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    // Clearing before make keeps the new layout alive but frees all earlier ones: with 1024 kept,
    // the next new text leaves a map of one.
    if (layouts_.size() >= kMaxLayouts) clear();
    return layouts_[key] = make(block);
}

// Sizes are in the user space of the drawing (points).
PangoLayout* TextLayouts::make(const TextBlock& block) const {
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = pango_font_description_from_string(TextPainter::kFontFamily);
    // A size below 1 is set as 1; 24 becomes 24 * 1024 = 24576 pango units.
    pango_font_description_set_absolute_size(font, std::max(block.fontSize, 1.0f) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, block.text.c_str(), -1);
    pango_layout_set_alignment(layout, toPango(block.alignH));
    return layout;
}

void TextLayouts::clear() {
    for (auto& entry : layouts_) g_object_unref(entry.second);
    layouts_.clear();
}

}  // namespace render
