#pragma once

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// The pixels of a frame that a picture drawn later covers wholly with pixels of its own that
// are opaque: whatever is drawn there before is replaced, so it need not be drawn at all. The
// renderer surveys the frame first (the pictures that our sampler will lay on, each with the
// number of its node in the order of drawing), then draws it, each picture skipping what the
// later ones cover.
//
// Main thread only.
class Occlusion {
public:
    // Device pixels from x0 up to, not including, x1.
    struct Span {
        int x0, x1;
    };
    // The device pixels from (x0, y0) up to (x1, y1) whose centres the map from device to
    // picture space (xx, yx, xy, yy, x0, y0, as cairo orders them) takes into the rectangle
    // [u0, u1] x [v0, v1] of the picture are covered by the node numbered `node`.
    struct Cover {
        int node;
        double map[6];
        double u0, v0, u1, v1;
        int x0, y0, x1, y1;
    };

    // A cover made ready for rows: on row y (centre yc) it covers the pixels whose centres
    // c satisfy from <= c <= to, each the bound of a line in yc.
    struct Reach {
        int x0, y0, x1, y1;
        double fromU[2], toU[2], fromV[2], toV[2];  // value at yc = 0, and slope
    };

    void add(const Cover& cover) { covers_.push_back(cover); }
    bool empty() const { return covers_.empty(); }
    // The covers of nodes drawn after `node` that reach into the pixels from (x0, y0) up to
    // (x1, y1).
    std::vector<Reach> reachesOver(int node, int x0, int y0, int x1, int y1) const;
    // The pixels of row y from x0 up to x1 that the reaches cover, in order and merged.
    static void coveredSpans(const std::vector<Reach>& reaches, int y, int x0, int x1,
                             std::vector<Span>* spans);

private:
    std::vector<Cover> covers_;
};

// The picture part's inset from its edges within which every pixel is opaque (alpha 255), or
// -1 where there is none worth keeping; kept per picture and part, since pictures change not.
//
// Main thread only.
int opaqueInset(cairo_surface_t* picture, int x, int y, int width, int height);
// Tests: forgets the insets (and the references they keep to their pictures).
void forgetOpaqueInsets();

}  // namespace render
