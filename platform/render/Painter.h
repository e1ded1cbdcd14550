#pragma once

#include <string>

#include "platform/engine/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// What a node draws of itself, in its own coordinates: the content box runs from (0, 0) to its
// content size, y up. The opacity is the node's (it does not reach the children), the tint
// its colour; the renderer sets both before asking the node's kind to draw.
//
// Main thread only.
class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}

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
        float opacity = beginLayer(box);
        draw();
        endLayer(opacity);
    }

    // Runs `draw` with the origin moved by the offset (in the node's coordinates).
    template <class F>
    void inOffset(engine::Vec2 offset, F&& draw) const {
        save();
        translate(offset);
        draw();
        restore();
    }

private:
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
};

}  // namespace render
