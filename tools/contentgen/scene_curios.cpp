// Small curios painted in code where no photograph fits: watches and clocks, pendants, clothes, bags,
// pens and ink, a scroll and a sabre. Each is drawn centred at the origin, about 'size' pixels long, shaded
// from the upper left like the rooms' light.
#include <cmath>

#include "tools/contentgen/scene_painting.h"

namespace contentgen {
namespace paint {

namespace {

constexpr double kPi = 3.14159265358979;

// Strokes whatever path is current, so callers trace the shape first. The width is 2% of size with
// a floor of 1 pixel: size 30 gives 1, size 100 gives 2.
void Outline(cairo_t* cr, double size, double alpha = 0.55) {
    cairo_set_line_width(cr, std::max(1.0, size * 0.02));
    SetColour(cr, Rgb(0x140c06, alpha));
    cairo_stroke(cr);
}

// A clock face of radius r at (cx, cy) with its ticks and two hands at 'hour' o'clock.
void Face(cairo_t* cr, double cx, double cy, double r, double hour, uint32_t rim) {
    // The rim ring has radius 1.18 r. The dial drawn over it at radius r leaves a band 0.18 r wide
    // showing.
    cairo_arc(cr, cx, cy, r * 1.18, 0, 2 * kPi);
    RoundShade(cr, cx - r * 1.18, cx + r * 1.18, rim);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillAcross(cr, cx - r, cy - r, cx + r, cy + r, {{0, Rgb(0xfbf6ea)}, {1, Rgb(0xd8ccb0)}});
    // Twelve ticks measured clockwise from twelve o'clock; y is cy minus the cosine because y
    // grows downwards. Each tick ends at 0.95 r. It is 0.22 r long at k = 0, 3, 6 and 9 and 0.12 r
    // at the others, so k = 3 runs from (cx + 0.73 r, cy) to (cx + 0.95 r, cy).
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6, len = k % 3 == 0 ? 0.22 : 0.12;
        cairo_move_to(cr, cx + std::sin(a) * r * (0.95 - len), cy - std::cos(a) * r * (0.95 - len));
        cairo_line_to(cr, cx + std::sin(a) * r * 0.95, cy - std::cos(a) * r * 0.95);
    }
    // All twelve ticks are separate subpaths of one path and go out in this single stroke.
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    SetColour(cr, Rgb(0x2a2420));
    cairo_stroke(cr);
    // The whole hours give the first angle and the fraction of an hour gives the second. For hour
    // 4.25 that is 4.25·π/6 ≈ 2.23 rad and 0.25·2π = π/2, a quarter past four.
    ClockHands(cr, cx, cy, r, hour * kPi / 6, (hour - std::floor(hour)) * 2 * kPi, std::max(1.0, r * 0.12),
               std::max(1.0, r * 0.08), 0x141010);
}

void PocketWatch(cairo_t* cr, double s) {
    // The face sits 0.1 s below the origin so the bow on top fits the size. For s = 100: r = 33
    // and the rim spans y from −28.9 to 48.9. The bow circle is centred at −35.5 with radius 8.6,
    // so its top is near −44.
    const double r = s * 0.33, cy = s * 0.1;
    // The chain in a loose curve to the left, the bow and crown on top.
    cairo_move_to(cr, 0, cy - r * 1.45);
    cairo_curve_to(cr, -s * 0.3, -s * 0.55, -s * 0.5, -s * 0.1, -s * 0.42, s * 0.35);
    cairo_set_line_width(cr, std::max(1.2, s * 0.035));
    SetColour(cr, Rgb(0xc8a048));
    cairo_stroke(cr);
    cairo_arc(cr, 0, cy - r * 1.38, r * 0.26, 0, 2 * kPi);
    cairo_set_line_width(cr, std::max(1.2, s * 0.04));
    SetColour(cr, Rgb(0xb08a38));
    cairo_stroke(cr);
    cairo_rectangle(cr, -r * 0.16, cy - r * 1.3, r * 0.32, r * 0.2);
    RoundShade(cr, -r * 0.16, r * 0.16, 0xd0a850);
    Face(cr, 0, cy, r, 4.25, 0xd0a850);
    // The rim circle is traced again because Outline strokes only the current path and the face's
    // own path has already been used.
    cairo_arc(cr, 0, cy, r * 1.18, 0, 2 * kPi);
    Outline(cr, s, 0.4);
}

void AlarmClock(cairo_t* cr, double s) {
    // The bell domes are centred 1.1 r above the face centre and 0.78 r to either side. Each is
    // tilted 0.6 rad outwards.
    const double r = s * 0.3, cy = s * 0.06;
    // Two bells on top with their hammer, two feet below.
    for (double dir : {-1.0, 1.0}) {
        // The translate and rotate are kept inside save/restore so the feet and the rest of the
        // clock are drawn in the untouched frame.
        cairo_save(cr);
        cairo_translate(cr, dir * r * 0.78, cy - r * 1.1);
        cairo_rotate(cr, dir * 0.6);
        // Angles run from π to 2π through 3π/2, which is straight up with y downwards, so this is
        // the upper half-disc. The close_path adds its flat base.
        cairo_arc(cr, 0, 0, r * 0.42, kPi, 2 * kPi);
        cairo_close_path(cr);
        RoundShade(cr, -r * 0.42, r * 0.42, 0xb8bcc0);
        cairo_restore(cr);
        // One foot per side, slanting outwards from 0.9 r to 1.35 r below the face centre.
        cairo_move_to(cr, dir * r * 0.55, cy + r * 0.9);
        cairo_line_to(cr, dir * r * 0.85, cy + r * 1.35);
        cairo_set_line_width(cr, std::max(1.5, s * 0.06));
        SetColour(cr, Rgb(0x505458));
        cairo_stroke(cr);
    }
    // The hammer post stands from 1.5 r to 1.1 r above the face centre, between the bells.
    cairo_rectangle(cr, -r * 0.06, cy - r * 1.5, r * 0.12, r * 0.4);
    Fill(cr, Rgb(0x606468));
    // A whole hour puts the minute hand at angle 0, straight up: seven o'clock.
    Face(cr, 0, cy, r, 7.0, 0xa83a2a);
    cairo_arc(cr, 0, cy, r * 1.18, 0, 2 * kPi);
    Outline(cr, s, 0.4);
}

// A stone in a gilt setting on a thin chain; the variant picks the stone and its cut.
void Pendant(cairo_t* cr, double s, int variant) {
    // variant is taken modulo 5 for the stone, modulo 2 for the width and modulo 3 for the cut, so
    // these cycle independently. Variant 5 gives the first stone, the narrower 0.2 s oval
    // half-width and the drop cut. Variant 7 gives the third stone, the same width and an oval.
    static const uint32_t kStones[] = {0xb0202e, 0x1e6a3a, 0x2a3e9a, 0x7a2a8a, 0xd08a20};
    const uint32_t stone = kStones[variant % 5];
    const double cy = s * 0.16, rx = s * (variant % 2 ? 0.2 : 0.24), ry = s * 0.28;
    // The chain runs from both upper corners down to the point 1.15 ry above the stone centre. For
    // s = 100 that is −16.2, while the stone centre is at 16.
    cairo_move_to(cr, -s * 0.34, -s * 0.48);
    cairo_curve_to(cr, -s * 0.3, -s * 0.1, -s * 0.1, cy - ry, 0, cy - ry * 1.15);
    cairo_curve_to(cr, s * 0.1, cy - ry, s * 0.3, -s * 0.1, s * 0.34, -s * 0.48);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    SetColour(cr, Rgb(0xc8a048));
    cairo_stroke(cr);
    if (variant % 3 == 2) {
        // A drop-shaped stone.
        cairo_move_to(cr, 0, cy - ry * 1.15);
        cairo_curve_to(cr, rx * 1.4, cy, rx * 1.2, cy + ry, 0, cy + ry * 1.1);
        cairo_curve_to(cr, -rx * 1.2, cy + ry, -rx * 1.4, cy, 0, cy - ry * 1.15);
    } else {
        Ellipse(cr, 0, cy, rx * 1.2, ry * 1.08);
    }
    RoundShade(cr, -rx * 1.3, rx * 1.3, 0xd8b050);
    // The stone is smaller than the setting (0.88 rx by 0.8 ry against 1.2 rx by 1.08 ry), so a
    // rim of the setting shows around it.
    Ellipse(cr, 0, cy, rx * 0.88, ry * 0.8);
    // A radial gradient from a small circle up and to the left of centre out to a circle of radius
    // ry around the centre. The stone therefore brightens towards the upper left, matching the
    // light. The stops are Shade factors 1.7, 1.0 and 0.45 of the stone colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(-rx * 0.3, cy - ry * 0.35, rx * 0.1, 0, cy, ry);
    const TColour light = Shade(stone, 1.7), mid = Shade(stone, 1.0), dark = Shade(stone, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // set_source holds its own reference, so the pattern can be released as soon as the fill is
    // done.
    cairo_pattern_destroy(p);
    // A small white glint at 80% opacity over the gradient's light spot.
    Ellipse(cr, -rx * 0.3, cy - ry * 0.38, rx * 0.18, ry * 0.12);
    Fill(cr, Rgb(0xffffff, 0.8));
}

void BowlerHat(cairo_t* cr, double s, uint32_t felt) {
    // Brim first, at y 0.2 s, so the crown painted next covers its back half.
    Ellipse(cr, 0, s * 0.2, s * 0.5, s * 0.13);
    RoundShade(cr, -s * 0.5, s * 0.5, felt);
    cairo_move_to(cr, -s * 0.32, s * 0.2);
    cairo_curve_to(cr, -s * 0.34, -s * 0.42, s * 0.34, -s * 0.42, s * 0.32, s * 0.2);
    cairo_close_path(cr);
    RoundShade(cr, -s * 0.34, s * 0.34, felt);
    // The hatband, a darker strip from 0.06 s to 0.15 s, just above the brim.
    cairo_rectangle(cr, -s * 0.33, s * 0.06, s * 0.66, s * 0.09);
    Fill(cr, Shade(felt, 0.45));
}

void BowTie(cairo_t* cr, double s, uint32_t silk) {
    // The same wing mirrored by dir. Each closes back at the origin, where the knot is drawn last
    // to hide the join.
    for (double dir : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, dir * s * 0.2, -s * 0.28, dir * s * 0.5, -s * 0.3, dir * s * 0.5, -s * 0.05);
        cairo_line_to(cr, dir * s * 0.5, s * 0.05);
        cairo_curve_to(cr, dir * s * 0.5, s * 0.3, dir * s * 0.2, s * 0.28, 0, 0);
        cairo_close_path(cr);
        // The vertical gradient runs from −0.3 s to 0.3 s, so both wings shade from Shade factor
        // 1.3 on top to 0.55 below.
        FillAcross(cr, 0, -s * 0.3, 0, s * 0.3,
                   {{0, Shade(silk, 1.3)}, {0.5, Shade(silk, 0.95)}, {1, Shade(silk, 0.55)}});
    }
    RoundedRect(cr, -s * 0.08, -s * 0.12, s * 0.16, s * 0.24, s * 0.04);
    Fill(cr, Shade(silk, 0.75));
}

void Glove(cairo_t* cr, double s, uint32_t leather) {
    // The hand is 0.62 s wide. The palm's sides stand at ±0.4 w and the cuff bottom at 0.5 s.
    const double w = s * 0.62;
    cairo_move_to(cr, -w * 0.36, s * 0.5);
    cairo_line_to(cr, -w * 0.4, s * 0.02);
    // Thumb out to the left, four fingers up.
    cairo_curve_to(cr, -w * 0.7, -s * 0.02, -w * 0.85, -s * 0.2, -w * 0.62, -s * 0.24);
    cairo_curve_to(cr, -w * 0.5, -s * 0.24, -w * 0.45, -s * 0.1, -w * 0.4, -s * 0.08);
    // Fingertip heights as fractions of s, index to little finger: the middle finger is tallest at
    // −0.46 s.
    const double tips[4] = {-0.3, -0.46, -0.42, -0.3};
    for (int k = 0; k < 4; ++k) {
        // Four fingers, each 0.2 w wide, tiling −0.4 w to 0.4 w. Each side line stops 0.06 s below
        // its tip height and a curve with controls 0.04 s above it rounds the top. For k = 1: x
        // from −0.2 w to 0, sides end at −0.40 s, controls at −0.50 s.
        const double x0 = -w * 0.4 + k * w * 0.2, x1 = x0 + w * 0.2;
        cairo_line_to(cr, x0, s * tips[k] + s * 0.06);
        cairo_curve_to(cr, x0, s * tips[k] - s * 0.04, x1, s * tips[k] - s * 0.04, x1,
                       s * tips[k] + s * 0.06);
    }
    cairo_line_to(cr, w * 0.4, s * 0.1);
    cairo_line_to(cr, w * 0.36, s * 0.5);
    cairo_close_path(cr);
    RoundShade(cr, -w * 0.7, w * 0.45, leather);
    // A darker cuff band across the wrist from 0.36 s to 0.46 s.
    cairo_rectangle(cr, -w * 0.38, s * 0.36, w * 0.76, s * 0.1);
    Fill(cr, Shade(leather, 0.6));
}

void Sock(cairo_t* cr, double s, uint32_t wool) {
    // The leg is 0.32 s wide on its right part. The foot curves left to a toe near −0.5 s, so the
    // outline is not centred on x = 0.
    const double w = s * 0.32;
    cairo_move_to(cr, -w * 0.2, -s * 0.5);
    cairo_line_to(cr, w, -s * 0.5);
    cairo_line_to(cr, w, s * 0.18);
    cairo_curve_to(cr, w, s * 0.46, s * 0.1, s * 0.5, -s * 0.3, s * 0.48);
    cairo_curve_to(cr, -s * 0.5, s * 0.46, -s * 0.5, s * 0.2, -s * 0.3, s * 0.14);
    cairo_line_to(cr, -w * 0.2, s * 0.05);
    cairo_close_path(cr);
    RoundShade(cr, -s * 0.5, w, wool);
    // Ribbing stripes at the top of the leg, 0.07 s apart from −0.44 s while below −0.25 s: three
    // stripes at −0.44, −0.37 and −0.30 s.
    for (double y = -s * 0.44; y < -s * 0.25; y += s * 0.07) {
        cairo_rectangle(cr, -w * 0.2, y, w * 1.2, s * 0.035);
        Fill(cr, Shade(wool, 0.55));
    }
}

void Necktie(cairo_t* cr, double s, uint32_t silk) {
    // w is the half-width scale. The knot is 1.2 w wide at the top and the blade widens to 2.5 w
    // at 0.36 s before the point at 0.5 s.
    const double w = s * 0.13;
    cairo_move_to(cr, -w * 0.6, -s * 0.5);
    cairo_line_to(cr, w * 0.6, -s * 0.5);
    cairo_line_to(cr, w * 0.35, -s * 0.36);
    cairo_line_to(cr, w * 1.25, s * 0.36);
    cairo_line_to(cr, 0, s * 0.5);
    cairo_line_to(cr, -w * 1.25, s * 0.36);
    cairo_line_to(cr, -w * 0.35, -s * 0.36);
    cairo_close_path(cr);
    RoundShade(cr, -w * 1.25, w * 1.25, silk);
    // Diagonal stripes every 0.12 s from −0.25 s. Each rises 0.1 s from left to right and
    // overhangs the blade slightly. They are all stroked together after the loop.
    for (double y = -s * 0.25; y < s * 0.35; y += s * 0.12) {
        cairo_move_to(cr, -w * 1.2, y + s * 0.05);
        cairo_line_to(cr, w * 1.2, y - s * 0.05);
    }
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    SetColour(cr, Shade(silk, 1.6, 0.7));
    cairo_stroke(cr);
}

void FlatCap(cairo_t* cr, double s, uint32_t tweed) {
    // The cap's crown with its peak bulging to the right down to about 0.18 s.
    cairo_move_to(cr, -s * 0.44, s * 0.12);
    cairo_curve_to(cr, -s * 0.46, -s * 0.3, s * 0.2, -s * 0.32, s * 0.36, -s * 0.02);
    cairo_curve_to(cr, s * 0.52, s * 0.06, s * 0.52, s * 0.16, s * 0.4, s * 0.18);
    cairo_curve_to(cr, s * 0.1, s * 0.2, -s * 0.2, s * 0.2, -s * 0.44, s * 0.12);
    cairo_close_path(cr);
    RoundShade(cr, -s * 0.46, s * 0.52, tweed);
    // A stroked seam from the middle of the cap out to the peak, drawn over the filled crown.
    cairo_move_to(cr, s * 0.02, s * 0.16);
    cairo_curve_to(cr, s * 0.2, s * 0.04, s * 0.34, s * 0.02, s * 0.46, s * 0.12);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    SetColour(cr, Shade(tweed, 0.5));
    cairo_stroke(cr);
}

// A bag in one of three shapes: a handbag with a clasp, a satchel with its flap and a drawstring purse.
void Bag(cairo_t* cr, double s, int variant) {
    // variant modulo 3 chooses both the shape and its leather from this table, so each shape
    // always has its own colour.
    static const uint32_t kLeather[] = {0x7a3a1e, 0x3a2a20, 0x8a2a3a};
    const uint32_t leather = kLeather[variant % 3];
    if (variant % 3 == 0) {
        // The handbag's handle is the upper half-circle, drawn first so the body covers its ends
        // at y −0.12 s.
        cairo_arc(cr, 0, -s * 0.12, s * 0.22, kPi, 2 * kPi);
        cairo_set_line_width(cr, std::max(2.0, s * 0.07));
        SetColour(cr, Shade(leather, 1.5));
        cairo_stroke(cr);
        cairo_move_to(cr, -s * 0.3, -s * 0.12);
        cairo_line_to(cr, s * 0.3, -s * 0.12);
        // The handbag body is a trapezoid, 0.6 s wide at the top and 0.88 s at the bottom.
        cairo_line_to(cr, s * 0.44, s * 0.34);
        cairo_line_to(cr, -s * 0.44, s * 0.34);
        cairo_close_path(cr);
        RoundShade(cr, -s * 0.44, s * 0.44, leather);
        // The clasp bar along the top edge and its round catch just below.
        cairo_rectangle(cr, -s * 0.31, -s * 0.16, s * 0.62, s * 0.07);
        Fill(cr, Rgb(0xc8a048));
        cairo_arc(cr, 0, -s * 0.06, s * 0.05, 0, 2 * kPi);
        Fill(cr, Rgb(0xd8b860));
    } else if (variant % 3 == 1) {
        // The satchel's strap arcs over the top and is stroked before the body covers its ends.
        cairo_move_to(cr, -s * 0.36, -s * 0.1);
        cairo_curve_to(cr, -s * 0.3, -s * 0.6, s * 0.3, -s * 0.6, s * 0.36, -s * 0.1);
        cairo_set_line_width(cr, std::max(1.5, s * 0.05));
        SetColour(cr, Shade(leather, 0.8));
        cairo_stroke(cr);
        RoundedRect(cr, -s * 0.42, -s * 0.14, s * 0.84, s * 0.5, s * 0.05);
        RoundShade(cr, -s * 0.42, s * 0.42, leather);
        // The flap covers the top 0.26 s of the 0.5 s body and gets its own vertical gradient so
        // it reads as a separate layer.
        RoundedRect(cr, -s * 0.42, -s * 0.14, s * 0.84, s * 0.26, s * 0.05);
        FillAcross(cr, 0, -s * 0.14, 0, s * 0.12, {{0, Shade(leather, 1.3)}, {1, Shade(leather, 0.7)}});
        // Two buckle straps at x = ±0.18 s hanging from the flap.
        for (double x : {-0.18, 0.18}) {
            cairo_rectangle(cr, s * x - s * 0.03, s * 0.0, s * 0.06, s * 0.16);
            Fill(cr, Rgb(0xc8a048));
        }
    } else {
        // The drawstring purse's body, gathered to a 0.32 s-wide mouth at −0.3 s.
        cairo_move_to(cr, -s * 0.16, -s * 0.3);
        cairo_curve_to(cr, -s * 0.5, s * 0.0, -s * 0.46, s * 0.44, 0, s * 0.44);
        cairo_curve_to(cr, s * 0.46, s * 0.44, s * 0.5, s * 0.0, s * 0.16, -s * 0.3);
        cairo_close_path(cr);
        RoundShade(cr, -s * 0.48, s * 0.48, leather);
        // The gathered neck, a trapezoid widening upwards to 0.4 s at −0.46 s.
        cairo_move_to(cr, -s * 0.16, -s * 0.3);
        cairo_line_to(cr, -s * 0.2, -s * 0.46);
        cairo_line_to(cr, s * 0.2, -s * 0.46);
        cairo_line_to(cr, s * 0.16, -s * 0.3);
        cairo_close_path(cr);
        Fill(cr, Shade(leather, 0.8));
        // Two subpaths stroked together: the cord across the neck and a loose end hanging to the
        // right.
        cairo_move_to(cr, -s * 0.18, -s * 0.28);
        cairo_curve_to(cr, -s * 0.05, -s * 0.22, s * 0.05, -s * 0.22, s * 0.18, -s * 0.28);
        cairo_move_to(cr, s * 0.05, -s * 0.25);
        cairo_curve_to(cr, s * 0.2, -s * 0.1, s * 0.28, -s * 0.16, s * 0.32, -s * 0.02);
        cairo_set_line_width(cr, std::max(1.0, s * 0.03));
        SetColour(cr, Rgb(0xd8c890));
        cairo_stroke(cr);
    }
}

void Scroll(cairo_t* cr, double s) {
    // The paper is 0.62 s wide and 0.8 s tall. The rollers at its top and bottom edges reach 1.24
    // w across.
    const double w = s * 0.62, h = s * 0.8;
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    FillAcross(cr, -w / 2, 0, w / 2, 0, {{0, Rgb(0xcdb88a)}, {0.5, Rgb(0xf0e2bc)}, {1, Rgb(0xc0a878)}});
    // Text lines every 0.1 h from −0.32 h while below 0.36 h, seven lines in all. Only the last,
    // at 0.28 h, is past 0.2 h, so it is drawn at 0.4 w instead of 0.72 w, like the end of a
    // paragraph.
    for (double y = -h * 0.32; y < h * 0.36; y += h * 0.1) {
        cairo_rectangle(cr, -w * 0.36, y, w * (y > h * 0.2 ? 0.4 : 0.72), std::max(0.8, s * 0.02));
        Fill(cr, Rgb(0x4a3a28, 0.6));
    }
    // One roller per edge, centred on the paper's edge so half of it overlaps the paper. Each gets
    // a round knob at ±0.66 w.
    for (double y : {-h / 2, h / 2}) {
        RoundedRect(cr, -w * 0.62, y - s * 0.07, w * 1.24, s * 0.14, s * 0.06);
        FillAcross(cr, 0, y - s * 0.07, 0, y + s * 0.07,
                   {{0, Rgb(0xe8d4a8)}, {0.5, Rgb(0xb89a68)}, {1, Rgb(0x7a6040)}});
        for (double dir : {-1.0, 1.0}) {
            cairo_arc(cr, dir * w * 0.66, y, s * 0.05, 0, 2 * kPi);
            Fill(cr, Rgb(0x6a3a1c));
        }
    }
    // A band across the middle of the paper, drawn last so it lies over the text lines.
    cairo_rectangle(cr, -w * 0.5, -s * 0.05, w, s * 0.05);
    Fill(cr, Rgb(0x9a2a2a));
}

void Sabre(cairo_t* cr, double s) {
    cairo_save(cr);
    // Rotating by −π/4 turns the +x axis towards the upper right, so the blade points up and to
    // the right.
    cairo_rotate(cr, -kPi / 4);
    // The drawing length is 1.3 s because it runs diagonally. Its extent from −0.5 len to 0.52 len
    // covers about 0.94 s horizontally and vertically.
    const double len = s * 1.3;
    // A curved blade, the brass guard and a leather grip.
    cairo_move_to(cr, -len * 0.22, -s * 0.035);
    // The blade's back and edge curve up to a point at 0.52 len, 0.1 s off the axis, giving the
    // sabre's curve.
    cairo_curve_to(cr, len * 0.1, -s * 0.05, len * 0.35, -s * 0.06, len * 0.52, -s * 0.1);
    cairo_curve_to(cr, len * 0.4, -s * 0.01, len * 0.1, s * 0.03, -len * 0.22, s * 0.035);
    cairo_close_path(cr);
    FillAcross(cr, 0, -s * 0.06, 0, s * 0.04, {{0, Rgb(0xf0f2f4)}, {0.5, Rgb(0xa8b0b8)}, {1, Rgb(0x5a6068)}});
    // The guard crosses the blade at −0.25 len, 0.2 s tall.
    cairo_rectangle(cr, -len * 0.25, -s * 0.1, s * 0.06, s * 0.2);
    Fill(cr, Rgb(0xc8a048));
    // The knuckle bow curves from the guard's lower end back to the pommel.
    cairo_move_to(cr, -len * 0.25, s * 0.08);
    cairo_curve_to(cr, -len * 0.4, s * 0.14, -len * 0.48, s * 0.1, -len * 0.5, s * 0.0);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    SetColour(cr, Rgb(0xc8a048));
    cairo_stroke(cr);
    // The grip runs from −0.48 len to −0.25 len, and the pommel sits at its end.
    RoundedRect(cr, -len * 0.48, -s * 0.045, len * 0.23, s * 0.09, s * 0.03);
    Fill(cr, Rgb(0x3a2214));
    cairo_arc(cr, -len * 0.49, 0, s * 0.05, 0, 2 * kPi);
    Fill(cr, Rgb(0xc8a048));
    cairo_restore(cr);
}

// Writing things of a desk: a pencil, a fountain pen and an inkwell.
void Pencil(cairo_t* cr, double s, uint32_t paint) {
    cairo_save(cr);
    // Same diagonal frame as the sabre, restored at the end so the caller's transform is
    // unchanged.
    cairo_rotate(cr, -kPi / 4);
    const double len = s * 1.3, r = s * 0.06;
    // The painted body from −0.45 len to 0.3 len. The sharpened cone to 0.48 len and its dark tip
    // from 0.43 len are drawn over its end.
    cairo_rectangle(cr, -len * 0.45, -r, len * 0.75, 2 * r);
    FillAcross(cr, 0, -r, 0, r, {{0, Shade(paint, 1.3)}, {0.5, Shade(paint, 1.0)}, {1, Shade(paint, 0.55)}});
    cairo_move_to(cr, len * 0.3, -r);
    cairo_line_to(cr, len * 0.48, 0);
    cairo_line_to(cr, len * 0.3, r);
    cairo_close_path(cr);
    Fill(cr, Rgb(0xe0c094));
    cairo_move_to(cr, len * 0.43, -r * 0.3);
    cairo_line_to(cr, len * 0.48, 0);
    cairo_line_to(cr, len * 0.43, r * 0.3);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x2a2a2a));
    // The ferrule, then the eraser peeking out 0.03 len beyond it at the back.
    cairo_rectangle(cr, -len * 0.5, -r, len * 0.06, 2 * r);
    Fill(cr, Rgb(0xb8b0a0));
    cairo_rectangle(cr, -len * 0.53, -r * 0.9, len * 0.04, r * 1.8);
    Fill(cr, Rgb(0xd88a8a));
    cairo_restore(cr);
}

