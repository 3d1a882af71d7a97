/*
 * Paints the rooms, furniture and front-layer pieces of hidden-object scenes with Cairo. Most
 * painters build a path on the caller's context and fill or stroke it at once, which consumes the
 * path, so every shape is built and then painted before the next begins. Painters that take a
 * TRandom draw from the caller's generator, so the order of calls and the number of draws in each
 * one settle every later random value: changing one painter changes everything painted after it
 * with the same generator. Drape, CornerPost, Railing and Foliage paint on a canvas of their own
 * and return its picture, while Shelf, Window and Crate return where things can stand, Table
 * returns its top's area and Bookcase appends its boards to a list.
 */
#include "tools/contentgen/scene_painting.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/contentgen/scenery.h"

namespace contentgen {
namespace paint {

namespace {

constexpr double kPi = 3.14159265358979;

} // namespace

TColour Shade(uint32_t rgb, double f, double a) {
    TColour c = Rgb(rgb, a);
    c.r = std::min(1.0, c.r * f), c.g = std::min(1.0, c.g * f), c.b = std::min(1.0, c.b * f);
    return c;
}

void RoundShade(cairo_t* cr, double x0, double x1, uint32_t colour) {
    // The gradient runs along x only (both y are 0), so the path's height does not matter; edges
    // sit at 0.45, the brightest band at 0.32 of the way from x0.
    FillAcross(cr, x0, 0, x1, 0,
               {{0, Shade(colour, 0.45)},
                {0.32, Shade(colour, 1.25)},
                {0.7, Shade(colour, 0.8)},
                {1, Shade(colour, 0.45)}});
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The save and restore undo only the scale: Cairo keeps the path as built, so the ellipse
    // survives while line widths and later drawing stay unscaled. Nothing is filled here.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void ClockHands(cairo_t* cr, double cx, double cy, double r, double hourAngle, double minuteAngle,
                double hourWidth, double minuteWidth, uint32_t colour) {
    // The cap is set back to BUTT, Cairo's default, afterwards rather than to whatever the caller
    // had.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [angle, length, width] :
         {std::tuple<double, double, double>{hourAngle, 0.5, hourWidth}, {minuteAngle, 0.75, minuteWidth}}) {
        cairo_move_to(cr, cx, cy);
        // Angles turn clockwise from twelve o'clock because y grows downwards: an angle of pi/2
        // puts the tip at (cx + r·length, cy), at three.
        cairo_line_to(cr, cx + std::sin(angle) * r * length, cy - std::cos(angle) * r * length);
        cairo_set_line_width(cr, width);
        SetColour(cr, Rgb(colour));
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Fill(cairo_t* cr, const TColour& c) {
    SetColour(cr, c);
    cairo_fill(cr);
}

void FillAcross(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<std::pair<double, TColour>> stops) {
    // Cairo holds its own reference to the source, so the pattern can be released once the fill is
    // done.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [at, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Planks(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour, double plank,
            bool horizontal) {
    // 'horizontal' planks are stacked down the height, so h is the length they share out; vertical
    // planks share out the width.
    const double length = horizontal ? h : w;
    for (double p = 0; p < length; p += plank) {
        // Each plank takes 11 draws from rnd: this brightness, then a position and a width for
        // each of five grain streaks.
        const double f = rnd.Uniform(0.82, 1.08);
        // The last plank takes what is left: w 200 with planks of 64 gives planks at 0, 64 and 128
        // plus one of 8 at 192.
        const double size = std::min(plank, length - p);
        if (horizontal)
            cairo_rectangle(cr, x, y + p, w, size);
        else
            cairo_rectangle(cr, x + p, y, size, h);
        Fill(cr, Shade(colour, f));
        // Grain: thin wavy streaks along the plank.
        for (int k = 0; k < 5; ++k) {
            const double o = rnd.Uniform(2, size - 2);
            cairo_set_line_width(cr, rnd.Uniform(0.6, 1.6));
            SetColour(cr, Shade(colour, 0.7, 0.35));
            if (horizontal) {
                cairo_move_to(cr, x, y + p + o);
                for (double t = 0; t <= w; t += 40)
                    cairo_line_to(cr, x + t, y + p + o + std::sin(t / 37.0 + k) * 1.5);
            } else {
                cairo_move_to(cr, x + p + o, y);
                for (double t = 0; t <= h; t += 40)
                    cairo_line_to(cr, x + p + o + std::sin(t / 37.0 + k) * 1.5, y + t);
            }
            cairo_stroke(cr);
        }
        // A dark 1.5 px seam marks the start of each plank.
        SetColour(cr, Shade(colour, 0.45, 0.8));
        if (horizontal)
            cairo_rectangle(cr, x, y + p, w, 1.5);
        else
            cairo_rectangle(cr, x + p, y, 1.5, h);
        cairo_fill(cr);
    }
}

void Wallpaper(cairo_t* cr, TRandom& rnd, double w, double h, uint32_t colour, uint32_t motif, double dadoY) {
    VerticalGradient(cr, 0, 0, w, h, Shade(colour, 1.1), Shade(colour, 0.8));
    const double bottom = dadoY > 0 ? dadoY : h;
    // Motif rows lie 46 px apart from y 10 and stop at the dado; every other row is shifted by 26,
    // half the 52 px spacing: y 10 is row 0 with no shift, y 56 is row 1 shifted to x 26.
    for (double y = 10; y < bottom; y += 46)
        for (double x = (static_cast<int>(y / 46) % 2) * 26; x < w; x += 52) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            SetColour(cr, Rgb(motif, 0.28));
            // Two Bézier curves form a pointed lens 22 px tall, then a dot of radius 2.2 is drawn
            // at its centre.
            cairo_move_to(cr, 0, -11);
            cairo_curve_to(cr, 8, -4, 8, 4, 0, 11);
            cairo_curve_to(cr, -8, 4, -8, -4, 0, -11);
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 2.2, 0, 2 * kPi);
            SetColour(cr, Rgb(motif, 0.4));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    // Vertical stripes between the motifs.
    for (double x = 13; x < w; x += 26) {
        cairo_rectangle(cr, x, 0, 1.2, bottom);
        SetColour(cr, Rgb(motif, 0.1));
        cairo_fill(cr);
    }
    // rnd is only drawn from here, when there is a dado: its vertical planks, panels 96 px wide
    // every 128 px inset 22 from top and bottom, then a 10 px rail that starts 8 above dadoY with
    // a 2 px highlight on top.
    if (dadoY > 0) {
        Planks(cr, rnd, 0, dadoY, w, h - dadoY, 0x4a2f1c, 64, false);
        for (double x = 16; x < w; x += 128) {
            cairo_rectangle(cr, x, dadoY + 22, 96, h - dadoY - 44);
            cairo_set_line_width(cr, 3);
            SetColour(cr, Rgb(0x000000, 0.3));
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, 0, dadoY - 8, w, 10);
        Fill(cr, Rgb(0x5a3a20));
        cairo_rectangle(cr, 0, dadoY - 8, w, 2);
        Fill(cr, Rgb(0xb08a58, 0.6));
    }
}

void BrickWall(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour) {
    cairo_rectangle(cr, x, y, w, h);
    // The darkened fill behind the bricks shows as mortar through the 3 px gaps.
    Fill(cr, Shade(colour, 0.5));
    const double bw = 46, bh = 20;
    int row = 0;
    for (double by = y; by < y + h; by += bh, ++row)
        for (double bx = x - (row % 2) * bw / 2; bx < x + w; bx += bw) {
            cairo_rectangle(cr, bx + 1.5, by + 1.5, bw - 3, bh - 3);
            Fill(cr, Shade(colour, rnd.Uniform(0.75, 1.1)));
        }
}

void Tiles(cairo_t* cr, double x, double y, double w, double h, uint32_t colour, double size) {
    cairo_rectangle(cr, x, y, w, h);
    Fill(cr, Shade(colour, 0.7));
    int k = 0;
    for (double ty = y; ty < y + h; ty += size)
        for (double tx = x; tx < x + w; tx += size, ++k) {
            cairo_rectangle(cr, tx + 1, ty + 1, size - 2, size - 2);
            Fill(cr, Shade(colour, (k % 3 == 0) ? 0.92 : 1.0));
            cairo_rectangle(cr, tx + 3, ty + 3, size - 6, 2);
            Fill(cr, Rgb(0xffffff, 0.15));
        }
}

void FloorBoards(cairo_t* cr, TRandom& rnd, double y0, double y1, uint32_t colour) {
    // The floor always spans x 0 to 1024.
    VerticalGradient(cr, 0, y0, 1024, y1 - y0, Shade(colour, 0.7), Shade(colour, 1.05));
    // Each seam runs from x at the front edge to 512 + (x − 512)·0.35 at the back, converging on
    // the centre: x 0 meets the back at 332.8. The range of −1400 to 2400 keeps seams crossing the
    // whole width at the front.
    for (int x = -1400; x < 2400; x += 64) {
        cairo_move_to(cr, 512 + (x - 512) * 0.35, y0);
        cairo_line_to(cr, x, y1);
        cairo_set_line_width(cr, 2);
        SetColour(cr, Shade(colour, 0.45, 0.7));
        cairo_stroke(cr);
    }
    for (int k = 0; k < 40; ++k) {
        const double t = rnd.Uniform(0, 1);
        // Squaring t crowds the 40 streaks towards the back, and the length factor 0.4 + t makes
        // nearer ones longer.
        const double yy = y0 + (y1 - y0) * t * t;
        const double xx = rnd.Uniform(0, 1024);
        cairo_rectangle(cr, xx, yy, rnd.Uniform(20, 80) * (0.4 + t), 1.2);
        Fill(cr, Shade(colour, 0.55, 0.5));
    }
    // A dark strip along y0 shades where the floor meets the wall.
    cairo_rectangle(cr, 0, y0, 1024, 6);
    Fill(cr, Rgb(0x000000, 0.35));
}

void StoneFloor(cairo_t* cr, TRandom& rnd, double y0, double y1, uint32_t colour) {
    VerticalGradient(cr, 0, y0, 1024, y1 - y0, Shade(colour, 0.65), Shade(colour, 1.0));
    double y = y0;
    int row = 0;
    while (y < y1) {
        // Rows grow with depth to fake perspective: at t 0.5 a row is 30 px high, with slabs 95 px
        // wide at 0.85 of their random brightness. If y1 equals y0 the loop never runs, so t never
        // divides by zero.
        const double t = (y - y0) / (y1 - y0);
        const double rh = 10 + 40 * t;
        const double sw = 40 + 110 * t;
        for (double x = -(row % 2) * sw / 2; x < 1024; x += sw) {
            cairo_rectangle(cr, x + 1.5, y + 1.5, sw - 3, rh - 3);
            Fill(cr, Shade(colour, rnd.Uniform(0.75, 1.05) * (0.7 + 0.3 * t)));
        }
        // The last row is not cut short, so it can run past y1.
        y += rh;
        ++row;
    }
}

TSurface Shelf(cairo_t* cr, double x0, double x1, double y, uint32_t colour) {
    // Shadow on the wall under the board, the board's top, its front edge.
    cairo_rectangle(cr, x0 + 4, y + 14, x1 - x0 - 8, 14);
    VerticalGradient(cr, x0 + 4, y + 14, x1 - x0 - 8, 14, Rgb(0x000000, 0.45), Rgb(0x000000, 0.0));
    cairo_rectangle(cr, x0, y - 4, x1 - x0, 6);
    Fill(cr, Shade(colour, 1.25));
    cairo_rectangle(cr, x0, y + 2, x1 - x0, 12);
    VerticalGradient(cr, x0, y + 2, x1 - x0, 12, Shade(colour, 1.0), Shade(colour, 0.7));
    cairo_rectangle(cr, x0, y + 2, x1 - x0, 1.2);
    Fill(cr, Rgb(0xffe0b0, 0.35));
    // Things stand at the board's top y, 4 px in from each end.
    return TSurface{x0 + 4, x1 - 4, y};
}

void BookSpines(cairo_t* cr, TRandom& rnd, double x0, double x1, double y, double maxHeight) {
    const uint32_t colours[] = {0x6b2436, 0x1f4a5a, 0x2f5a2a, 0x7a5a28,
                                0x3a2a52, 0x8a3a22, 0x24365e, 0x5a4a3a};
    double x = x0;
    // Books continue while at least 8 px remain; each is 8 to 20 px wide, cut to fit the space
    // left.
    while (x < x1 - 8) {
        const double w = std::min(rnd.Uniform(8, 20), x1 - x);
        const double h = rnd.Uniform(maxHeight * 0.65, maxHeight);
        const uint32_t c = colours[rnd.Next() % 8];
        const bool leaning = rnd.Uniform(0, 1) < 0.08;
        cairo_save(cr);
        // A leaning book turns 0.18 radians about its bottom-left corner, and 6 px are left after
        // it so it does not cover the next one.
        cairo_translate(cr, x, y);
        if (leaning)
            cairo_rotate(cr, 0.18);
        cairo_rectangle(cr, 0, -h, w, h);
        FillAcross(cr, 0, 0, w, 0, {{0, Shade(c, 0.7)}, {0.4, Shade(c, 1.2)}, {1, Shade(c, 0.7)}});
        for (double band : {0.15, 0.8}) {
            // -h·(1 − band) puts the bands 15% and 80% of the way down from the top of the spine.
            cairo_rectangle(cr, 1, -h * (1 - band), w - 2, 2);
            Fill(cr, Rgb(palette::kBrass, 0.8));
        }
        cairo_restore(cr);
        x += w + (leaning ? 6 : 0.5);
        if (rnd.Uniform(0, 1) < 0.06)
            x += rnd.Uniform(20, 50); // a gap where something can stand
    }
}

void Bookcase(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, int shelves, uint32_t colour,
              std::vector<TSurface>& surfaces, double booksShare) {
    cairo_rectangle(cr, x - 6, y - 14, w + 12, h + 14);
    Fill(cr, Shade(colour, 0.8));
    cairo_rectangle(cr, x - 10, y - 22, w + 20, 12);
    Fill(cr, Shade(colour, 1.1));
    cairo_rectangle(cr, x + 8, y, w - 16, h - 8);
    VerticalGradient(cr, x + 8, y, w - 16, h - 8, Shade(colour, 0.35), Shade(colour, 0.25));
    // shelves must be above zero. With h 308 and 3 shelves, step is 100 and boards stand at y +
    // 88, y + 188 and y + 288.
    const double step = (h - 8) / shelves;
    for (int s = 1; s <= shelves; ++s) {
        const double sy = y + s * step - 12;
        // Each shelf takes one draw for this test and, if it gets books, two more for their span
        // before BookSpines draws its own.
        if (rnd.Uniform(0, 1) < booksShare) {
            const double start = x + 10 + rnd.Uniform(0, w * 0.3);
            BookSpines(cr, rnd, start, std::min(x + w - 10, start + rnd.Uniform(w * 0.25, w * 0.6)), sy,
                       step - 24);
        }
        // The board is painted after the books, so its lit top covers the lowest 4 px of the
        // spines.
        surfaces.push_back(Shelf(cr, x + 8, x + w - 8, sy, colour));
    }
}

TArea Table(cairo_t* cr, double x, double y, double w, double depth, double height, uint32_t colour,
            uint32_t cloth) {
    const double front = y + depth;
    // Legs and their shadow.
    for (double lx : {x + 14, x + w - 30}) {
        cairo_rectangle(cr, lx, front, 16, height);
        VerticalGradient(cr, lx, front, 16, height, Shade(colour, 0.6), Shade(colour, 0.4));
    }
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, front + height);
    // The glow is squashed to 12% of its height to lie flat as a shadow on the floor under the
    // legs.
    cairo_scale(cr, 1.0, 0.12);
    Glow(cr, 0, 0, w * 0.6, Rgb(0x000000, 0.5), 0.5);
    cairo_restore(cr);
    // Top: a trapezoid in perspective, then its front edge.
    cairo_move_to(cr, x + 18, y);
    cairo_line_to(cr, x + w - 18, y);
    cairo_line_to(cr, x + w, front);
    cairo_line_to(cr, x, front);
    cairo_close_path(cr);
    SetColour(cr, Shade(colour, 1.0));
    cairo_fill(cr);
    // A cloth colour of 0 means a bare top with a 16 px front edge; any other colour drapes a
    // cloth 45% of the leg height over the front, with a fold line every 18 px.
    if (cloth != 0) {
        cairo_move_to(cr, x + 30, y + 2);
        cairo_line_to(cr, x + w - 30, y + 2);
        cairo_line_to(cr, x + w - 10, front);
        cairo_line_to(cr, x + w - 20, front + height * 0.45);
        cairo_line_to(cr, x + 20, front + height * 0.45);
        cairo_line_to(cr, x + 10, front);
        cairo_close_path(cr);
        Fill(cr, Rgb(cloth, 0.92));
        for (double fx = x + 28; fx < x + w - 20; fx += 18) {
            cairo_move_to(cr, fx, front + 4);
            cairo_line_to(cr, fx + 2, front + height * 0.45);
            cairo_set_line_width(cr, 2);
            SetColour(cr, Shade(cloth, 0.7, 0.6));
            cairo_stroke(cr);
        }
    } else {
        cairo_rectangle(cr, x, front, w, 16);
        VerticalGradient(cr, x, front, w, 16, Shade(colour, 0.85), Shade(colour, 0.55));
    }
    // The area is inset 20 px from the sides, 6 px below the back edge and 2 px above the front.
    return TArea{x + 20, y + 6, x + w - 20, front - 2, false, false};
}

TSurface Window(cairo_t* cr, uint32_t seed, double x, double y, double w, double h, uint32_t frame) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The sky is painted for the whole 1024 × 768 canvas, and the clip keeps only what shows
    // through the window.
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, 0, seed);
    DrawMoon(cr, x + w * 0.7, y + h * 0.28, std::min(w, h) * 0.12);
    // The rooftops use a generator seeded with the window's own seed, so the same seed gives the
    // same view.
    TRandom rnd(seed);
    DrawRooftops(cr, rnd, x - 20, x + w + 20, y + h, h * 0.2, h * 0.5, Rgb(0x141b33),
                 Rgb(palette::kLamp, 0.8), 0.2);
    cairo_restore(cr);
    cairo_set_line_width(cr, 10);
    SetColour(cr, Rgb(frame));
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    // One vertical bar at the middle and one horizontal bar at 45% of the height divide the panes.
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    cairo_stroke(cr);
    Glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.8, Rgb(0x8aa0d0, 0.10), 1.0);
    // The sill is a shelf 16 px wider than the window on each side, its top 6 px below the frame.
    return Shelf(cr, x - 16, x + w + 16, y + h + 6, frame);
}

