/*
 * Places a cached layout in its box and shows it through cairo. Drawing fits the shared pango
 * context to the current transform, measures the layout, shrinks it if it exceeds the box, then
 * shifts it by the room left over according to the two alignments. Measuring and glyph counting
 * use the same cached layouts without drawing, so they share the context and its state with
 * drawing.
 */
#include "platform/render/TextPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/render/TextLayouts.h"

namespace render {

namespace {

engine::Size logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE,
            static_cast<float>(logical.height) / PANGO_SCALE};
}

// Shrinks but never enlarges, and a box side of 0 sets no limit. A 200 x 50 text in a 100 x 20 box
// first gets 0.5 for the width; its height would still be 25, so the scale drops to 20 / 50 = 0.4.
float fitScale(engine::Size text, engine::Size box) {
    float scale = 1;
    if (box.width > 0 && text.width > box.width) scale = box.width / text.width;
    if (box.height > 0 && text.height * scale > box.height) scale = box.height / text.height;
    return scale;
}

float offset(float room, int place) {  // place: 0 start, 1 middle, 2 end
    return place == 0 ? 0 : place == 1 ? room / 2 : room;
}

int placeH(engine::TextHAlignment align) {
    return align == engine::TextHAlignment::Left     ? 0
           : align == engine::TextHAlignment::Center ? 1
                                                     : 2;
}

int placeV(engine::TextVAlignment align) {
    return align == engine::TextVAlignment::Top      ? 0
           : align == engine::TextVAlignment::Center ? 1
                                                     : 2;
}

}  // namespace

void TextPainter::draw(const TextBlock& block, engine::Color3B colour, const Painter& painter) {
    if (block.text.empty()) return;
    cairo_t* cr = painter.context();
    engine::Rect box(0, 0, block.box.width, block.box.height);
    painter.inPictureSpace(box, false, false, [&] {
        PangoContext* context = TextLayouts::shared().context();
        pango_cairo_update_context(cr, context);  // the text is set for the box's transform
        PangoLayout* layout = TextLayouts::shared().layout(block);
        engine::Size text = logicalSize(layout);
        float layoutWidth = text.width;
        float scale = fitScale({layoutWidth, text.height}, block.box);
        // The room is taken after scaling: a text 60 wide in a box of 100 starts at 0, 20 or 40.
        float x = offset(block.box.width - layoutWidth * scale, placeH(block.alignH));
        float y = offset(block.box.height - text.height * scale, placeV(block.alignV));
        engine::Color3B tint = painter.tint();
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgba(cr, colour.r / 255.0 * tint.r / 255.0,
                              colour.g / 255.0 * tint.g / 255.0, colour.b / 255.0 * tint.b / 255.0,
                              painter.alpha());
        // The scaling above changed the transform the context was set for, so it is updated again
        // before the layout is shown.
        if (scale != 1) pango_cairo_update_context(cr, context);
        pango_cairo_show_layout(cr, layout);
    });
}

engine::Size TextPainter::measure(const TextBlock& block) {
    // Drops the transform the last drawing left in the shared context, so the size does not depend
    // on what was drawn before.
    pango_context_set_matrix(TextLayouts::shared().context(), nullptr);
    return logicalSize(TextLayouts::shared().layout(block));
}

int TextPainter::missingGlyphs(const std::string& text) {
    TextBlock block;
    block.text = text;
    return pango_layout_get_unknown_glyphs_count(TextLayouts::shared().layout(block));
}

}  // namespace render
