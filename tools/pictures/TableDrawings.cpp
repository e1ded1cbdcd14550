// The pictures of the table around the cards: the felt, panels and 9-slice frames, buttons
// with their words, captions and digits, round icons, bars, the clock, the status bar's
// battery and charging flash and the frames of the animations (bursts, waiting dots, spinners).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/pictures/Drawing.h"
#include "tools/pictures/Ink.h"

namespace pictures {

namespace {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kDark{30, 30, 36, 255};
constexpr const char* kCjkFamily = "WenQuanYi Zen Hei";

TextStyle wordStyle(double outline, Colour outlineColour) {
    TextStyle style;
    style.family = kCjkFamily;
    style.outline = outline;
    style.outlineColour = outlineColour;
    return style;
}

// A felt: lighter in the middle, a grain of noise, a soft dark vignette at the edges.
void felt(const Entry& entry, cairo_t* cr) {
    Colour centre = entry.colour(0, Colour{28, 110, 72, 255});
    Colour edge = entry.colour(1, shade(centre, -0.45));
    double w = entry.width, h = entry.height;
    cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgb(light, 0, centre.r / 255.0, centre.g / 255.0, centre.b / 255.0);
    cairo_pattern_add_color_stop_rgb(light, 1, edge.r / 255.0, edge.g / 255.0, edge.b / 255.0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < entry.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < entry.width; ++x) {
            int grain = static_cast<int>(noise(x, y, 7) * 9) - 4;
            uint32_t p = row[x];
            auto channel = [&](int shift) {
                int value = static_cast<int>((p >> shift) & 0xff) + grain;
                return static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
            };
            row[x] = (p & 0xff000000u) | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.42, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, Colour{255, 255, 255, 22});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(w / 2, h / 2, h * 0.45, w / 2, h / 2, w * 0.62);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

// A panel or frame (also the 9-slices): a rounded box with a rim; its caption, if any, on it.
void panel(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{40, 52, 70, 230});
    Colour rim = entry.colour(1, shade(fill, 0.35));
    double radius = std::min(16.0, std::min(entry.width, entry.height) * 0.15);
    double rimWidth = std::clamp(std::min(entry.width, entry.height) * 0.05, 1.0, 3.0);
    filledPanel(cr, inset(whole(entry), 0.5, 0.5), radius, fill, rim, rimWidth);
    if (entry.label.empty()) return;
    Box room = inset(whole(entry), entry.width * 0.1, entry.height * 0.22);
    fitText(cr, entry.label, room, entry.colour(2, kWhite), wordStyle(0, kDark));
}

// A button: a rounded, lit box in its state's colour with its word outlined.
void button(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{230, 140, 30, 255});
    Box box = inset(whole(entry), 0.5, 0.5);
    double radius = std::min(box.height * 0.32, 18.0);
    filledPanel(cr, box, radius, fill, shade(fill, -0.4), std::max(1.5, box.height * 0.04));
    Box shine = inset(box, box.height * 0.12, 0);
    shine.y = box.y + box.height * 0.08;
    shine.height = box.height * 0.36;
    roundedRect(cr, shine, radius * 0.7);
    setColour(cr, Colour{255, 255, 255, 46});
    cairo_fill(cr);
    Box room = inset(box, box.width * 0.12, box.height * 0.2);
    fitText(cr, entry.label, room, entry.colour(1, kWhite),
            wordStyle(std::max(1.0, box.height * 0.04), shade(fill, -0.55)));
}

// A round (or, when not square, rounded) icon with its sign or word.
void icon(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{60, 120, 200, 255});
    Colour rim = entry.colour(2, shade(fill, -0.35));
    Box box = inset(whole(entry), 0.5, 0.5);
    double radius = entry.width == entry.height ? box.width / 2 : std::min(box.width, box.height) * 0.3;
    filledPanel(cr, box, radius, fill, rim, std::max(1.0, std::min(box.width, box.height) * 0.06));
    double margin = std::min(box.width, box.height) * 0.2;
    fitText(cr, entry.label, inset(box, margin, margin), entry.colour(1, kWhite),
            wordStyle(0, kDark));
}