TSurface Crate(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour) {
    // Three horizontal planks, each a third of the height.
    Planks(cr, rnd, x, y, w, h, colour, h / 3.0, true);
    cairo_set_line_width(cr, 6);
    SetColour(cr, Shade(colour, 0.6));
    cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 6, y + 6);
    cairo_line_to(cr, x + w - 6, y + h - 6);
    cairo_stroke(cr);
    // The lid strip runs from 6 px above y to 1 px below it; the surface returned is its middle, y
    // − 3.
    cairo_rectangle(cr, x, y - 6, w, 7);
    Fill(cr, Shade(colour, 1.25));
    for (double nx : {x + 8, x + w - 10})
        for (double ny : {y + 8, y + h - 10}) {
            cairo_arc(cr, nx, ny, 1.8, 0, 2 * kPi);
            Fill(cr, Rgb(0x202020, 0.8));
        }
    return TSurface{x + 4, x + w - 4, y - 3};
}

void Barrel(cairo_t* cr, double cx, double baseY, double w, double h, uint32_t colour) {
    const double top = baseY - h;
    cairo_move_to(cr, cx - w * 0.42, top);
    // The sides bow out to 0.55·w at a third and two thirds of the height from 0.42·w at top and
    // bottom.
    cairo_curve_to(cr, cx - w * 0.55, top + h * 0.3, cx - w * 0.55, top + h * 0.7, cx - w * 0.42, baseY);
    cairo_line_to(cr, cx + w * 0.42, baseY);
    cairo_curve_to(cr, cx + w * 0.55, top + h * 0.7, cx + w * 0.55, top + h * 0.3, cx + w * 0.42, top);
    cairo_close_path(cr);
    FillAcross(cr, cx - w / 2, 0, cx + w / 2, 0,
               {{0, Shade(colour, 0.5)}, {0.4, Shade(colour, 1.15)}, {1, Shade(colour, 0.5)}});
    for (double t : {0.12, 0.35, 0.65, 0.88}) {
        const double yy = top + h * t;
        // Hoops follow the belly: at t 0.12 the half-width is 0.468·w and at t 0.35 it is 0.536·w.
        const double bulge = 0.42 + 0.13 * std::sin(t * kPi);
        cairo_rectangle(cr, cx - w * bulge, yy - 3, 2 * w * bulge, 6);
        Fill(cr, Rgb(0x2a2a30, 0.85));
    }
    EllipsePath(cr, cx, top, w * 0.42, 0.22);
    Fill(cr, Shade(colour, 0.8));
}

