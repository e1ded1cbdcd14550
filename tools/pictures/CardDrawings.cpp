// The parts a card is composed of: bases, backs, the mask, ranks, suit signs, the jokers'
// pictures and the marks laid over a card.
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "tools/pictures/Drawing.h"
#include "tools/pictures/Ink.h"

namespace pictures {

namespace {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kGrey{138, 143, 153, 255};
constexpr Colour kRed{200, 30, 30, 255};
constexpr Colour kBlack{24, 24, 28, 255};

double cornerOf(const Entry& entry) {
    return std::max(3.0, std::min(entry.width, entry.height) * 0.08);
}

// White with a thin grey border and rounded corners.
void base(const Entry& entry, cairo_t* cr) {
    Box box = whole(entry);
    roundedRect(cr, inset(box, 0.5, 0.5), cornerOf(entry));
    setColour(cr, entry.colour(0, kWhite));
    cairo_fill_preserve(cr);
    setColour(cr, entry.colour(1, kGrey));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A rim of white round a field of lattice, the label (if any) in the middle.
void back(const Entry& entry, cairo_t* cr) {
    base(entry, cr);
    Box field = inset(whole(entry), std::max(3.0, entry.width * 0.06));
    Colour main = entry.colour(0, Colour{170, 30, 40, 255});
    Colour lines = entry.colour(1, shade(main, 0.35));
    roundedRect(cr, field, cornerOf(entry) * 0.6);
    setColour(cr, main);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    double step = std::max(6.0, entry.width / 10.0);
    setColour(cr, lines);
    cairo_set_line_width(cr, std::max(1.0, step / 7));
    for (double d = -field.height; d < field.width + field.height; d += step) {
        cairo_move_to(cr, field.x + d, field.y);
        cairo_line_to(cr, field.x + d + field.height, field.y + field.height);
        cairo_move_to(cr, field.x + d, field.y + field.height);
        cairo_line_to(cr, field.x + d + field.height, field.y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    Box frame = inset(field, std::max(2.0, step / 3));
    roundedRect(cr, frame, cornerOf(entry) * 0.4);
    setColour(cr, shade(lines, 0.3));
    cairo_set_line_width(cr, std::max(1.0, step / 6));
    cairo_stroke(cr);
    if (!entry.label.empty()) {
        double side = std::min(field.width, field.height) * 0.5;
        Box middle{field.x + (field.width - side) / 2, field.y + (field.height - side) / 2, side,
                   side};
        cairo_arc(cr, middle.x + side / 2, middle.y + side / 2, side * 0.62, 0, 2 * M_PI);
        setColour(cr, main);
        cairo_fill(cr);
        TextStyle style;
        style.family = "WenQuanYi Zen Hei";
        fitText(cr, entry.label, inset(middle, side * 0.12, side * 0.12), shade(lines, 0.5), style);
    }
}

// The mask dims a whole card: its rounded shape in a half-clear dark colour.
void mask(const Entry& entry, cairo_t* cr) {
    roundedRect(cr, whole(entry), cornerOf(entry));
    setColour(cr, entry.colour(0, Colour{0, 0, 0, 110}));
    cairo_fill(cr);
}

// A rank is the label in its ink, every rank as tall as an "8" (a tail, as the Q's, hangs
// below it); two letters are set narrower.
void rank(const Entry& entry, cairo_t* cr) {
    TextStyle style;
    style.family = "DejaVu Serif";
    style.heightOf = "8";
    fitText(cr, entry.label, whole(entry), entry.colour(0, kBlack), style);
}

// The four suit signs in a unit square, y down.
void diamondPath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.0);
    cairo_curve_to(cr, 0.62, 0.2, 0.76, 0.36, 0.92, 0.5);
    cairo_curve_to(cr, 0.76, 0.64, 0.62, 0.8, 0.5, 1.0);
    cairo_curve_to(cr, 0.38, 0.8, 0.24, 0.64, 0.08, 0.5);
    cairo_curve_to(cr, 0.24, 0.36, 0.38, 0.2, 0.5, 0.0);
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.24);
    cairo_curve_to(cr, 0.42, 0.02, 0.0, 0.0, 0.02, 0.34);
    cairo_curve_to(cr, 0.04, 0.6, 0.36, 0.76, 0.5, 0.98);
    cairo_curve_to(cr, 0.64, 0.76, 0.96, 0.6, 0.98, 0.34);
    cairo_curve_to(cr, 1.0, 0.0, 0.58, 0.02, 0.5, 0.24);
    cairo_close_path(cr);
}

void stemPath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.56);
    cairo_curve_to(cr, 0.52, 0.8, 0.6, 0.92, 0.72, 1.0);
    cairo_line_to(cr, 0.28, 1.0);
    cairo_curve_to(cr, 0.4, 0.92, 0.48, 0.8, 0.5, 0.56);
    cairo_close_path(cr);
}

