// Painted props: the big pieces that stand in front of a scene (a chair, a basket, a potted plant, a
// lifebuoy, a coil of rope, an oil drum, a telescope, a parcel) and the small painted things no
// photograph fits (the bonus cheese). Shaded from the upper left, like the rooms' light.
#include <cmath>
#include <utility>

#include "tools/contentgen/scene_painting.h"

namespace contentgen {
namespace paint {

namespace {

constexpr double kPi = 3.14159265358979;

// A wedge of cheese with its holes, lying on its side.
void Cheese(cairo_t* cr, double size) {
    const double w = size, h = size * 0.62;
    cairo_translate(cr, -w / 2, -h / 2);
    // The rind's top face, then the cut face in front.
    cairo_move_to(cr, 0, h * 0.42);
    cairo_line_to(cr, w * 0.78, 0);
    cairo_line_to(cr, w, h * 0.22);
    cairo_line_to(cr, w * 0.26, h * 0.62);
    cairo_close_path(cr);
    Fill(cr, Rgb(0xf4d060));
    cairo_move_to(cr, 0, h * 0.42);
    cairo_line_to(cr, w * 0.26, h * 0.62);
    cairo_line_to(cr, w * 0.26, h);
    cairo_line_to(cr, 0, h * 0.8);
    cairo_close_path(cr);
    Fill(cr, Rgb(0xc89a30));
    cairo_move_to(cr, w * 0.26, h * 0.62);
    cairo_line_to(cr, w, h * 0.22);
    cairo_line_to(cr, w, h * 0.6);
    cairo_line_to(cr, w * 0.26, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.3, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.86, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.88, 0.7, 0.28);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double holes[][3] = {{0.45, 0.72, 0.07}, {0.7, 0.55, 0.05}, {0.86, 0.45, 0.04}, {0.38, 0.88, 0.035},
                               {0.62, 0.78, 0.04}, {0.5, 0.32, 0.05}, {0.72, 0.18, 0.035}};
    for (const auto& hole : holes) {
        Ellipse(cr, w * hole[0], h * hole[1], w * hole[2], w * hole[2] * 0.8);
        Fill(cr, Rgb(0xb08020));
        Ellipse(cr, w * hole[0] + w * hole[2] * 0.25, h * hole[1] + w * hole[2] * 0.2, w * hole[2] * 0.6,
                w * hole[2] * 0.45);
        Fill(cr, Rgb(0xffe890, 0.7));
    }
    cairo_move_to(cr, 0, h * 0.42);
    cairo_line_to(cr, w * 0.78, 0);
    cairo_line_to(cr, w, h * 0.22);
    cairo_line_to(cr, w, h * 0.6);
    cairo_line_to(cr, w * 0.26, h);
    cairo_line_to(cr, 0, h * 0.8);
    cairo_close_path(cr);
    cairo_set_line_width(cr, std::max(1.0, size / 40));
    SetColour(cr, Rgb(0x7a5a18, 0.8));
    cairo_stroke(cr);
}

// A mantel clock: a wooden case with an arched top, a brass bezel, a white face with four numbers
// and its hands at ten past ten. Variant 1 has another number where the 3 is.
void MantelClock(cairo_t* cr, double size, int variant) {
    const double w = size * 0.78, h = size;
    cairo_translate(cr, -w / 2, -h / 2);
    const double faceR = w * 0.36, cx = w / 2, cy = h * 0.44;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.4);
    cairo_curve_to(cr, 0, -h * 0.05, w, -h * 0.05, w, h * 0.4);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    RoundShade(cr, 0, w, 0x6a3a1c);
    cairo_rectangle(cr, -w * 0.04, h * 0.9, w * 1.08, h * 0.1);
    RoundShade(cr, -w * 0.04, w * 1.04, 0x4a2812);
    cairo_arc(cr, cx, cy, faceR * 1.14, 0, 2 * kPi);
    RoundShade(cr, cx - faceR * 1.14, cx + faceR * 1.14, 0xc8a050);
    cairo_arc(cr, cx, cy, faceR, 0, 2 * kPi);
    Fill(cr, Rgb(0xf4eee0));
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        cairo_move_to(cr, cx + std::sin(a) * faceR * 0.86, cy - std::cos(a) * faceR * 0.86);
        cairo_line_to(cr, cx + std::sin(a) * faceR * 0.96, cy - std::cos(a) * faceR * 0.96);
    }
    cairo_set_line_width(cr, std::max(1.0, faceR * 0.05));
    SetColour(cr, Rgb(0x202020));
    cairo_stroke(cr);
    const double digit = faceR * 0.5;
    const char* numbers[] = {"12", variant == 1 ? "5" : "3", "6", "9"};
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2, r = faceR * 0.62;
        DrawText(cr, fonts::kGaramondBold, digit, numbers[k], cx + std::sin(a) * r,
                 cy - std::cos(a) * r + digit * 0.35, Rgb(0x181818), true);
    }
    // Hands at ten past ten.
    ClockHands(cr, cx, cy, faceR, -2 * kPi / 6, 2 * kPi / 6, std::max(1.2, faceR * 0.09),
               std::max(1.2, faceR * 0.06), 0x101010);
    cairo_arc(cr, cx, cy, faceR * 0.07, 0, 2 * kPi);
    Fill(cr, Rgb(0xb08a40));
}

} // namespace