void Sack(cairo_t* cr, double cx, double baseY, double w, double h, uint32_t colour) {
    const double top = baseY - h;
    cairo_move_to(cr, cx - w * 0.15, top);
    cairo_curve_to(cr, cx - w * 0.6, top + h * 0.2, cx - w * 0.6, baseY, cx - w * 0.3, baseY);
    cairo_line_to(cr, cx + w * 0.3, baseY);
    cairo_curve_to(cr, cx + w * 0.6, baseY, cx + w * 0.6, top + h * 0.2, cx + w * 0.15, top);
    cairo_close_path(cr);
    // The gradient runs light to dark from a small circle just above-left of the middle to a wide
    // circle, so the sack looks lit and rounded.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - w * 0.1, top + h * 0.4, 2, cx, top + h * 0.5, w * 0.7);
    const TColour a = Shade(colour, 1.15), b = Shade(colour, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, cx - w * 0.16, top + 6, w * 0.32, 5);
    Fill(cr, Rgb(0x3a2a18, 0.8));
}

void Painting(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t frame) {
    cairo_rectangle(cr, x + 6, y + 8, w, h);
    Fill(cr, Rgb(0x000000, 0.35));
    cairo_rectangle(cr, x, y, w, h);
    Fill(cr, Rgb(frame));
    // The frame margin is 8% of the width but at least 6 px: w 200 gives 16 and w 50 gives 6.
    const double m = std::max(6.0, w * 0.08);
    cairo_save(cr);
    cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
    cairo_clip(cr);
    // The sky is blue or orange on a coin flip, one draw before those of the hills.
    VerticalGradient(cr, x, y, w, h, Rgb(rnd.Uniform(0, 1) < 0.5 ? 0x6a8aa8 : 0xc89058), Rgb(0xe8d8b0));
    for (int k = 0; k < 3; ++k) {
        // Three hill bands start at 45%, 60% and 75% of the height, each darker and nearer, each
        // with seven jagged points spaced w/6 apart.
        const double hy = y + h * (0.45 + 0.15 * k);
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, hy);
        for (double t = 0; t <= w; t += w / 6)
            cairo_line_to(cr, x + t, hy + rnd.Uniform(-h * 0.1, h * 0.06));
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        Fill(cr, Rgb(k == 0 ? 0x5a6a4a : k == 1 ? 0x3a4a32 : 0x2a3424, 0.95));
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, x + m - 1, y + m - 1, w - 2 * m + 2, h - 2 * m + 2);
    SetColour(cr, Rgb(0x000000, 0.5));
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
    SetColour(cr, Rgb(0xffe8b0, 0.35));
    cairo_stroke(cr);
}

