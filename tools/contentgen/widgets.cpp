/*
 * Draws the interface widget pictures with cairo; most functions make their own canvas, paint it
 * and return its picture, while DrawOrnament and DrawEnvelope draw into a context the caller
 * passes in. Most shapes follow one recipe: build a path, fill it with a gradient using
 * fill_preserve so the same path stays for a rim, then stroke that rim with BrassStroke. A
 * TButtonLook state value picks the body colours, a one-pixel shift when pressed, a lamp-coloured
 * glow when highlighted and grey marks when disabled.
 */
#include "tools/contentgen/widgets.h"

#include <cmath>

namespace contentgen {
namespace {

// Strokes the current path, which the stroke consumes, with a three-stop gold gradient from
// (x0,y0) to (x1,y1): light at both ends and darker in the middle. 'bright' scales every channel
// of every stop; for example, 0.8 turns the first stop into about 0.78, 0.69, 0.44.
void BrassStroke(cairo_t* cr, double x0, double y0, double x1, double y1, double bright) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98 * bright, 0.86 * bright, 0.55 * bright);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62 * bright, 0.45 * bright, 0.18 * bright);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.90 * bright, 0.74 * bright, 0.40 * bright);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

} // namespace

TPicture ButtonPicture(int w, int h, int state) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    // The body is inset 3 pixels, or 4 when pressed, so a pressed button is one pixel smaller on
    // every side.
    const double inset = 3 + (state == kPressed ? 1 : 0);
    // The corner radius is a third of the height, capped at 12; a height of 24 gives 8, and 48 or
    // more gives 12.
    const double r = std::min(12.0, h / 3.0);
    if (state == kHighlighted) {
        // Glow is drawn as a circle of radius h/2 at the origin; scaling x by w/h stretches it
        // across the full width, so a 120x40 button scales x by 3 and the 20-pixel radius reaches
        // 60 sideways.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, w / static_cast<double>(h), 1.0);
        Glow(cr, 0, 0, h / 2.0, Rgb(palette::kLamp, 0.55), 0.5);
        cairo_restore(cr);
    }
    // These are the normal colours; state can equal only one constant, so at most one of the
    // overrides below replaces them.
    TColour top = Rgb(0x2c4470), bottom = Rgb(0x101a33);
    if (state == kPressed)
        top = Rgb(0x1a2a4a), bottom = Rgb(0x0a1224);
    if (state == kHighlighted)
        top = Rgb(0x3d5c8e), bottom = Rgb(0x17284a);
    if (state == kDisabled)
        top = Rgb(0x3a3d46), bottom = Rgb(0x22242a);
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
    // The gradient runs from the body's top edge to its bottom edge, not over the whole canvas, so
    // the full colour range shows in every state.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, h - inset);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 0.96);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 0.96);
    cairo_set_source(cr, p);
    // fill_preserve keeps the body path so the rim below strokes exactly its outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2.2);
    if (state == kDisabled) {
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.52, 0.9);
        cairo_stroke(cr);
    } else {
        // Rim brightness is 1.15 when highlighted, 0.8 when pressed and 1.0 otherwise.
        BrassStroke(cr, 0, 0, 0, h, state == kHighlighted ? 1.15 : (state == kPressed ? 0.8 : 1.0));
    }
    // Inner sheen.
    RoundedRect(cr, inset + 4, inset + 3, w - 2 * inset - 8, (h - 2 * inset) * 0.42, r * 0.7);
    // The sheen path above covers the upper 42% of the body; it is filled with white at 3% opacity
    // when pressed and 8% otherwise, so pressing dulls it.
    cairo_set_source_rgba(cr, 1, 1, 1, state == kPressed ? 0.03 : 0.08);
    cairo_fill(cr);
    return c.Picture();
}