TPicture Chair(int h, uint32_t wood, uint32_t seat) {
    const int w = static_cast<int>(h * 0.62);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double seatY = h * 0.56, bar = std::max(5.0, h * 0.045);
    // Back legs rising into the back's posts, the back's rails and splats.
    Beam(cr, w * 0.2, h * 0.02, w * 0.16, h - 4, bar, wood);
    Beam(cr, w * 0.74, h * 0.02, w * 0.78, h * 0.92, bar, wood);
    Beam(cr, w * 0.17, h * 0.06, w * 0.77, h * 0.06, bar * 1.6, wood);
    Beam(cr, w * 0.18, h * 0.3, w * 0.76, h * 0.3, bar, wood);
    for (double t : {0.36, 0.47, 0.58})
        Beam(cr, w * t, h * 0.08, w * t, h * 0.3, bar * 0.7, wood);
    // The seat: its top in perspective and its front edge.
    cairo_move_to(cr, w * 0.16, seatY - h * 0.06);
    cairo_line_to(cr, w * 0.8, seatY - h * 0.06);
    cairo_line_to(cr, w * 0.96, seatY + h * 0.02);
    cairo_line_to(cr, w * 0.04, seatY + h * 0.02);
    cairo_close_path(cr);
    FillAcross(cr, 0, seatY - h * 0.06, 0, seatY + h * 0.02, {{0, Shade(seat, 0.8)}, {1, Shade(seat, 1.2)}});
    cairo_rectangle(cr, w * 0.04, seatY + h * 0.02, w * 0.92, h * 0.045);
    VerticalGradient(cr, w * 0.04, seatY + h * 0.02, w * 0.92, h * 0.045, Shade(wood, 1.0),
                     Shade(wood, 0.55));
    // Front legs and the stretcher between them.
    Beam(cr, w * 0.1, seatY + h * 0.06, w * 0.07, h - 2, bar * 1.1, wood);
    Beam(cr, w * 0.9, seatY + h * 0.06, w * 0.93, h - 2, bar * 1.1, wood);
    Beam(cr, w * 0.09, h * 0.84, w * 0.91, h * 0.84, bar * 0.7, wood);
    return c.Picture();
}