void Rug(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t colour, uint32_t border) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Fill(cr, Rgb(border));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The inner field takes 90% of rx but 86% of ry, so the border is a little thicker at top and
    // bottom than at the sides.
    cairo_scale(cr, rx * 0.9, ry * 0.86);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Fill(cr, Rgb(colour));
    for (double f : {0.7, 0.45}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * f, ry * f);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(border, 0.6));
        cairo_stroke(cr);
    }
}

void HangingLamp(cairo_t* cr, double x, double cordTop, double y, double size) {
    cairo_move_to(cr, x, cordTop);
    cairo_line_to(cr, x, y);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0x1a1208));
    cairo_stroke(cr);
    // The glow is drawn before the shade so the shade sits on top of it; it is centred 0.6·size
    // below the cord's end with a radius of 4.5·size.
    Glow(cr, x, y + size * 0.6, size * 4.5, Rgb(palette::kLamp, 0.35), 1.1);
    cairo_move_to(cr, x - size * 0.2, y);
    cairo_line_to(cr, x + size * 0.2, y);
    cairo_line_to(cr, x + size * 0.7, y + size * 0.55);
    cairo_line_to(cr, x - size * 0.7, y + size * 0.55);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x2f4a3a));
    // The hot ellipse marks the bottom opening of the shade.
    EllipsePath(cr, x, y + size * 0.55, size * 0.62, 0.3);
    Fill(cr, Rgb(palette::kLampHot));
}