TPicture ArrowButton(int size, double angle, int state) {
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    // The disc sits one pixel lower when pressed, and its radius leaves 3 pixels at the edge; a
    // size of 32 gives r 13.
    const double cx = size / 2.0, cy = size / 2.0 + (state == kPressed ? 1 : 0), r = size / 2.0 - 3;
    if (state == kHighlighted)
        Glow(cr, cx, cy, size / 2.0, Rgb(palette::kLamp, 0.6), 0.5);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The radial gradient starts from a one-pixel circle up and to the left of the centre, which
    // puts the lit spot at the upper left.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, 1, cx, cy, r);
    if (state == kDisabled) {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.45, 0.47);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.22, 0.25);
    } else {
        const double b = state == kHighlighted ? 1.15 : (state == kPressed ? 0.75 : 1.0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25 * b, 0.37 * b, 0.6 * b);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.07 * b, 0.11 * b, 0.22 * b);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    // Only the disabled look dims the rim; pressed and highlighted keep full brightness.
    BrassStroke(cr, 0, 0, 0, size, state == kDisabled ? 0.55 : 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The arrow is built pointing along +x and then turned by 'angle' about the disc centre;
    // cairo_restore undoes the translate and rotate.
    cairo_rotate(cr, angle);
    // The triangle's tip is at 0.5r and its base at -0.3r with a half-height of 0.45r; r 13 gives
    // a tip at 6.5 and base corners at (-3.9, ±5.85).
    cairo_move_to(cr, r * 0.5, 0);
    cairo_line_to(cr, -r * 0.3, -r * 0.45);
    cairo_line_to(cr, -r * 0.3, r * 0.45);
    cairo_close_path(cr);
    SetColour(cr, state == kDisabled ? Rgb(0x8a8a8a) : Rgb(palette::kIvory));
    cairo_fill(cr);
    cairo_restore(cr);
    return c.Picture();
}

TPicture CheckBox(int size, bool checked, int state) {
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    if (state == kHighlighted)
        Glow(cr, size / 2.0, size / 2.0, size / 2.0, Rgb(palette::kLamp, 0.5), 0.5);
    // The margin is a fifth of the size, plus one pixel when pressed; a size of 30 gives a margin
    // of 6 and an 18-pixel box.
    const double m = size * 0.2 + (state == kPressed ? 1 : 0);
    RoundedRect(cr, m, m, size - 2 * m, size - 2 * m, 5);
    SetColour(cr, state == kDisabled ? Rgb(0x2a2b30) : Rgb(0x0d1630, 0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    // The rim gradient spans only the box's own height, from m to size - m.
    BrassStroke(cr, 0, m, 0, size - m, state == kDisabled ? 0.55 : (state == kHighlighted ? 1.15 : 1.0));
    if (checked) {
        // The tick's width and its three points are fractions of the size, so the mark scales with
        // the box.
        cairo_set_line_width(cr, size * 0.09);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, size * 0.3, size * 0.52);
        cairo_line_to(cr, size * 0.45, size * 0.68);
        cairo_line_to(cr, size * 0.78, size * 0.26);
        SetColour(cr, state == kDisabled ? Rgb(0x8a8a8a) : Rgb(palette::kLampHot));
        cairo_stroke(cr);
    }
    return c.Picture();
}

TPicture SliderTrack(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    // The groove is 10 pixels tall, centred vertically and 2 pixels in from each side; a radius of
    // 5, half its height, rounds the ends fully.
    RoundedRect(cr, 2, h / 2.0 - 5, w - 4, 10, 5);
    SetColour(cr, Rgb(0x050914, 0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    BrassStroke(cr, 0, 0, 0, h, 0.9);
    // Eleven ticks run from x 8 to w - 8 below the groove; ticks 0, 5 and 10 are 5 pixels long and
    // the rest 3. With w 216 they fall 20 pixels apart.
    for (int i = 0; i <= 10; ++i) {
        const double x = 8 + (w - 16) * i / 10.0;
        cairo_set_source_rgba(cr, 0.79, 0.64, 0.36, 0.7);
        cairo_rectangle(cr, x - 0.5, h / 2.0 + 7, 1, i % 5 == 0 ? 5 : 3);
        cairo_fill(cr);
    }
    return c.Picture();
}

TPicture SliderKnob(int w, int h, bool highlighted) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    if (highlighted)
        Glow(cr, w / 2.0, h / 2.0, h / 2.0, Rgb(palette::kLamp, 0.6), 0.5);
    // The knob takes the middle 60% of the width, and its horizontal gradient goes from light on
    // the left to dark on the right.
    RoundedRect(cr, w * 0.2, 3, w * 0.6, h - 6, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.2, 0, w * 0.8, 0);
    const double b = highlighted ? 1.12 : 1.0;
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95 * b, 0.80 * b, 0.48 * b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55 * b, 0.38 * b, 0.14 * b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The grip colour is set once, because each fill leaves the source in place for the next bar.
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.7);
    for (int i = 0; i < 3; ++i) {
        // The three grip bars sit 5 pixels apart, at h/2 - 6, h/2 - 1 and h/2 + 4.
        cairo_rectangle(cr, w * 0.32, h / 2.0 - 6 + i * 5, w * 0.36, 1.2);
        cairo_fill(cr);
    }
    return c.Picture();
}

void DrawOrnament(cairo_t* cr, double x, double y, double w, double h) {
    // Save and restore leave the caller's line width, cap and source as they were.
    cairo_save(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double cx = x + w / 2;
    cairo_move_to(cr, cx, y + 4);
    // Two cubic segments run from top centre to bottom centre, with control points swinging to the
    // right edge and then the left, which makes an S-shaped scroll.
    cairo_curve_to(cr, x + w, y + h * 0.25, x, y + h * 0.35, cx, y + h / 2);
    cairo_curve_to(cr, x + w, y + h * 0.65, x, y + h * 0.75, cx, y + h - 4);
    BrassStroke(cr, x, y, x + w, y + h, 1.0);
    // The stroke has already consumed the scroll, so this circle is a separate boss with a radius
    // of 18% of w at the middle.
    cairo_arc(cr, cx, y + h / 2, w * 0.18, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_fill(cr);
    cairo_restore(cr);
}

TPicture Panel(int w, int h, double radius, bool parchment) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 2, w - 4, h - 4, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    if (parchment) {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.87, 0.72);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.70, 0.52);
    } else {
        cairo_pattern_add_color_stop_rgba(p, 0, 0.14, 0.21, 0.37, 0.94);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.08, 0.17, 0.94);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    BrassStroke(cr, 0, 0, 0, h, 1.0);
    // An inner hairline is drawn 5 pixels inside the 3-pixel outer rim; its radius is 4 smaller
    // but never below 2.
    RoundedRect(cr, 7, 7, w - 14, h - 14, std::max(2.0, radius - 4));
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.79, 0.64, 0.36, 0.45);
    cairo_stroke(cr);
    // The grain seed comes from the size, so 300x200 gives 39500; parchment gets 8 and the dark
    // panel 3.
    Grain(c, static_cast<uint32_t>(w * 131 + h), parchment ? 8 : 3);
    return c.Picture();
}