void FountainPen(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_rotate(cr, -kPi / 4);
    const double len = s * 1.3, r = s * 0.075;
    // The barrel, rounded with radius r, so its ends are full semicircles.
    RoundedRect(cr, -len * 0.48, -r, len * 0.68, 2 * r, r);
    FillAcross(cr, 0, -r, 0, r, {{0, Rgb(0x3a4a5a)}, {0.4, Rgb(0x101820)}, {1, Rgb(0x05080c)}});
    // A band at −0.2 len, and the clip standing 0.4 r above the barrel near the cap end.
    cairo_rectangle(cr, -len * 0.2, -r, len * 0.04, 2 * r);
    Fill(cr, Rgb(0xd0a850));
    cairo_rectangle(cr, -len * 0.44, -r * 1.4, len * 0.22, r * 0.4);
    Fill(cr, Rgb(0xd0a850));
    // The nib: two curves from 0.8 r either side of the axis meeting at a point at 0.5 len.
    cairo_move_to(cr, len * 0.2, -r * 0.8);
    cairo_curve_to(cr, len * 0.32, -r * 0.7, len * 0.42, -r * 0.2, len * 0.5, 0);
    cairo_curve_to(cr, len * 0.42, r * 0.2, len * 0.32, r * 0.7, len * 0.2, r * 0.8);
    cairo_close_path(cr);
    FillAcross(cr, 0, -r, 0, r, {{0, Rgb(0xf0d890)}, {1, Rgb(0x8a6a28)}});
    cairo_restore(cr);
}

