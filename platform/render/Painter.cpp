#include "platform/render/Painter.h"

#include <cairo.h>

#include "platform/render/CoverageCache.h"
#include "platform/render/LayerCache.h"
#include "platform/render/Occlusion.h"
#include "platform/render/PictureSampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

constexpr engine::Color3B kPanel{206, 210, 216};
constexpr engine::Color3B kPanelBorder{132, 138, 148};
constexpr float kPanelAlpha = 0.85f;
constexpr engine::Color3B kNameInk{70, 76, 88};

double channel(uint8_t value, uint8_t tint) {
    return value / 255.0 * (tint / 255.0);
}

bool isWhite(engine::Color3B c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// The pixels of a picture that hold a source rectangle, each colour channel multiplied by the
// tint and the alpha kept (premultiplied colours stay below their alpha); pictures without
// alpha are opaque.
struct TintedCopy {
    cairo_surface_t* surface = nullptr;  // owned by the caller
    engine::Vec2 origin;                 // where the copy starts in the picture
};

TintedCopy tintedCopy(cairo_surface_t* picture, const engine::Rect& source, engine::Color3B tint) {
    int width = cairo_image_surface_get_width(picture);
    int height = cairo_image_surface_get_height(picture);
    int x0 = std::clamp(static_cast<int>(std::floor(source.minX())), 0, width);
    int y0 = std::clamp(static_cast<int>(std::floor(source.minY())), 0, height);
    int x1 = std::clamp(static_cast<int>(std::ceil(source.maxX())), x0, width);
    int y1 = std::clamp(static_cast<int>(std::ceil(source.maxY())), y0, height);
    TintedCopy copy;
    copy.origin = engine::Vec2(static_cast<float>(x0), static_cast<float>(y0));
    copy.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_surface_flush(picture);
    bool opaque = cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32;
    const unsigned char* from = cairo_image_surface_get_data(picture);
    unsigned char* to = cairo_image_surface_get_data(copy.surface);
    int fromStride = cairo_image_surface_get_stride(picture);
    int toStride = cairo_image_surface_get_stride(copy.surface);
    auto times = [](uint32_t channel, uint32_t by) { return (channel * by + 127) / 255; };
    for (int y = y0; from && to && y < y1; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(from + y * fromStride);
        auto* out = reinterpret_cast<uint32_t*>(to + (y - y0) * toStride);
        for (int x = x0; x < x1; ++x) {
            uint32_t p = in[x];
            uint32_t alpha = opaque ? 255 : p >> 24;
            out[x - x0] = alpha << 24 | times((p >> 16) & 0xff, tint.r) << 16 |
                          times((p >> 8) & 0xff, tint.g) << 8 | times(p & 0xff, tint.b);
        }
    }
    cairo_surface_mark_dirty(copy.surface);
    return copy;
}

// The picture laid on through the coverage, leaving alone the pixels of each row that nodes
// drawn after this one cover.
void layUncovered(const CoveredPixels& covered, const SampledPicture& picture,
                  const SampleMap& map, const Occlusion& occlusion, int node) {
    const int end = covered.x + covered.width;
    const std::vector<Occlusion::Reach> reaches =
        occlusion.reachesOver(node, covered.x, covered.y, end, covered.y + covered.height);
    if (reaches.empty()) return render::laySampled(covered, picture, map);
    std::vector<Occlusion::Span> spans;
    for (int row = 0; row < covered.height; ++row) {
        const int y = covered.y + row;
        Occlusion::coveredSpans(reaches, y, covered.x, end, &spans);
        spans.push_back({end, end});
        int x = covered.x;
        for (const Occlusion::Span& span : spans) {
            if (span.x0 > x) {
                CoveredPixels part = covered;
                part.data = covered.data + row * covered.stride + (x - covered.x) * 4;
                part.mask = covered.mask + row * covered.maskStride + (x - covered.x);
                part.x = x;
                part.y = y;
                part.width = span.x0 - x;
                part.height = 1;
                render::laySampled(part, picture, map);
            }
            x = std::max(x, span.x1);
        }
    }
}

}  // namespace

// Where our sampler lays a picture on: the device and its pixels, the map from the device to
// the picture part and the sampler's own form of it.
struct Painter::SamplePlace {
    cairo_surface_t* device = nullptr;
    PixelBox pixels;
    cairo_matrix_t toPicture;
    SampleMap map;
};

Painter::Painter(cairo_t* cr, Occlusion* occlusion)
    : cr_(cr), occlusion_(occlusion), canvas_(cairo_get_target(cr)) {}