TPicture Basket(int w, uint32_t colour) {
    const int h = static_cast<int>(w * 0.95);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double top = h * 0.42;
    // The handle behind, then the body.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, top);
    cairo_scale(cr, w * 0.36, top * 0.95);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, std::max(4.0, w * 0.06));
    SetColour(cr, Shade(colour, 0.75));
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.04, top);
    cairo_line_to(cr, w * 0.96, top);
    cairo_line_to(cr, w * 0.84, h - 2);
    cairo_line_to(cr, w * 0.16, h - 2);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    RoundShade(cr, 0, w, colour);
    // The weave: staggered rows of short rounded strands.
    const double row = std::max(5.0, h * 0.07);
    int r = 0;
    for (double y = top + row * 0.3; y < h; y += row, ++r)
        for (double x = (r % 2) * row; x < w; x += row * 2) {
            Ellipse(cr, x, y, row * 0.9, row * 0.38);
            SetColour(cr, Shade(colour, 1.35, 0.35));
            cairo_fill(cr);
            cairo_move_to(cr, x + row * 0.9, y - row * 0.4);
            cairo_line_to(cr, x + row * 0.9, y + row * 0.4);
            cairo_set_line_width(cr, 1.2);
            SetColour(cr, Shade(colour, 0.4, 0.6));
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    // The rim.
    Ellipse(cr, w / 2.0, top, w * 0.46, h * 0.06);
    cairo_set_line_width(cr, std::max(4.0, h * 0.05));
    SetColour(cr, Shade(colour, 0.9));
    cairo_stroke(cr);
    return c.Picture();
}

TPicture PottedPlant(int h, uint32_t seed) {
    const int w = static_cast<int>(h * 0.8);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    const double potTop = h * 0.66, cx = w / 2.0;
    // Leaves first, fanning up and out from the pot's mouth.
    for (int k = 0; k < 46; ++k) {
        const double a = -kPi / 2 + rnd.Uniform(-1.25, 1.25);
        const double len = h * rnd.Uniform(0.22, 0.48) * (1.0 - 0.35 * std::fabs(a + kPi / 2));
        const double x = cx + rnd.Uniform(-w * 0.08, w * 0.08);
        Leaf(cr, x, potTop + 4, a, len, rnd.Uniform(0.55, 1.05));
    }
    // The terracotta pot with its rim.
    cairo_move_to(cr, cx - w * 0.3, potTop);
    cairo_line_to(cr, cx + w * 0.3, potTop);
    cairo_line_to(cr, cx + w * 0.22, h - 1);
    cairo_line_to(cr, cx - w * 0.22, h - 1);
    cairo_close_path(cr);
    RoundShade(cr, cx - w * 0.3, cx + w * 0.3, 0xb0603a);
    cairo_rectangle(cr, cx - w * 0.34, potTop - h * 0.02, w * 0.68, h * 0.07);
    RoundShade(cr, cx - w * 0.34, cx + w * 0.34, 0xc0704a);
    return c.Picture();
}

TPicture Lifebuoy(int size) {
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    const double cx = size / 2.0, r = size * 0.46, hole = r * 0.52;
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * kPi / 4 + 0.2, a1 = a0 + kPi / 4;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cx, r, a0, a1);
        cairo_arc_negative(cr, cx, cx, hole, a1, a0);
        cairo_close_path(cr);
        SetColour(cr, Rgb(k % 2 ? 0xe8e2d8 : 0xc0302a));
        cairo_fill(cr);
    }
    // Round shading: light from the upper left on the ring.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cx - r * 0.3, r * 0.1, cx, cx, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cx, r, 0, 2 * kPi);
    cairo_arc_negative(cr, cx, cx, hole, 2 * kPi, 0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The grab line, looped round the ring four times.
    cairo_set_line_width(cr, std::max(2.0, size * 0.018));
    SetColour(cr, Rgb(0xd8c8a0));
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2 + kPi / 4 + 0.2;
        cairo_arc(cr, cx, cx, r * 1.02, a - 0.45, a + 0.45);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + std::cos(a - 0.1) * hole, cx + std::sin(a - 0.1) * hole);
        cairo_line_to(cr, cx + std::cos(a + 0.1) * r * 1.03, cx + std::sin(a + 0.1) * r * 1.03);
        cairo_stroke(cr);
    }
    return c.Picture();
}