void Inkwell(cairo_t* cr, double s) {
    // The bottle narrows from 0.72 s at the base to 0.6 s at the shoulder. The horizontal gradient
    // stops give it a sheen off-centre to the left.
    cairo_move_to(cr, -s * 0.36, s * 0.4);
    cairo_line_to(cr, -s * 0.3, -s * 0.02);
    cairo_curve_to(cr, -s * 0.2, -s * 0.12, s * 0.2, -s * 0.12, s * 0.3, -s * 0.02);
    cairo_line_to(cr, s * 0.36, s * 0.4);
    cairo_close_path(cr);
    FillAcross(cr, -s * 0.36, 0, s * 0.36, 0,
               {{0, Rgb(0x101828)}, {0.3, Rgb(0x4a5a7a)}, {0.6, Rgb(0x1a2438)}, {1, Rgb(0x080c14)}});
    // The neck is drawn over the shoulder's top and its gradient is brightest at 40% across.
    cairo_rectangle(cr, -s * 0.14, -s * 0.24, s * 0.28, s * 0.16);
    FillAcross(cr, -s * 0.14, 0, s * 0.14, 0, {{0, Rgb(0x8a6a28)}, {0.4, Rgb(0xf0d890)}, {1, Rgb(0x6a4a18)}});
    // A quill standing in it.
    cairo_move_to(cr, 0, -s * 0.2);
    cairo_curve_to(cr, s * 0.1, -s * 0.4, s * 0.22, -s * 0.5, s * 0.34, -s * 0.56);
    cairo_curve_to(cr, s * 0.22, -s * 0.36, s * 0.12, -s * 0.26, 0, -s * 0.2);
    cairo_close_path(cr);
    Fill(cr, Rgb(0xeee6d4));
}

} // namespace