void Painter::setSurveying(bool surveying) {
    surveying_ = surveying;
    nextContent_ = 0;
}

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
    if (surveying_) return;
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

void Painter::tilePicture(cairo_surface_t* picture, const engine::Rect& box) const {
    if (surveying_ || box.size.width <= 0 || box.size.height <= 0) return;
    inPictureSpace(box, false, false, [&] {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr_, 0, 0, box.size.width, box.size.height);
        cairo_clip(cr_);
        cairo_set_source(cr_, pattern);
        cairo_paint_with_alpha(cr_, alpha_);
        cairo_pattern_destroy(pattern);
    });
}

// The source is cut out of the picture and padded at its edges, so that scaling never blends in
// the pixels around it (the other parts of a sheet or of a 9-slice). A tint is applied to a copy
// of the source's pixels.
void Painter::paintPicture(cairo_surface_t* picture, const engine::Rect& wanted,
                           const engine::Rect& target) const {
    // Only the picture's own pixels are read: a source that reaches past them is cut to them.
    const engine::Rect whole(0, 0, cairo_image_surface_get_width(picture),
                             cairo_image_surface_get_height(picture));
    const float left = std::max(wanted.minX(), whole.minX());
    const float top = std::max(wanted.minY(), whole.minY());
    const engine::Rect source(left, top, std::min(wanted.maxX(), whole.maxX()) - left,
                              std::min(wanted.maxY(), whole.maxY()) - top);
    if (source.size.width <= 0 || source.size.height <= 0) return;
    if (target.size.width <= 0 || target.size.height <= 0) return;
    if (surveying_) {
        return surveyPicture(picture, source, target, target.size.width / source.size.width,
                             target.size.height / source.size.height);
    }
    TintedCopy tinted = isWhite(tint_) ? TintedCopy{} : tintedCopy(picture, source, tint_);
    cairo_surface_t* from = tinted.surface ? tinted.surface : picture;
    engine::Vec2 at = source.origin - tinted.origin;
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(from, at.x, at.y, source.size.width, source.size.height);
    const double scaleX = target.size.width / source.size.width;
    const double scaleY = target.size.height / source.size.height;
    if (laySampled(from, at, source.size, target, scaleX, scaleY)) {
        cairo_surface_destroy(part);
        if (tinted.surface) cairo_surface_destroy(tinted.surface);
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    paintInside(target, [&] {
        cairo_translate(cr_, target.minX(), target.minY());
        cairo_scale(cr_, target.size.width / source.size.width,
                    target.size.height / source.size.height);
        cairo_set_source(cr_, pattern);
    });
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
    if (tinted.surface) cairo_surface_destroy(tinted.surface);
}

// A turned picture laid on opaque through its box's coverage, by our own sampler (the same
// pixels as cairo's, in a fraction of the time); false where it does not apply, so that cairo
// draws it. In a frame's pixels, it leaves alone what later pictures cover.
bool Painter::laySampled(cairo_surface_t* from, engine::Vec2 at, engine::Size size,
                         const engine::Rect& target, double scaleX, double scaleY) const {
    if (!ownSamplerOn()) return false;
    SamplePlace place;
    const bool argb = cairo_image_surface_get_format(from) == CAIRO_FORMAT_ARGB32;
    if (!placeSampled(argb, at, size, target, scaleX, scaleY, &place)) return false;
    const PixelBox& pixels = place.pixels;
    if (pixels.empty()) return true;
    cairo_surface_t* device = place.device;
    cairo_surface_t* mask = coverageOf(target, pixels);
    cairo_surface_flush(mask);
    cairo_surface_flush(device);
    cairo_surface_flush(from);
    SampledPicture picture;
    picture.stride = cairo_image_surface_get_stride(from);
    picture.data = cairo_image_surface_get_data(from) + static_cast<int>(at.y) * picture.stride +
                   static_cast<int>(at.x) * 4;
    picture.width = static_cast<int>(size.width);
    picture.height = static_cast<int>(size.height);
    CoveredPixels covered;
    covered.stride = cairo_image_surface_get_stride(device);
    covered.data = cairo_image_surface_get_data(device) + pixels.y0 * covered.stride + pixels.x0 * 4;
    covered.x = pixels.x0;
    covered.y = pixels.y0;
    covered.width = pixels.width();
    covered.height = pixels.height();
    covered.mask = cairo_image_surface_get_data(mask);
    covered.maskStride = cairo_image_surface_get_stride(mask);
    if (occlusion_ && !occlusion_->empty() && device == canvas_) {
        layUncovered(covered, picture, place.map, *occlusion_, content_);
    } else {
        render::laySampled(covered, picture, place.map);
    }
    cairo_surface_destroy(mask);
    cairo_surface_mark_dirty_rectangle(device, pixels.x0, pixels.y0, pixels.width(),
                                       pixels.height());
    return true;
}

// Whether our sampler lays on a picture part of `size` at `at` in a picture (of alpha, or
// not) onto the target, and where; the pixels are empty where nothing of it shows.
bool Painter::placeSampled(bool argb, engine::Vec2 at, engine::Size size,
                           const engine::Rect& target, double scaleX, double scaleY,
                           SamplePlace* place) const {
    if (alpha_ < 1 || cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER) return false;
    if (at.x != std::floor(at.x) || at.y != std::floor(at.y)) return false;
    if (size.width != std::floor(size.width) || size.height != std::floor(size.height)) return false;
    if (!argb) return false;
    cairo_surface_t* device = cairo_get_group_target(cr_);
    if (cairo_surface_get_type(device) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(device) != CAIRO_FORMAT_ARGB32)
        return false;
    double offsetX, offsetY, deviceScaleX, deviceScaleY;
    cairo_surface_get_device_offset(device, &offsetX, &offsetY);
    cairo_surface_get_device_scale(device, &deviceScaleX, &deviceScaleY);
    if (offsetX != 0 || offsetY != 0 || deviceScaleX != 1 || deviceScaleY != 1) return false;
    PixelBox& pixels = place->pixels;
    if (!wholePixelClip(device, &pixels)) return false;
    place->device = device;
    PixelBox box = pixelBox(target);
    pixels.x0 = std::max(pixels.x0, box.x0);
    pixels.y0 = std::max(pixels.y0, box.y0);
    pixels.x1 = std::min(pixels.x1, box.x1);
    pixels.y1 = std::min(pixels.y1, box.y1);
    if (pixels.empty()) return true;
    // Device to picture space, as the pattern would hold it (cairo's own inverse).
    save();
    cairo_translate(cr_, target.minX(), target.minY());
    cairo_scale(cr_, scaleX, scaleY);
    double x0 = 0, y0 = 0;
    cairo_device_to_user(cr_, &x0, &y0);
    double xx = 1, yx = 0, xy = 0, yy = 1;
    cairo_device_to_user_distance(cr_, &xx, &yx);
    cairo_device_to_user_distance(cr_, &xy, &yy);
    restore();
    cairo_matrix_init(&place->toPicture, xx, yx, xy, yy, x0, y0);
    if (surveying_) return samplesMap(place->toPicture);
    return sampleMapFor(place->toPicture, pixels.x0, pixels.y0, pixels.width(), pixels.height(),
                        &place->map);
}

// A picture our sampler will lay on in the frame's own pixels covers, wholly and with its
// opaque pixels, those whose centres fall far enough inside both its box (so that the box
// covers the whole pixel) and its opaque part (so that all four pixels sampled are opaque).
void Painter::surveyPicture(cairo_surface_t* picture, const engine::Rect& source,
                            const engine::Rect& target, double scaleX, double scaleY) const {
    if (!occlusion_ || !ownSamplerOn()) return;
    // As paintPicture reads it: the picture itself, or a tinted copy of alpha from the
    // source's first whole pixel.
    const bool tinted = !isWhite(tint_);
    const engine::Vec2 at =
        tinted ? source.origin - engine::Vec2(std::floor(source.minX()), std::floor(source.minY()))
               : source.origin;
    const bool argb = tinted || cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32;
    SamplePlace place;
    if (!placeSampled(argb, at, source.size, target, scaleX, scaleY, &place)) return;
    if (place.pixels.empty() || place.device != canvas_) return;
    const int width = static_cast<int>(source.size.width);
    const int height = static_cast<int>(source.size.height);
    const int inset = opaqueInset(picture, static_cast<int>(source.minX()),
                                  static_cast<int>(source.minY()), width, height);
    if (inset < 0) return;
    const cairo_matrix_t& m = place.toPicture;
    // Half the span of a device pixel in the picture, along each of its axes.
    const double halfU = 0.5 * (std::fabs(m.xx) + std::fabs(m.xy));
    const double halfV = 0.5 * (std::fabs(m.yx) + std::fabs(m.yy));
    constexpr double kMargin = 0.1;  // far beyond the sampler's fixed-point rounding
    Occlusion::Cover cover{content_,
                           {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0},
                           std::max(inset + 0.5, halfU) + kMargin,
                           std::max(inset + 0.5, halfV) + kMargin,
                           std::min(width - inset - 0.5, width - halfU) - kMargin,
                           std::min(height - inset - 0.5, height - halfV) - kMargin,
                           place.pixels.x0,
                           place.pixels.y0,
                           place.pixels.x1,
                           place.pixels.y1};
    if (cover.u0 < cover.u1 && cover.v0 < cover.v1) occlusion_->add(cover);
}

// The device pixels the drawing area holds, where it is one rectangle of whole pixels.
bool Painter::wholePixelClip(cairo_surface_t* device, PixelBox* pixels) const {
    pixels->x0 = pixels->y0 = 0;
    pixels->x1 = cairo_image_surface_get_width(device);
    pixels->y1 = cairo_image_surface_get_height(device);
    save();
    cairo_identity_matrix(cr_);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr_);
    restore();
    bool whole = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    if (whole) {
        const cairo_rectangle_t& r = list->rectangles[0];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) &&
                r.width == std::floor(r.width) && r.height == std::floor(r.height);
        if (whole) {
            pixels->x0 = std::max(pixels->x0, static_cast<int>(r.x));
            pixels->y0 = std::max(pixels->y0, static_cast<int>(r.y));
            pixels->x1 = std::min(pixels->x1, static_cast<int>(r.x + r.width));
            pixels->y1 = std::min(pixels->y1, static_cast<int>(r.y + r.height));
        }
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}

