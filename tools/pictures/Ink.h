#pragma once

#include <string>

#include "tools/pictures/Catalogue.h"

typedef struct _cairo cairo_t;

namespace pictures {

// The small pen of the drawings: colours, rounded shapes and text set with pango. Every
// drawing works on a context of the picture's size, y down from the top-left corner.

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// The whole picture of an entry, and a box shrunk by a margin on each side.
Box whole(const Entry& entry);
Box inset(const Box& box, double dx, double dy);
inline Box inset(const Box& box, double by) {
    return inset(box, by, by);
}

void setColour(cairo_t* cr, Colour colour);
// A colour mixed towards white (amount > 0) or black (amount < 0), amount in -1..1.
Colour shade(Colour colour, double amount);
void roundedRect(cairo_t* cr, const Box& box, double radius);
// A rounded box filled from a lighter top to the colour, with a darker rim of the width.
void filledPanel(cairo_t* cr, const Box& box, double radius, Colour fill, Colour rim, double rimWidth);

struct TextStyle {
    std::string family = "DejaVu Sans";
    bool bold = true;
    double condense = 1;   // the text's width scaled by this after it fits
    double outline = 0;    // a stroke of the outline colour round the glyphs, in pixels
    // When set, this text's ink fills the share of the box's height (its top at the box's
    // top) and the text is set as tall, so that a row of such pictures shares one letter
    // height; a tail that would leave the box shrinks the text, wider text is narrowed.
    std::string heightOf;
    double letterShare = 0.88;
    Colour outlineColour{0, 0, 0, 200};
};

// The text as large as fits the box, centred in it (the ink's extent, not the line's).
void fitText(cairo_t* cr, const std::string& text, const Box& box, Colour colour,
             const TextStyle& style = TextStyle());
// The letters of the text stacked top to bottom, each as large as its share of the box.
void stackedText(cairo_t* cr, const std::string& text, const Box& box, Colour colour,
                 const TextStyle& style = TextStyle());

// A deterministic noise in 0..1 for a pixel and a seed.
double noise(int x, int y, unsigned seed);

}  // namespace pictures