void WallLamp(cairo_t* cr, double x, double y) {
    // The glow's radius is always 120 px, whatever the lamp's place.
    Glow(cr, x, y, 120, Rgb(palette::kLamp, 0.4), 1.0);
    cairo_rectangle(cr, x - 4, y + 6, 8, 26);
    Fill(cr, Rgb(palette::kBrassDark));
    cairo_move_to(cr, x - 12, y + 8);
    cairo_line_to(cr, x + 12, y + 8);
    cairo_line_to(cr, x + 7, y - 14);
    cairo_line_to(cr, x - 7, y - 14);
    cairo_close_path(cr);
    Fill(cr, Rgb(palette::kLampHot, 0.95));
}

void Beam(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t colour) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    // (nx, ny) is half the width, at right angles to the beam. For a beam running left to right, a
    // is 0 and the offset points straight down, so the gradient goes light on the upper side to
    // dark on the lower; for a beam running right to left it is the other way round.
    const double nx = -std::sin(a) * width / 2, ny = std::cos(a) * width / 2;
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    cairo_line_to(cr, x1 - nx, y1 - ny);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_close_path(cr);
    FillAcross(cr, x0 - nx, y0 - ny, x0 + nx, y0 + ny, {{0, Shade(colour, 1.2)}, {1, Shade(colour, 0.55)}});
}