// The source that setSource() sets, in the box's space, is laid on through the box's coverage
// of each pixel. An opaque node does it in one composite, through a mask of that coverage over
// the pixels the box touches (filling or clipping the box composites span by span, each span
// a setup of its own); a faint node clips the box, so that its opacity is applied as always.
template <class F>
void Painter::paintInside(const engine::Rect& box, F&& setSource) const {
    if (alpha_ < 1) {
        save();
        cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
        cairo_clip(cr_);
        setSource();
        cairo_paint_with_alpha(cr_, alpha_);
        restore();
        return;
    }
    PixelBox pixels = pixelBox(box);
    if (pixels.empty()) return;
    cairo_surface_t* mask = coverageOf(box, pixels);
    save();
    setSource();
    cairo_identity_matrix(cr_);
    cairo_mask_surface(cr_, mask, pixels.x0, pixels.y0);
    restore();
    cairo_surface_destroy(mask);
}

// The box's coverage of each of the pixels, as cairo fills it; the caller releases it. A box
// drawn again onto the same pixels as before (a frame standing still) finds its mask kept.
cairo_surface_t* Painter::coverageOf(const engine::Rect& box, const PixelBox& pixels) const {
    cairo_matrix_t toMask;
    cairo_get_matrix(cr_, &toMask);
    toMask.x0 -= pixels.x0;
    toMask.y0 -= pixels.y0;
    const CoverageCache::Key key{toMask.xx,      toMask.yx,       toMask.xy,
                                 toMask.yy,      toMask.x0,       toMask.y0,
                                 box.minX(),     box.minY(),      box.size.width,
                                 box.size.height, static_cast<double>(pixels.width()),
                                 static_cast<double>(pixels.height())};
    if (cairo_surface_t* kept = CoverageCache::shared().find(key)) {
        return cairo_surface_reference(kept);
    }
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, pixels.width(), pixels.height());
    cairo_t* coverage = cairo_create(mask);
    cairo_set_matrix(coverage, &toMask);
    cairo_rectangle(coverage, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_fill(coverage);
    cairo_destroy(coverage);
    cairo_surface_flush(mask);
    CoverageCache::shared().keep(key, mask);
    return mask;
}