void spadePath(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.0);
    cairo_curve_to(cr, 0.36, 0.2, 0.02, 0.36, 0.02, 0.58);
    cairo_curve_to(cr, 0.02, 0.84, 0.36, 0.86, 0.5, 0.66);
    cairo_curve_to(cr, 0.64, 0.86, 0.98, 0.84, 0.98, 0.58);
    cairo_curve_to(cr, 0.98, 0.36, 0.64, 0.2, 0.5, 0.0);
    cairo_close_path(cr);
    stemPath(cr);
}

void clubPath(cairo_t* cr) {
    const double r = 0.215;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.24, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.25, 0.56, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.75, 0.56, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.48, 0.14, 0, 2 * M_PI);
    stemPath(cr);
}

void suit(const Entry& entry, cairo_t* cr) {
    static const std::map<std::string, void (*)(cairo_t*)> kPaths = {
        {"diamond", diamondPath}, {"heart", heartPath}, {"spade", spadePath}, {"club", clubPath}};
    auto path = kPaths.find(entry.label);
    if (path == kPaths.end()) return;
    double margin = std::max(0.5, entry.width * 0.03);
    cairo_save(cr);
    cairo_translate(cr, margin, margin);
    cairo_scale(cr, entry.width - 2 * margin, entry.height - 2 * margin);
    path->second(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, entry.colour(0, kBlack));
    cairo_fill(cr);
}

// The joker's word, its letters one under the other.
void jokerWord(const Entry& entry, cairo_t* cr) {
    TextStyle style;
    style.family = "DejaVu Serif";
    stackedText(cr, entry.label, whole(entry), entry.colour(0, kBlack), style);
}