// Draws the curio named by key at the current origin and returns true. For any other key it draws
// nothing, leaves the context as it was and returns false. Keys must match exactly.
bool PaintedCurio(cairo_t* cr, const std::string& key, double size, int variant) {
    // variant modulo 6 picks the cloth for the hat, bow tie, sock and necktie. The glove and flat
    // cap always use their own colour, and the pendant, bag and pencil read variant themselves.
    // Variant 7 gives the second cloth and, being odd, the first pencil paint.
    static const uint32_t kCloth[] = {0x2a2a30, 0x6a2030, 0x2a3a6a, 0x6a5a3a, 0x3a5a3a, 0x5a3a5a};
    const uint32_t cloth = kCloth[variant % 6];
    if (key == "pocket_watch")
        PocketWatch(cr, size);
    else if (key == "alarm_clock")
        AlarmClock(cr, size);
    else if (key == "pendant")
        Pendant(cr, size, variant);
    else if (key == "bowler_hat")
        BowlerHat(cr, size, cloth);
    else if (key == "bow_tie")
        BowTie(cr, size, cloth);
    else if (key == "glove")
        Glove(cr, size, 0x8a5a34);
    else if (key == "sock")
        Sock(cr, size, cloth);
    else if (key == "necktie")
        Necktie(cr, size, cloth);
    else if (key == "flat_cap")
        FlatCap(cr, size, 0x6a5a44);
    else if (key == "bag")
        Bag(cr, size, variant);
    else if (key == "pencil")
        Pencil(cr, size, variant % 2 ? 0x2a5a3a : 0xc8a030);
    else if (key == "fountain_pen")
        FountainPen(cr, size);
    else if (key == "inkwell")
        Inkwell(cr, size);
    else if (key == "scroll")
        Scroll(cr, size);
    else if (key == "sabre")
        Sabre(cr, size);
    else
        return false;
    return true;
}

} // namespace paint
} // namespace contentgen