void Cobweb(cairo_t* cr, double x, double y, double r, bool right) {
    // dir −1 mirrors the web so it opens to the left from a top-right corner.
    const double dir = right ? -1 : 1;
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Rgb(0xdde0e8, 0.35));
    // Seven spokes fan over a quarter turn from level to straight down, built as one path and
    // stroked once.
    for (int k = 0; k <= 6; ++k) {
        const double a = k * (kPi / 2) / 6;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dir * r * std::cos(a), y + r * std::sin(a));
    }
    cairo_stroke(cr);
    // f takes 0.25, 0.45, 0.65 and 0.85, four rings; each of the six segments sags to 0.85 of the
    // ring's radius between spokes so the threads droop.
    for (double f = 0.25; f < 1.0; f += 0.2) {
        for (int k = 0; k < 6; ++k) {
            const double a0 = k * (kPi / 2) / 6, a1 = (k + 1) * (kPi / 2) / 6;
            const double mid = (a0 + a1) / 2;
            if (k == 0)
                cairo_move_to(cr, x + dir * r * f * std::cos(a0), y + r * f * std::sin(a0));
            cairo_curve_to(cr, x + dir * r * f * 0.85 * std::cos(mid), y + r * f * 0.85 * std::sin(mid),
                           x + dir * r * f * 0.85 * std::cos(mid), y + r * f * 0.85 * std::sin(mid),
                           x + dir * r * f * std::cos(a1), y + r * f * std::sin(a1));
        }
        cairo_stroke(cr);
    }
}