// The whole pixels of the device that the box reaches into, within the clip or not.
Painter::PixelBox Painter::pixelBox(const engine::Rect& box, bool withinClip) const {
    double xs[4] = {box.minX(), box.maxX(), box.maxX(), box.minX()};
    double ys[4] = {box.minY(), box.minY(), box.maxY(), box.maxY()};
    for (int i = 0; i < 4; ++i) cairo_user_to_device(cr_, &xs[i], &ys[i]);
    double clipX0 = -1e9, clipY0 = -1e9, clipX1 = 1e9, clipY1 = 1e9;
    if (withinClip) {
        save();
        cairo_identity_matrix(cr_);
        cairo_clip_extents(cr_, &clipX0, &clipY0, &clipX1, &clipY1);
        restore();
    }
    PixelBox pixels;
    pixels.x0 = static_cast<int>(std::floor(std::max(*std::min_element(xs, xs + 4), clipX0)));
    pixels.y0 = static_cast<int>(std::floor(std::max(*std::min_element(ys, ys + 4), clipY0)));
    pixels.x1 = static_cast<int>(std::ceil(std::min(*std::max_element(xs, xs + 4), clipX1)));
    pixels.y1 = static_cast<int>(std::ceil(std::min(*std::max_element(ys, ys + 4), clipY1)));
    return pixels;
}