// A round icon as tall as the picture, centred across it: the picture's sides stay clear, so
// an icon set flush against a frame still stands apart from it.
void sideClearIcon(const Entry& entry, cairo_t* cr) {
    Entry disc = entry;
    disc.width = std::min(entry.width, entry.height);
    cairo_save(cr);
    cairo_translate(cr, (entry.width - disc.width) / 2.0, 0);
    icon(disc, cr);
    cairo_restore(cr);
}

// A caption or a digit on nothing: the word in its ink with an outline.
void caption(const Entry& entry, cairo_t* cr) {
    double outline = std::clamp(entry.height * 0.06, 1.0, 3.0);
    Box room = inset(whole(entry), outline + 0.5, outline + 0.5);
    fitText(cr, entry.label, room, entry.colour(0, kWhite),
            wordStyle(outline, entry.colour(1, Colour{60, 30, 10, 230})));
}

// A slider's track or its filled part: a rounded bar along the picture.
void bar(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{90, 90, 100, 255});
    filledPanel(cr, inset(whole(entry), 0.5, 0.5), entry.height / 2.0, fill, shade(fill, -0.4), 1);
}

// The turn clock: a round face with two bells and a ring of ticks, plain in the middle where
// its digits stand.
void clockFace(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{250, 244, 226, 255});
    Colour rim = entry.colour(1, Colour{200, 70, 40, 255});
    double w = entry.width, h = entry.height;
    double r = std::min(w, h * 0.9) * 0.42;
    double cx = w / 2, cy = h * 0.56;
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * r * 0.72, cy - r * 0.86, r * 0.3, 0, 2 * M_PI);
        setColour(cr, rim);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, rim);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
    setColour(cr, fill);
    cairo_fill(cr);
    setColour(cr, shade(rim, -0.2));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    for (int tick = 0; tick < 12; ++tick) {
        double a = tick * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
    }
    cairo_stroke(cr);
}

// The battery: an outline with a cap, filled to the label's per cent (none: empty).
void battery(const Entry& entry, cairo_t* cr) {
    Colour ink = entry.colour(0, kWhite);
    double w = entry.width, h = entry.height;
    Box body{1, h * 0.15, w * 0.86, h * 0.7};
    roundedRect(cr, body, h * 0.12);
    setColour(cr, ink);
    cairo_set_line_width(cr, std::max(1.0, h * 0.08));
    cairo_stroke(cr);
    cairo_rectangle(cr, body.x + body.width, h * 0.35, w * 0.1, h * 0.3);
    cairo_fill(cr);
    double level = entry.label.empty() ? 0.0 : std::clamp(std::atof(entry.label.c_str()) / 100, 0.0, 1.0);
    Box charge = inset(body, h * 0.14, h * 0.14);
    charge.width *= level;
    setColour(cr, entry.colour(1, Colour{90, 210, 90, 255}));
    cairo_rectangle(cr, charge.x, charge.y, charge.width, charge.height);
    cairo_fill(cr);
}

// The charging flash: a lightning bolt.
void bolt(const Entry& entry, cairo_t* cr) {
    double w = entry.width, h = entry.height;
    const double points[][2] = {{0.62, 0.0}, {0.12, 0.56}, {0.46, 0.56}, {0.34, 1.0},
                                {0.88, 0.4}, {0.54, 0.4}, {0.7, 0.0}};
    for (const auto& p : points) cairo_line_to(cr, p[0] * w, p[1] * h);
    cairo_close_path(cr);
    setColour(cr, entry.colour(0, Colour{255, 220, 40, 255}));
    cairo_fill_preserve(cr);
    setColour(cr, entry.colour(1, Colour{120, 80, 0, 255}));
    cairo_set_line_width(cr, std::max(1.0, w * 0.05));
    cairo_stroke(cr);
}

