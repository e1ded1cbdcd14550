#include "platform/render/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr engine::Color3B kPanel{206, 210, 216};
constexpr engine::Color3B kPanelBorder{132, 138, 148};
constexpr float kPanelAlpha = 0.85f;

double channel(uint8_t value, uint8_t tint) {
    return value / 255.0 * (tint / 255.0);
}

bool isWhite(engine::Color3B c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

}  // namespace

void Painter::setNodeLook(uint8_t opacity, engine::Color3B tint) {
    alpha_ = opacity / 255.0f;
    tint_ = tint;
}

void Painter::save() const {
    cairo_save(cr_);
}

void Painter::translate(engine::Vec2 offset) const {
    cairo_translate(cr_, offset.x, offset.y);
}

void Painter::restore() const {
    cairo_restore(cr_);
}

void Painter::fillRect(const engine::Rect& box, engine::Color3B colour, float alpha) const {
    cairo_set_source_rgba(cr_, channel(colour.r, tint_.r), channel(colour.g, tint_.g),
                          channel(colour.b, tint_.b), alpha * alpha_);
    cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_fill(cr_);
}

// The layer covers the box only (a group is as large as the clip). Its pieces are drawn at full
// opacity, added: along an edge two pieces share, their coverages sum to the whole pixel.
float Painter::beginLayer(const engine::Rect& box) {
    save();
    cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_clip(cr_);
    cairo_push_group(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
    float opacity = alpha_;
    alpha_ = 1;
    return opacity;
}

void Painter::endLayer(float opacity) {
    alpha_ = opacity;
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha_);
    restore();
}

void Painter::toPictureSpace(const engine::Rect& box, bool flipX, bool flipY) const {
    double w = box.size.width;
    double h = box.size.height;
    cairo_translate(cr_, box.minX() + (flipX ? w : 0), box.minY() + (flipY ? 0 : h));
    cairo_scale(cr_, flipX ? -1 : 1, flipY ? 1 : -1);
}

void Painter::drawPicture(cairo_surface_t* picture, const engine::Rect& source,
                          const engine::Rect& box, bool flipX, bool flipY) const {
    if (source.size.width <= 0 || source.size.height <= 0) return;
    if (box.size.width <= 0 || box.size.height <= 0) return;
    inPictureSpace(box, flipX, flipY,
                   [&] { paintPicture(picture, source, engine::Rect(engine::Vec2(), box.size)); });
}

// The source is cut out of the picture and padded at its edges, so that scaling never blends in
// the pixels around it (the other parts of a sheet or of a 9-slice). A tint multiplies the
// picture inside a group, whose alpha is then cut back to the picture's.
void Painter::paintPicture(cairo_surface_t* picture, const engine::Rect& source,
                           const engine::Rect& target) const {
    if (source.size.width <= 0 || source.size.height <= 0) return;
    if (target.size.width <= 0 || target.size.height <= 0) return;
    cairo_surface_t* part = cairo_surface_create_for_rectangle(
        picture, source.minX(), source.minY(), source.size.width, source.size.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    save();
    cairo_rectangle(cr_, target.minX(), target.minY(), target.size.width, target.size.height);
    cairo_clip(cr_);
    cairo_translate(cr_, target.minX(), target.minY());
    cairo_scale(cr_, target.size.width / source.size.width,
                target.size.height / source.size.height);
    if (isWhite(tint_)) {
        cairo_set_source(cr_, pattern);
        cairo_paint_with_alpha(cr_, alpha_);
    } else {
        cairo_push_group(cr_);
        cairo_set_source(cr_, pattern);
        cairo_paint(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr_, tint_.r / 255.0, tint_.g / 255.0, tint_.b / 255.0);
        cairo_paint(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr_, pattern);
        cairo_paint(cr_);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha_);
    }
    restore();
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

// The border is one pixel wide on screen whatever the node's scale: a ring filled between the
// box and the box inset by that width (cheaper than a stroke).
void Painter::drawPlaceholder(const engine::Rect& box) const {
    if (box.size.width <= 0 || box.size.height <= 0) return;
    fillRect(box, kPanel, kPanelAlpha);
    double lineX = 1, lineY = 0;
    cairo_device_to_user_distance(cr_, &lineX, &lineY);
    double line = std::hypot(lineX, lineY);
    if (box.size.width <= 2 * line || box.size.height <= 2 * line) return;
    cairo_set_source_rgba(cr_, channel(kPanelBorder.r, tint_.r), channel(kPanelBorder.g, tint_.g),
                          channel(kPanelBorder.b, tint_.b), alpha_);
    cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_rectangle(cr_, box.minX() + line, box.minY() + line, box.size.width - 2 * line,
                    box.size.height - 2 * line);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

}  // namespace render