TPicture Drape(int w, int h, uint32_t colour, bool leftSide, uint32_t seed) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // A right-side drape is the left one seen in a mirror; the mirror is set before the save, so
    // it holds for the cord too.
    if (!leftSide) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // The drape hangs from the top and is gathered towards the bottom.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w * 0.95, 0);
    cairo_curve_to(cr, w * 0.7, h * 0.35, w * 0.35, h * 0.55, w * 0.42, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_save(cr);
    // clip_preserve keeps the outline as the path for the fill and limits the folds and top shadow
    // to the cloth.
    cairo_clip_preserve(cr);
    Fill(cr, Rgb(colour));
    for (double x = -20; x < w; x += rnd.Uniform(14, 26)) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 22, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 0, 22, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, x + 14, 0, 3, h);
        SetColour(cr, Rgb(0xffffff, 0.08));
        cairo_fill(cr);
    }
    VerticalGradient(cr, 0, 0, w, 60, Rgb(0x000000, 0.4), Rgb(0x000000, 0.0));
    // With the clip gone, the cord and tassel can reach past the cloth.
    cairo_restore(cr);
    // Tie-back cord and tassel.
    cairo_set_line_width(cr, 4);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_move_to(cr, 0, h * 0.62);
    cairo_curve_to(cr, w * 0.2, h * 0.66, w * 0.35, h * 0.64, w * 0.48, h * 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.48, h * 0.6 + 10, 7, 0, 2 * kPi);
    Fill(cr, Rgb(palette::kBrass));
    return c.Picture();
}