// A frame of an animation: a burst that grows and turns from the first frame to the last,
// with the animation's word over it.
void animation(const Entry& entry, cairo_t* cr) {
    int count = entry.last - entry.first + 1;
    double t = count > 1 ? static_cast<double>(entry.index - entry.first) / (count - 1) : 1;
    double w = entry.width, h = entry.height;
    double outer = std::min(w, h) * (0.32 + 0.16 * t), inner = outer * 0.5;
    Colour ink = entry.colour(0, Colour{255, 150, 30, 255});
    Colour accent = entry.colour(1, Colour{255, 235, 120, 255});
    const int rays = 10;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, t * M_PI / 3);
    for (int i = 0; i < 2 * rays; ++i) {
        double a = i * M_PI / rays;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    Colour faded = ink;
    faded.a = static_cast<uint8_t>(ink.a * (1 - 0.5 * t));
    setColour(cr, faded);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, inner * 0.8, 0, 2 * M_PI);
    setColour(cr, accent);
    cairo_fill(cr);
    if (entry.label.empty()) return;
    double side = std::min(w, h) * (0.3 + 0.3 * t);
    Box word{(w - side * 1.6) / 2, (h - side) / 2, side * 1.6, side};
    fitText(cr, entry.label, word, kWhite, wordStyle(std::max(1.0, side * 0.05), shade(ink, -0.5)));
}