TPicture SoftGlow(int w, int h, const TColour& colour) {
    TCanvas c(w, h);
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), w / 2.0, h / 2.0);
    // Scaling by w/max and h/max squeezes the circular glow of radius max/2 into a w x h ellipse;
    // 200x100 keeps x and halves y, giving radii of 100 and 50.
    cairo_scale(c.Cr(), w / static_cast<double>(std::max(w, h)), h / static_cast<double>(std::max(w, h)));
    Glow(c.Cr(), 0, 0, std::max(w, h) / 2.0, colour, 0.8);
    cairo_restore(c.Cr());
    return c.Picture();
}

TPicture WithEmoji(const TPicture& base, uint32_t emoji, double x, double y, double size) {
    // A new canvas the size of 'base' gets base at the origin and the glyph over it; base itself
    // is left unchanged.
    TCanvas c(base.mWidth, base.mHeight);
    c.Paint(base, 0, 0);
    DrawEmoji(c.Cr(), emoji, x, y, size);
    return c.Picture();
}

TPicture Sparkle(int size, const TColour& colour) {
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    const double m = size / 2.0;
    // A soft glow goes under the star, and a small white glow goes over its centre afterwards.
    Glow(cr, m, m, m * 0.6, colour, 1.0);
    SetColour(cr, colour);
    // The four tips touch the middle of each side of the square; every curve's control points lie
    // 1.5 pixels from the centre, which pinches the arms thin.
    cairo_move_to(cr, m, 0);
    cairo_curve_to(cr, m + 1.5, m - 1.5, m + 1.5, m - 1.5, size, m);
    cairo_curve_to(cr, m + 1.5, m + 1.5, m + 1.5, m + 1.5, m, size);
    cairo_curve_to(cr, m - 1.5, m + 1.5, m - 1.5, m + 1.5, 0, m);
    cairo_curve_to(cr, m - 1.5, m - 1.5, m - 1.5, m - 1.5, m, 0);
    cairo_fill(cr);
    Glow(cr, m, m, m * 0.25, Rgb(0xffffff), 0.3);
    return c.Picture();
}

void DrawEnvelope(cairo_t* cr, double w, double h, double r, const TColour& paper) {
    // Everything is drawn in the caller's coordinates around the origin without save or restore,
    // so the caller positions the envelope and gets the wine-red source left set.
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    FillAndOutline(cr, paper, Rgb(0x8a7a5a), 1.2);
    cairo_move_to(cr, -w / 2, -h / 2);
    // The flap's two edges meet 2 pixels below the centre, where the seal is placed.
    cairo_line_to(cr, 0, 2);
    cairo_line_to(cr, w / 2, -h / 2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 2, r, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
}

} // namespace contentgen