TPicture CornerPost(int w, int h, uint32_t colour) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillAcross(cr, 0, 0, w, 0,
               {{0, Shade(colour, 0.5)}, {0.35, Shade(colour, 1.2)}, {1, Shade(colour, 0.5)}});
    // The seed comes from the size alone, so posts of equal size show the same grain.
    TRandom rnd(static_cast<uint32_t>(w * 31 + h));
    for (int k = 0; k < 8; ++k) {
        const double x = rnd.Uniform(3, w - 3);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + rnd.Uniform(-3, 3), h);
        cairo_set_line_width(cr, 1);
        SetColour(cr, Shade(colour, 0.4, 0.4));
        cairo_stroke(cr);
    }
    return c.Picture();
}

TPicture Railing(int w, int h, uint32_t colour) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, w, 16);
    VerticalGradient(cr, 0, 0, w, 16, Shade(colour, 1.2), Shade(colour, 0.6));
    // Balusters 12 px wide stand every 46 px under the 16 px rail, starting at x 10 while x is
    // below w − 10.
    for (double x = 10; x < w - 10; x += 46) {
        cairo_rectangle(cr, x, 16, 12, h - 16);
        FillAcross(cr, x, 0, x + 12, 0,
                   {{0, Shade(colour, 0.5)}, {0.5, Shade(colour, 1.1)}, {1, Shade(colour, 0.5)}});
    }
    return c.Picture();
}

TPicture BigObject(const char* key, int size, double angle) {
    return ObjectPicture(ObjectKind(key), size, angle, false);
}

TPicture Foliage(int w, int h, uint32_t seed, bool leftSide) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    for (int k = 0; k < 70; ++k) {
        const double t = rnd.Uniform(0, 1);
        // Higher leaves (larger t) are kept nearer their side: at the bottom x may run across the
        // whole width, at the top only 40% of it.
        const double x =
            leftSide ? rnd.Uniform(0, w * (1.0 - 0.6 * t)) : w - rnd.Uniform(0, w * (1.0 - 0.6 * t));
        const double y = h - t * h * rnd.Uniform(0.6, 1.0);
        // Angles from −pi to 0 point upwards on a canvas whose y grows downwards: −pi/2 is
        // straight up, −pi and 0 lie level.
        const double len = rnd.Uniform(26, 60), a = rnd.Uniform(-kPi, 0);
        Leaf(cr, x, y, a, len, rnd.Uniform(0.55, 1.0));
    }
    return c.Picture();
}

void Leaf(cairo_t* cr, double x, double y, double angle, double len, double green) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    // Two curves meet at the base and the tip (len, 0), giving a pointed leaf along the rotated x
    // axis at most 0.22·len wide on each side.
    cairo_curve_to(cr, len * 0.3, -len * 0.22, len * 0.7, -len * 0.2, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.2, len * 0.3, len * 0.22, 0, 0);
    // green scales all three channels of a dark green; the vein is drawn to 90% of the length in a
    // fixed pale green.
    cairo_set_source_rgba(cr, 0.12 * green, 0.38 * green, 0.18 * green, 1.0);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.9, 0);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.5, 0.7, 0.4, 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace paint
} // namespace contentgen