// A frame of a waiting animation: as many dots as the frame's number.
void dots(const Entry& entry, cairo_t* cr) {
    int count = entry.last - entry.first + 1;
    int lit = entry.index - entry.first + 1;
    double step = static_cast<double>(entry.width) / count, r = std::min(step, 1.0 * entry.height) * 0.32;
    setColour(cr, entry.colour(0, kWhite));
    for (int i = 0; i < lit; ++i) {
        cairo_arc(cr, step * (i + 0.5), entry.height / 2.0, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A frame of a spinner: a faint ring with a bright arc turned by the frame's share of a turn.
void spinner(const Entry& entry, cairo_t* cr) {
    int count = entry.last - entry.first + 1;
    double turn = 2 * M_PI * (entry.index - entry.first) / std::max(count, 1);
    double cx = entry.width / 2.0, cy = entry.height / 2.0, r = std::min(cx, cy) * 0.72;
    cairo_set_line_width(cr, r * 0.32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Colour ring = entry.colour(1, Colour{255, 255, 255, 90});
    setColour(cr, ring);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    setColour(cr, entry.colour(0, kWhite));
    cairo_arc(cr, cx, cy, r, turn - M_PI / 2, turn + M_PI / 3);
    cairo_stroke(cr);
}

// Whether the label, a list of marks joined by "+", holds the mark.
bool hasMark(const std::string& label, const std::string& mark) {
    size_t from = 0;
    while (from <= label.size()) {
        size_t end = label.find('+', from);
        if (end == std::string::npos) end = label.size();
        if (label.compare(from, end - from, mark) == 0) return true;
        from = end + 1;
    }
    return false;
}

// A seat's portrait: a round plate in the role's colour rimmed in the sex's colour, a figure
// facing front and the role's marks from the label ("crown", "shield", "swords"; "hair" for
// long hair). It carries no word and is drawn mirror-true, so a plate that shows it flipped
// towards the table shows the same picture.
void portrait(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{120, 126, 132, 255});
    Colour figure = entry.colour(1, kWhite);
    Colour rim = entry.colour(2, shade(fill, -0.35));
    double w = entry.width, h = entry.height, cx = w / 2;
    Box box = inset(whole(entry), 0.5, 0.5);
    double r = std::min(box.width, box.height) / 2;
    filledPanel(cr, box, r, fill, rim, std::max(1.0, r * 0.12));
    cairo_save(cr);
    cairo_arc(cr, cx, h / 2, r * 0.86, 0, 2 * M_PI);
    cairo_clip(cr);
    if (hasMark(entry.label, "hair")) {
        roundedRect(cr, Box{cx - w * 0.25, h * 0.24, w * 0.5, h * 0.5}, w * 0.2);
        setColour(cr, Colour{84, 52, 34, 255});
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.98);
    cairo_scale(cr, w * 0.34, h * 0.32);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, figure);
    cairo_fill(cr);
    cairo_arc(cr, cx, h * 0.44, w * 0.16, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    const Colour outline = shade(fill, -0.6);
    cairo_set_line_width(cr, std::max(1.0, w * 0.02));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (hasMark(entry.label, "crown")) {
        const double points[][2] = {{-0.17, 0.29}, {-0.19, 0.12}, {-0.09, 0.21}, {0, 0.09},
                                    {0.09, 0.21},  {0.19, 0.12},  {0.17, 0.29}};
        for (const auto& p : points) cairo_line_to(cr, cx + p[0] * w, p[1] * h);
        cairo_close_path(cr);
        setColour(cr, Colour{255, 214, 64, 255});
        cairo_fill_preserve(cr);
        setColour(cr, outline);
        cairo_stroke(cr);
    }
    if (hasMark(entry.label, "shield")) {
        const double top = h * 0.66, half = w * 0.11, bottom = h * 0.9;
        cairo_move_to(cr, cx - half, top);
        cairo_line_to(cr, cx + half, top);
        cairo_curve_to(cr, cx + half, top + (bottom - top) * 0.6, cx + half * 0.4, bottom - 4, cx, bottom);
        cairo_curve_to(cr, cx - half * 0.4, bottom - 4, cx - half, top + (bottom - top) * 0.6, cx - half, top);
        cairo_close_path(cr);
        setColour(cr, shade(fill, 0.15));
        cairo_fill_preserve(cr);
        setColour(cr, outline);
        cairo_stroke(cr);
    }
    if (hasMark(entry.label, "swords")) {
        cairo_set_line_width(cr, std::max(1.5, w * 0.04));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx - side * w * 0.13, h * 0.64);
            cairo_line_to(cr, cx + side * w * 0.13, h * 0.88);
        }
        setColour(cr, outline);
        cairo_stroke(cr);
    }
}

// A frame of the tears of a portrait: under each eye a streak down to a drop, both running
// lower frame by frame.
void tears(const Entry& entry, cairo_t* cr) {
    int count = entry.last - entry.first + 1;
    double t = count > 1 ? static_cast<double>(entry.index - entry.first) / (count - 1) : 0;
    double w = entry.width, h = entry.height, r = w * 0.06;
    for (double side : {-1.0, 1.0}) {
        double x = w / 2 + side * w * 0.075, y = h * (0.62 + 0.14 * t);
        roundedRect(cr, Box{x - r, h * 0.42, r * 2, y - h * 0.42}, r);
        setColour(cr, entry.colour(0, Colour{80, 160, 230, 160}));
        cairo_fill(cr);
        cairo_move_to(cr, x, y - r * 2.6);
        cairo_curve_to(cr, x + r * 0.4, y - r * 1.4, x + r, y - r * 0.8, x + r, y);
        cairo_arc(cr, x, y, r, 0, M_PI);
        cairo_curve_to(cr, x - r, y - r * 0.8, x - r * 0.4, y - r * 1.4, x, y - r * 2.6);
        cairo_close_path(cr);
        setColour(cr, entry.colour(1, Colour{200, 230, 255, 192}));
        cairo_fill_preserve(cr);
        setColour(cr, entry.colour(0, Colour{80, 160, 230, 160}));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// A notice that hangs under a button: the top of the picture stays clear (the button's lower
// edge may stand there) and the panel fills the rest.
void hangingNotice(const Entry& entry, cairo_t* cr) {
    Colour fill = entry.colour(0, Colour{255, 246, 224, 240});
    Colour rim = entry.colour(1, shade(fill, -0.35));
    Box box = inset(whole(entry), 0.5, 0.5);
    const double clear = entry.height * kNoticeClearShare;
    box.y += clear;
    box.height -= clear;
    filledPanel(cr, box, std::min(12.0, box.height * 0.3), fill, rim, 2);
}

}  // namespace

const Drawings& tableDrawings() {
    static const Drawings kKinds = {
        {"felt", felt},       {"panel", panel},   {"button", button},       {"icon", icon},
        {"caption", caption}, {"bar", bar},       {"clock", clockFace},     {"battery", battery},
        {"bolt", bolt},       {"anim", animation}, {"dots", dots},   {"spinner", spinner},
        {"portrait", portrait}, {"tears", tears}, {"notice", hangingNotice},
        {"clearicon", sideClearIcon}};
    return kKinds;
}

}  // namespace pictures