// A drawing area of whole pixels covers each pixel wholly or not at all, so drawing inside it
// or drawing everything and then cutting it out comes to the same pixels.
bool Painter::clipIsWholePixels() const {
    save();
    cairo_identity_matrix(cr_);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr_);
    restore();
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) &&
                r.width == std::floor(r.width) && r.height == std::floor(r.height);
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}

Painter::LayerPlace Painter::placeLayer(const engine::Rect& box, std::vector<double> key) const {
    LayerPlace place;
    place.pixels = pixelBox(box, false);
    place.cacheable = !place.pixels.empty() && clipIsWholePixels();
    if (!place.cacheable) return place;
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    key.insert(key.end(), {m.xx, m.yx, m.xy, m.yy, m.x0 - place.pixels.x0, m.y0 - place.pixels.y0,
                           box.minX(), box.minY(), box.size.width, box.size.height,
                           static_cast<double>(tint_.r), static_cast<double>(tint_.g),
                           static_cast<double>(tint_.b)});
    place.key = std::move(key);
    return place;
}

cairo_surface_t* Painter::cachedLayer(const LayerPlace& place, cairo_surface_t* picture) const {
    return LayerCache::shared().find(place.key, picture);
}

// A layer of the box's whole pixels, drawn as beginLayer's is: its pieces added, inside the box.
cairo_t* Painter::beginCachedLayer(const engine::Rect& box, const LayerPlace& place) const {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, place.pixels.width(), place.pixels.height());
    cairo_t* layer = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context holds it
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    m.x0 -= place.pixels.x0;
    m.y0 -= place.pixels.y0;
    cairo_set_matrix(layer, &m);
    cairo_rectangle(layer, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_clip(layer);
    cairo_set_operator(layer, CAIRO_OPERATOR_ADD);
    return layer;
}

cairo_surface_t* Painter::endCachedLayer(cairo_t* layer, const LayerPlace& place,
                                         cairo_surface_t* picture) const {
    cairo_surface_t* surface = cairo_get_target(layer);
    cairo_surface_flush(surface);
    LayerCache::shared().keep(place.key, picture, surface);
    cairo_destroy(layer);
    return surface;  // the cache holds it
}

// As endLayer lays on a layer: inside the box, with the node's opacity.
void Painter::paintLayer(const engine::Rect& box, cairo_surface_t* layer, const PixelBox& at) const {
    save();
    cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_clip(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, layer, at.x0, at.y0);
    cairo_paint_with_alpha(cr_, alpha_);
    restore();
}

// The border is one pixel wide on screen whatever the node's scale: a ring filled between the
// box and the box inset by that width (cheaper than a stroke).
void Painter::drawPlaceholder(const engine::Rect& box, const std::string& name) const {
    if (surveying_ || box.size.width <= 0 || box.size.height <= 0) return;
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
    if (!name.empty()) writeName(box, name, line);
}

// The name in about ten pixels on screen, inside the border, clipped to the panel.
void Painter::writeName(const engine::Rect& box, const std::string& name, double line) const {
    constexpr double kPixels = 10;
    double size = kPixels * line;
    if (box.size.height < size + 2 * line) return;
    inPictureSpace(box, false, false, [&] {
        cairo_rectangle(cr_, line, line, box.size.width - 2 * line, box.size.height - 2 * line);
        cairo_clip(cr_);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_set_source_rgba(cr_, channel(kNameInk.r, tint_.r), channel(kNameInk.g, tint_.g),
                              channel(kNameInk.b, tint_.b), alpha_);
        cairo_move_to(cr_, 2 * line, 2 * line + size * 0.8);
        cairo_show_text(cr_, name.c_str());
        cairo_new_path(cr_);  // the path outlives the restore: leave no current point behind
    });
}

}  // namespace render