// The joker: a jester's three-pointed cap with bells over a round face, in the joker's ink.
void joker(const Entry& entry, cairo_t* cr) {
    Colour ink = entry.colour(0, kBlack);
    Colour accent = entry.colour(1, Colour{230, 180, 40, 255});
    double w = entry.width, h = entry.height;
    cairo_move_to(cr, 0.12 * w, 0.58 * h);
    cairo_curve_to(cr, 0.1 * w, 0.3 * h, 0.02 * w, 0.2 * h, 0.04 * w, 0.1 * h);
    cairo_curve_to(cr, 0.3 * w, 0.2 * h, 0.4 * w, 0.3 * h, 0.42 * w, 0.38 * h);
    cairo_curve_to(cr, 0.44 * w, 0.2 * h, 0.46 * w, 0.08 * h, 0.5 * w, 0.04 * h);
    cairo_curve_to(cr, 0.54 * w, 0.08 * h, 0.56 * w, 0.2 * h, 0.58 * w, 0.38 * h);
    cairo_curve_to(cr, 0.6 * w, 0.3 * h, 0.7 * w, 0.2 * h, 0.96 * w, 0.1 * h);
    cairo_curve_to(cr, 0.98 * w, 0.2 * h, 0.9 * w, 0.3 * h, 0.88 * w, 0.58 * h);
    cairo_close_path(cr);
    setColour(cr, ink);
    cairo_fill(cr);
    double bell = 0.06 * std::min(w, h);
    for (double x : {0.04, 0.5, 0.96}) {
        double y = x == 0.5 ? 0.04 : 0.1;
        cairo_arc(cr, x * w, y * h + bell * 0.6, bell, 0, 2 * M_PI);
        setColour(cr, accent);
        cairo_fill(cr);
    }
    double face = 0.2 * std::min(w, h);
    cairo_arc(cr, 0.5 * w, 0.72 * h, face, 0, 2 * M_PI);
    setColour(cr, Colour{250, 226, 196, 255});
    cairo_fill_preserve(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, std::max(1.0, face / 8));
    cairo_stroke(cr);
    cairo_arc(cr, 0.5 * w, 0.74 * h, face * 0.55, 0.15 * M_PI, 0.85 * M_PI);
    cairo_stroke(cr);
    for (double x : {0.43, 0.57}) {
        cairo_arc(cr, x * w, 0.68 * h, face * 0.12, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    Box band{0.12 * w, 0.55 * h, 0.76 * w, 0.06 * h};
    roundedRect(cr, band, band.height / 2);
    setColour(cr, accent);
    cairo_fill(cr);
}

// A mark laid over a card: a tinted rounded card with a rim and its word large in the middle.
void overlay(const Entry& entry, cairo_t* cr) {
    Box box = inset(whole(entry), 0.5, 0.5);
    Colour fill = entry.colour(0, Colour{255, 236, 170, 235});
    Colour ink = entry.colour(1, kRed);
    Colour rim = entry.colour(2, Colour{212, 160, 30, 255});
    filledPanel(cr, box, cornerOf(entry), fill, rim, std::max(2.0, entry.width * 0.04));
    Box inner = inset(box, entry.width * 0.1, entry.width * 0.1);
    roundedRect(cr, inner, cornerOf(entry) * 0.6);
    setColour(cr, shade(rim, 0.2));
    cairo_set_line_width(cr, std::max(1.0, entry.width * 0.015));
    cairo_stroke(cr);
    TextStyle style;
    style.family = "WenQuanYi Zen Hei";
    style.outline = std::max(1.0, entry.width * 0.02);
    style.outlineColour = kWhite;
    double side = std::min(inner.width, inner.height) * 0.8;
    Box middle{inner.x + (inner.width - side) / 2, inner.y + (inner.height - side) / 2, side, side};
    fitText(cr, entry.label, middle, ink, style);
}

// A small mark: a rounded badge with its word.
void flag(const Entry& entry, cairo_t* cr) {
    Box box = inset(whole(entry), 0.5, 0.5);
    filledPanel(cr, box, std::min(box.width, box.height) * 0.3, entry.colour(0, kRed),
                shade(entry.colour(0, kRed), -0.35), 1);
    TextStyle style;
    style.family = "WenQuanYi Zen Hei";
    fitText(cr, entry.label, inset(box, std::min(box.width, box.height) * 0.16),
            entry.colour(1, kWhite), style);
}

// A small whole card (its value 1 the two .. 13 the ace): its base, the rank at the top left and the suit below it; "joker W"
// shows the joker's word W in place of both.
void miniCard(const Entry& entry, cairo_t* cr) {
    Entry plain = entry;
    plain.colours.clear();  // the row's colour is the ink: the base keeps its own
    base(plain, cr);
    size_t space = entry.label.find(' ');
    std::string suitName = entry.label.substr(0, space);
    std::string value = space == std::string::npos ? "" : entry.label.substr(space + 1);
    Colour ink = entry.colour(0, kBlack);
    double w = entry.width, h = entry.height;
    TextStyle style;
    style.family = suitName == "joker" ? "WenQuanYi Zen Hei" : "DejaVu Serif";
    if (suitName == "joker") {
        stackedText(cr, value + "王", {w * 0.2, h * 0.1, w * 0.6, h * 0.8}, ink, style);
        return;
    }
    static const char* const kRanks[] = {"2", "3", "4",  "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    int face = std::atoi(value.c_str());
    std::string rankText = face >= 1 && face <= 13 ? kRanks[face - 1] : value;
    style.condense = rankText.size() > 1 ? 0.62 : 1;
    fitText(cr, rankText, {w * 0.1, h * 0.07, w * 0.4, h * 0.36}, ink, style);
    Entry sign = entry;
    sign.label = suitName;
    sign.width = sign.height = static_cast<int>(w * 0.56);
    cairo_save(cr);
    cairo_translate(cr, w * 0.38, h * 0.5);
    suit(sign, cr);
    cairo_restore(cr);
}

}  // namespace

const Drawings& cardDrawings() {
    static const Drawings kKinds = {
        {"base", base},   {"back", back},         {"mask", mask},   {"rank", rank},
        {"suit", suit},   {"jokerword", jokerWord}, {"joker", joker}, {"overlay", overlay},
        {"flag", flag},   {"minicard", miniCard}};
    return kKinds;
}

}  // namespace pictures
