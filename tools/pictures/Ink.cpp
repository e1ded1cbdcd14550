/*
 * Paints rounded shapes and fitted text on a cairo context for the drawings. Text goes one way:
 * fitText turns away empty input, layoutOf sets the glyphs at a fixed size, fitInk measures their
 * ink and works out scale and offset, and showFitted paints the outline with the colour on top.
 * stackedText cuts its text into letters and sends each through fitText.
 */
#include "tools/pictures/Ink.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

double unit(uint8_t channel) {
    return channel / 255.0;
}

// One pango context for every text the generator sets (making one a text costs more than the
// text), brought up to the drawing's context before each layout.
PangoLayout* layoutOf(cairo_t* cr, const std::string& text, const TextStyle& style) {
    static PangoContext* const context =
        pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // The size is only a measure, since fitInk scales the ink to the box; at 100 units the
    // rounding of the extents to whole pixels stays small.
    pango_font_description_set_absolute_size(font, 100 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    // The caller owns the layout and must release it with g_object_unref.
    return layout;
}

// Where the layout's ink goes: its scale on each axis and the offset of its origin.
struct Fit {
    double sx = 1, sy = 1, x = 0, y = 0;
};

Fit fitInk(cairo_t* cr, PangoLayout* layout, const Box& box, const TextStyle& style) {
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    Fit fit;
    // Text without ink, such as a lone space, would divide by zero below, so it keeps a scale of
    // 1.
    if (ink.width <= 0 || ink.height <= 0) return fit;
    if (style.heightOf.empty()) {
        // Ink 50 by 10 in a box 100 by 40 with condense 0.5 gives min(100 / 25, 40 / 10) = 4, so
        // sx is 2 and sy is 4.
        double scale = std::min(box.width / (ink.width * style.condense), box.height / ink.height);
        fit.sx = scale * style.condense;
        fit.sy = scale;
        fit.x = box.x + (box.width - ink.width * fit.sx) / 2 - ink.x * fit.sx;
        fit.y = box.y + (box.height - ink.height * fit.sy) / 2 - ink.y * fit.sy;
        return fit;
    }
    PangoLayout* reference = layoutOf(cr, style.heightOf, style);
    PangoRectangle letter;
    pango_layout_get_pixel_extents(reference, &letter, nullptr);
    g_object_unref(reference);
    double tail = std::max(ink.y + ink.height - letter.y, 1);  // from the letter's top down
    // A box 100 high with share 0.88 and a letter 80 high asks for 1.1; a tail of 110 allows only
    // 0.91, and the smaller scale keeps the descender inside.
    fit.sy = std::min(box.height * style.letterShare / std::max(letter.height, 1),
                      box.height / tail);
    fit.sx = std::min(fit.sy, box.width / ink.width);
    fit.x = box.x + (box.width - ink.width * fit.sx) / 2 - ink.x * fit.sx;
    // The reference letter's top sets the place, not the text's own, so texts of one style line
    // up.
    fit.y = box.y - letter.y * fit.sy;
    return fit;
}

// Lays the layout's ink into the box as the style fits it.
void showFitted(cairo_t* cr, PangoLayout* layout, const Box& box, Colour colour,
                const TextStyle& style) {
    Fit fit = fitInk(cr, layout, box, style);
    cairo_save(cr);
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.sx, fit.sy);
    pango_cairo_layout_path(cr, layout);
    if (style.outline > 0) {
        setColour(cr, style.outlineColour);
        // The stroke is scaled with the glyphs, hence the division; it is doubled because its
        // inner half lies under the fill.
        cairo_set_line_width(cr, 2 * style.outline / fit.sy);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Box whole(const Entry& entry) {
    return {0, 0, static_cast<double>(entry.width), static_cast<double>(entry.height)};
}

// Too large a margin makes the size negative, and fitText then draws nothing.
Box inset(const Box& box, double dx, double dy) {
    return {box.x + dx, box.y + dy, box.width - 2 * dx, box.height - 2 * dy};
}

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgba(cr, unit(colour.r), unit(colour.g), unit(colour.b), unit(colour.a));
}

Colour shade(Colour colour, double amount) {
    auto mix = [&](uint8_t channel) {
        double to = amount > 0 ? 255 : 0;
        // Channel 100 goes to 139 at 0.25 (100 + 155 * 0.25) and to 60 at -0.4.
        double value = channel + (to - channel) * std::min(std::abs(amount), 1.0);
        return static_cast<uint8_t>(std::lround(value));
    };
    return {mix(colour.r), mix(colour.g), mix(colour.b), colour.a};
}

void roundedRect(cairo_t* cr, const Box& box, double radius) {
    double r = std::min({radius, box.width / 2, box.height / 2});
    double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
    // Starts a fresh subpath, or cairo would join the current point to the first arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void filledPanel(cairo_t* cr, const Box& box, double radius, Colour fill, Colour rim,
                 double rimWidth) {
    roundedRect(cr, box, radius);
    setColour(cr, rim);
    cairo_fill(cr);
    Box inner{box.x + rimWidth, box.y + rimWidth, box.width - 2 * rimWidth,
              box.height - 2 * rimWidth};
    // The rim was filled as a whole box, so one too small for an inside stays all rim.
    if (inner.width <= 0 || inner.height <= 0) return;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, inner.y, 0, inner.y + inner.height);
    Colour top = shade(fill, 0.25);
    cairo_pattern_add_color_stop_rgba(gradient, 0, unit(top.r), unit(top.g), unit(top.b),
                                      unit(top.a));
    cairo_pattern_add_color_stop_rgba(gradient, 1, unit(fill.r), unit(fill.g), unit(fill.b),
                                      unit(fill.a));
    roundedRect(cr, inner, std::max(radius - rimWidth, 0.0));
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void fitText(cairo_t* cr, const std::string& text, const Box& box, Colour colour,
             const TextStyle& style) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return;
    PangoLayout* layout = layoutOf(cr, text, style);
    showFitted(cr, layout, box, colour, style);
    g_object_unref(layout);
}

void stackedText(cairo_t* cr, const std::string& text, const Box& box, Colour colour,
                 const TextStyle& style) {
    std::vector<std::string> letters;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 letter tells its length, so the bytes of one letter stay
        // together.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        letters.push_back(text.substr(i, length));
        i += length;
    }
    if (letters.empty()) return;
    double step = box.height / letters.size();
    for (size_t i = 0; i < letters.size(); ++i) {
        // Three letters in a box 90 high get 30 each: 2.4 clear, 25.2 of letter, 2.4 clear.
        Box cell{box.x, box.y + i * step + step * 0.08, box.width, step * 0.84};
        fitText(cr, letters[i], cell, colour, style);
    }
}

double noise(int x, int y, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Sixteen bits over 65535 make both 0 and 1 possible results.
    return (h & 0xffff) / 65535.0;
}

}  // namespace pictures
