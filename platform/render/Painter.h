#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

class Occlusion;

// What a node draws of itself, in its own coordinates: the content box runs from (0, 0) to its
// content size, y up. The opacity is the node's (it does not reach the children), the tint
// its colour; the renderer sets both before asking the node's kind to draw.
//
// Main thread only.
class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}
    // A painter of a frame whose pictures skip what later ones cover (see Occlusion): the
    // frame is visited twice, surveyed and then drawn, each node's content numbered alike.
    Painter(cairo_t* cr, Occlusion* occlusion);

    // While surveying, nothing is drawn: the pictures our sampler would lay on are noted.
    void setSurveying(bool surveying);
    bool surveying() const { return surveying_; }
    // The next node's content is about to be drawn (or surveyed).
    void beginContent() { content_ = nextContent_++; }

    cairo_t* context() const { return cr_; }
    float alpha() const { return alpha_; }
    engine::Color3B tint() const { return tint_; }
    void setNodeLook(uint8_t opacity, engine::Color3B tint);

    // A rectangle of one colour, multiplied by the tint; `alpha` on top of the node's opacity.
    void fillRect(const engine::Rect& box, engine::Color3B colour, float alpha = 1) const;
    // The source rectangle of a picture (its pixels, row 0 at the top) scaled into the box,
    // tinted, mirrored inside the box by the flips.
    void drawPicture(cairo_surface_t* picture, const engine::Rect& source, const engine::Rect& box,
                     bool flipX = false, bool flipY = false) const;
    // In picture space (see inPictureSpace): the source rectangle scaled onto the target one.
    void paintPicture(cairo_surface_t* picture, const engine::Rect& source,
                      const engine::Rect& target) const;
    // The whole picture repeated over the box from its top-left corner (a texture that wraps).
    void tilePicture(cairo_surface_t* picture, const engine::Rect& box) const;
    // Stands in for a picture the assets do not hold: a soft panel with a thin border, the
    // missing picture's name written small in its top-left corner.
    void drawPlaceholder(const engine::Rect& box, const std::string& name = std::string()) const;

    // Runs `draw` with the box turned upside down (y down from its top-left corner, as
    // pictures and text lie), mirrored by the flips.
    template <class F>
    void inPictureSpace(const engine::Rect& box, bool flipX, bool flipY, F&& draw) const {
        save();
        toPictureSpace(box, flipX, flipY);
        draw();
        restore();
    }

    // Runs `draw` into a layer over the box whose pieces add up, so that pieces which meet
    // inside a pixel leave no seam there, then lays the layer on with the node's opacity.
    template <class F>
    void asOneLayer(const engine::Rect& box, F&& draw) {
        if (surveying_) return;
        float opacity = beginLayer(box);
        draw();
        endLayer(opacity);
    }

    // The same, the layer's pixels kept (LayerCache) under `key` and `picture`, which with the
    // box, the transform and the tint must name everything the drawing depends on; drawn
    // again at a move of whole pixels the layer is one copy. `draw` takes the painter to
    // draw with. Where the drawing area is not made of whole pixels, as asOneLayer.
    template <class F>
    void asOneCachedLayer(const engine::Rect& box, std::vector<double> key,
                          cairo_surface_t* picture, F&& draw) {
        if (surveying_) return;
        LayerPlace place = placeLayer(box, std::move(key));
        if (!place.cacheable) return asOneLayer(box, [&] { draw(*this); });
        cairo_surface_t* layer = cachedLayer(place, picture);
        if (!layer) {
            Painter inLayer(beginCachedLayer(box, place));
            inLayer.tint_ = tint_;
            draw(inLayer);
            layer = endCachedLayer(inLayer.cr_, place, picture);
        }
        paintLayer(box, layer, place.pixels);
    }

    // True when nothing of the box can show: it lies wholly outside the drawing area.
    bool isOutside(const engine::Rect& box) const { return pixelBox(box).empty(); }

    // Runs `draw` with the origin moved by the offset (in the node's coordinates).
    template <class F>
    void inOffset(engine::Vec2 offset, F&& draw) const {
        save();
        translate(offset);
        draw();
        restore();
    }

private:
    // Device pixels from (x0, y0) up to, not including, (x1, y1).
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // Where a cached layer lies: the whole pixels of its box, and its key with the transform
    // (moved to those pixels) and the tint added.
    struct LayerPlace {
        bool cacheable = false;
        PixelBox pixels;
        std::vector<double> key;
    };

    // Where our sampler lays a picture on (Painter.cpp).
    struct SamplePlace;

    PixelBox pixelBox(const engine::Rect& box, bool withinClip = true) const;
    bool clipIsWholePixels() const;
    LayerPlace placeLayer(const engine::Rect& box, std::vector<double> key) const;
    cairo_surface_t* cachedLayer(const LayerPlace& place, cairo_surface_t* picture) const;
    cairo_t* beginCachedLayer(const engine::Rect& box, const LayerPlace& place) const;
    cairo_surface_t* endCachedLayer(cairo_t* layer, const LayerPlace& place,
                                    cairo_surface_t* picture) const;
    void paintLayer(const engine::Rect& box, cairo_surface_t* layer, const PixelBox& at) const;
    template <class F>
    void paintInside(const engine::Rect& box, F&& setSource) const;
    bool laySampled(cairo_surface_t* from, engine::Vec2 at, engine::Size size,
                    const engine::Rect& target, double scaleX, double scaleY) const;
    bool placeSampled(bool argb, engine::Vec2 at, engine::Size size, const engine::Rect& target,
                      double scaleX, double scaleY, SamplePlace* place) const;
    void surveyPicture(cairo_surface_t* picture, const engine::Rect& source,
                       const engine::Rect& target, double scaleX, double scaleY) const;
    bool wholePixelClip(cairo_surface_t* device, PixelBox* pixels) const;
    cairo_surface_t* coverageOf(const engine::Rect& box, const PixelBox& pixels) const;
    void translate(engine::Vec2 offset) const;
    void save() const;
    void restore() const;
    float beginLayer(const engine::Rect& box);
    void endLayer(float opacity);
    void toPictureSpace(const engine::Rect& box, bool flipX, bool flipY) const;
    void writeName(const engine::Rect& box, const std::string& name, double line) const;

    cairo_t* cr_;
    float alpha_ = 1;
    engine::Color3B tint_;
    Occlusion* occlusion_ = nullptr;
    cairo_surface_t* canvas_ = nullptr;  // the frame's own pixels, where covers are kept
    bool surveying_ = false;
    int content_ = -1;
    int nextContent_ = 0;
};

}  // namespace render