// A length of rope along the current path: a dark edge, the round body, a light crest along its top and
// the lay of its strands across it.
void RopeStroke(cairo_t* cr, double thick, uint32_t colour) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, thick);
    SetColour(cr, Shade(colour, 0.35));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, thick * 0.76);
    SetColour(cr, Shade(colour, 0.9));
    cairo_stroke_preserve(cr);
    const double lay[] = {thick * 0.16, thick * 0.42};
    cairo_set_dash(cr, lay, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColour(cr, Shade(colour, 0.45, 0.8));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 0, -thick * 0.17);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    cairo_set_line_width(cr, thick * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Shade(colour, 1.45, 0.55));
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

TPicture RopeCoil(int w, uint32_t colour) {
    const int h = static_cast<int>(w * 0.6);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double thick = std::max(6.0, w * 0.085);
    // The dark hole in the middle of the coil, then the turns stacked from the floor up, each a little
    // smaller, back half first so that a turn's front lies over the one below.
    Ellipse(cr, w / 2.0, h - thick * 3.2, w * 0.22, w * 0.07);
    Fill(cr, Shade(colour, 0.15, 0.85));
    for (int k = 0; k < 5; ++k) {
        const double cy = h - thick * 0.9 - k * thick * 0.62, rx = w * (0.44 - k * 0.03) - thick / 2;
        const double ry = rx * 0.33;
        for (const auto& half : {std::pair<double, double>{kPi, 2 * kPi}, {0.0, kPi}}) {
            cairo_save(cr);
            cairo_translate(cr, w / 2.0, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, half.first, half.second);
            cairo_restore(cr);
            RopeStroke(cr, thick, colour);
        }
    }
    // The free end coming off the top turn and trailing down over the front to the floor.
    const double top = h - thick * 0.9 - 4 * thick * 0.62;
    cairo_move_to(cr, w * 0.62, top + w * 0.1);
    cairo_curve_to(cr, w * 0.8, top + w * 0.12, w * 0.86, h * 0.7, w - thick * 0.6, h - thick * 0.6);
    RopeStroke(cr, thick * 0.95, colour);
    return c.Picture();
}

TPicture OilDrum(int w, int h, uint32_t colour) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double ry = w * 0.12;
    cairo_rectangle(cr, 0, ry, w, h - 2 * ry);
    Ellipse(cr, w / 2.0, h - ry, w / 2.0, ry);
    RoundShade(cr, 0, w, colour);
    for (double t : {0.33, 0.66}) {
        cairo_rectangle(cr, 0, ry + (h - 2 * ry) * t - 3, w, 6);
        RoundShade(cr, 0, w, colour);
        cairo_rectangle(cr, 0, ry + (h - 2 * ry) * t - 3, w, 6);
        Fill(cr, Rgb(0x000000, 0.25));
    }
    // Rust runs down from the rim.
    TRandom rnd(static_cast<uint32_t>(w * 7 + h));
    for (int k = 0; k < 6; ++k) {
        const double x = rnd.Uniform(w * 0.1, w * 0.9);
        cairo_rectangle(cr, x, ry, rnd.Uniform(2, 6), rnd.Uniform(h * 0.1, h * 0.5));
        SetColour(cr, Rgb(0x6a3a1a, 0.35));
        cairo_fill(cr);
    }
    Ellipse(cr, w / 2.0, ry, w / 2.0, ry);
    Fill(cr, Shade(colour, 0.7));
    Ellipse(cr, w / 2.0, ry, w / 2.0 - 5, ry - 3);
    Fill(cr, Shade(colour, 0.95));
    Ellipse(cr, w * 0.3, ry, w * 0.06, ry * 0.3);
    Fill(cr, Rgb(0x1a1a1a));
    return c.Picture();
}

