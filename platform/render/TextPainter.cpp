#include "platform/render/TextPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/render/Painter.h"

namespace render {

namespace {

// One cairo context for measuring, on a tiny image, with the font options every text uses.
class Measurer {
public:
    Measurer()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
          cr_(cairo_create(surface_)) {}
    ~Measurer() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* context() const { return cr_; }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

cairo_t* measuringContext() {
    static Measurer measurer;
    return measurer.context();
}

void setFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

PangoAlignment toPango(TextAlignH align) {
    switch (align) {
        case TextAlignH::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlignH::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// A layout of the block in the context's user space (sizes in points).
PangoLayout* makeLayout(cairo_t* cr, const TextBlock& block) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    setFontOptions(pango_layout_get_context(layout));
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string(TextPainter::kFontFamily);
    pango_font_description_set_absolute_size(font, std::max(block.fontSize, 1.0f) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, block.text.c_str(), -1);
    if (block.wrap && block.box.width > 0) {
        pango_layout_set_width(layout, static_cast<int>(block.box.width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, toPango(block.alignH));
    return layout;
}

engine::Size logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE,
            static_cast<float>(logical.height) / PANGO_SCALE};
}

float fitScale(engine::Size text, engine::Size box) {
    float scale = 1;
    if (box.width > 0 && text.width > box.width) scale = box.width / text.width;
    if (box.height > 0 && text.height * scale > box.height) scale = box.height / text.height;
    return scale;
}

float offset(float room, int place) {  // place: 0 start, 1 middle, 2 end
    return place == 0 ? 0 : place == 1 ? room / 2 : room;
}

int placeH(TextAlignH align) {
    return align == TextAlignH::Left ? 0 : align == TextAlignH::Center ? 1 : 2;
}

int placeV(TextAlignV align) {
    return align == TextAlignV::Top ? 0 : align == TextAlignV::Center ? 1 : 2;
}

}  // namespace

void TextPainter::draw(const TextBlock& block, engine::Color3B colour, const Painter& painter) {
    if (block.text.empty()) return;
    cairo_t* cr = painter.context();
    engine::Rect box(0, 0, block.box.width, block.box.height);
    painter.inPictureSpace(box, false, false, [&] {
        PangoLayout* layout = makeLayout(cr, block);
        engine::Size text = logicalSize(layout);
        // A wrapped layout is as wide as the box; the alignment works inside it.
        float layoutWidth = block.wrap && block.box.width > 0 ? block.box.width : text.width;
        float scale = fitScale({layoutWidth, text.height}, block.box);
        float x = offset(block.box.width - layoutWidth * scale, placeH(block.alignH));
        float y = offset(block.box.height - text.height * scale, placeV(block.alignV));
        engine::Color3B tint = painter.tint();
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgba(cr, colour.r / 255.0 * tint.r / 255.0,
                              colour.g / 255.0 * tint.g / 255.0, colour.b / 255.0 * tint.b / 255.0,
                              painter.alpha());
        pango_cairo_update_layout(cr, layout);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    });
}

engine::Size TextPainter::measure(const TextBlock& block) {
    PangoLayout* layout = makeLayout(measuringContext(), block);
    engine::Size size = logicalSize(layout);
    g_object_unref(layout);
    return size;
}

int TextPainter::missingGlyphs(const std::string& text) {
    TextBlock block;
    block.text = text;
    PangoLayout* layout = makeLayout(measuringContext(), block);
    int missing = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return missing;
}

}  // namespace render