TPicture Telescope(int h) {
    const int w = static_cast<int>(h * 0.75);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double headX = w * 0.45, headY = h * 0.45;
    // The tripod's three wooden legs.
    Beam(cr, headX, headY, w * 0.08, h - 2, std::max(5.0, h * 0.035), 0x6a4424);
    Beam(cr, headX, headY, w * 0.52, h - 2, std::max(5.0, h * 0.035), 0x5a3a1e);
    Beam(cr, headX, headY, w * 0.9, h - 6, std::max(5.0, h * 0.035), 0x6a4424);
    // The brass tube, wider at the objective, pointing up to the right.
    const double a = -0.62;
    cairo_save(cr);
    cairo_translate(cr, headX, headY);
    cairo_rotate(cr, a);
    const double len = h * 0.62, r0 = h * 0.035, r1 = h * 0.06;
    cairo_move_to(cr, -len * 0.35, -r0);
    cairo_line_to(cr, len * 0.65, -r1);
    cairo_line_to(cr, len * 0.65, r1);
    cairo_line_to(cr, -len * 0.35, r0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -r1, 0, r1);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.4, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 0.3, 0.95, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.24, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    for (double t : {-0.3, 0.1, 0.6}) {
        const double rr = r0 + (r1 - r0) * (t + 0.35);
        cairo_rectangle(cr, len * t, -rr - 1, len * 0.04, 2 * rr + 2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_rectangle(cr, len * t, -rr - 1, 1.5, 2 * rr + 2);
        SetColour(cr, Rgb(0x000000, 0.35));
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
    Ellipse(cr, len * 0.65, 0, r1 * 0.3, r1);
    Fill(cr, Rgb(0x20283a));
    cairo_restore(cr);
    cairo_arc(cr, headX, headY, h * 0.03, 0, 2 * kPi);
    Fill(cr, Rgb(0x3a2a18));
    return c.Picture();
}

TPicture Parcel(int w, int h, uint32_t paper, uint32_t string) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double top = h * 0.28, side = w * 0.78;
    // The top face in perspective, the front and the side.
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, w * 0.22, 2);
    cairo_line_to(cr, w - 1, 2);
    cairo_line_to(cr, side, top);
    cairo_close_path(cr);
    Fill(cr, Shade(paper, 1.15));
    cairo_rectangle(cr, 0, top, side, h - top - 1);
    Fill(cr, Shade(paper, 0.95));
    cairo_move_to(cr, side, top);
    cairo_line_to(cr, w - 1, 2);
    cairo_line_to(cr, w - 1, h - top);
    cairo_line_to(cr, side, h - 1);
    cairo_close_path(cr);
    Fill(cr, Shade(paper, 0.65));
    // The string crossing the front and the top, and its knot.
    const double line = std::max(2.5, w * 0.025);
    cairo_set_line_width(cr, line);
    SetColour(cr, Rgb(string));
    cairo_move_to(cr, side * 0.5, top);
    cairo_line_to(cr, side * 0.5, h - 1);
    cairo_move_to(cr, 0, top + (h - top) * 0.5);
    cairo_line_to(cr, side, top + (h - top) * 0.5);
    cairo_move_to(cr, side * 0.5, top);
    cairo_line_to(cr, side * 0.5 + w * 0.22, 2);
    cairo_move_to(cr, side * 0.1 + w * 0.11, top * 0.5);
    cairo_line_to(cr, side * 0.9 + w * 0.11, top * 0.5);
    cairo_stroke(cr);
    for (double dir : {-1.0, 1.0}) {
        Ellipse(cr, side * 0.5 + w * 0.11 + dir * w * 0.07, top * 0.5 - line, w * 0.07, w * 0.035);
        cairo_stroke(cr);
    }
    // A paper label.
    cairo_rectangle(cr, side * 0.08, top + (h - top) * 0.62, side * 0.3, (h - top) * 0.24);
    Fill(cr, Rgb(0xf0e8d0, 0.9));
    return c.Picture();
}

bool PaintedThing(cairo_t* cr, const std::string& key, double size, int variant) {
    if (key == "cheese") {
        Cheese(cr, size);
        return true;
    }
    if (key == "mantel_clock") {
        MantelClock(cr, size, variant);
        return true;
    }
    return PaintedCurio(cr, key, size, variant);
}

} // namespace paint
} // namespace contentgen
