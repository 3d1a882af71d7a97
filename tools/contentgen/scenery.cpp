/*
 * Paints the shared night scenery with cairo: a sky gradient with stars, a moon, rows of houses, a
 * tiling fog band, lit windows and harbour water. SkyStars builds its own TRandom from a seed, so
 * the same seed always gives the same stars. The other random pieces draw from a TRandom the
 * caller passes by reference, so each call advances the caller's stream, and changing the order of
 * calls changes every later picture. The sky gradient and star field use one fixed frame, 1024
 * wide with the gradient spanning 768 tall, and yOffset picks which slice of that frame a canvas
 * shows.
 */
#include "tools/contentgen/scenery.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

// Stars fall in x [0, 1024) and y [0, 420). The size is u^4 * 1.8 + 0.4, so most stars stay small:
// u = 0.5 gives 0.0625 * 1.8 + 0.4 ≈ 0.51, and only u near 1 reaches 2.2.
std::vector<TStar> SkyStars(uint32_t seed) {
    TRandom rnd(seed);
    std::vector<TStar> stars;
    for (int i = 0; i < 260; ++i) {
        const double x = rnd.Uniform(0, 1024), y = rnd.Uniform(0, 420);
        const double size = std::pow(rnd.Uniform(0, 1), 4) * 1.8 + 0.4;
        stars.push_back({x, y, size});
    }
    return stars;
}

void DrawNightSky(cairo_t* cr, int width, int height, int yOffset, uint32_t seed) {
    // The gradient runs from 0 to 768 in frame coordinates. Subtracting yOffset pins the colours
    // to the frame rather than the canvas, so a canvas with yOffset 300 starts at stop 300/768 ≈
    // 0.39.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -yOffset, 0, 768 - yOffset);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.016, 0.03, 0.09);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.07, 0.11, 0.24);
    cairo_pattern_add_color_stop_rgb(p, 0.68, 0.17, 0.19, 0.33);
    cairo_pattern_add_color_stop_rgb(p, 0.80, 0.36, 0.27, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.10, 0.12, 0.22);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (const TStar& s : SkyStars(seed)) {
        const double y = s.y - yOffset;
        // Stars more than 4 pixels outside the canvas are skipped.
        if (y < -4 || y > height + 4)
            continue;
        // Fade uses the frame y, not the shifted one, so a star keeps the same brightness whatever
        // the offset. s.y = 230 gives 0.5, and anything below about 391 clamps to 0.15.
        const double fade = std::clamp(1.0 - s.y / 460.0, 0.15, 1.0);
        Glow(cr, s.x, y, s.size * 2.2, Rgb(0xdfe8ff, 0.9 * fade), 1.5);
    }
}

void DrawMoon(cairo_t* cr, double cx, double cy, double r) {
    Glow(cr, cx, cy, r * 3.2, Rgb(0xa8b8e0, 0.22), 1.2);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.98, 0.90);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.84, 0.74);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Crater offsets and radii are fractions of r, so the craters scale with the moon.
    const double craters[][3] = {
        {-0.3, -0.2, 0.22}, {0.25, 0.1, 0.16}, {-0.05, 0.38, 0.12}, {0.35, -0.35, 0.09}};
    for (const auto& c : craters) {
        cairo_set_source_rgba(cr, 0.62, 0.62, 0.58, 0.35);
        cairo_arc(cr, cx + c[0] * r, cy + c[1] * r, c[2] * r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void DrawRooftops(cairo_t* cr, TRandom& rnd, double x0, double x1, double baseY, double minH, double maxH,
                  const TColour& body, const TColour& window, double litShare) {
    // The row starts up to 30 pixels left of x0, so the first house is not cut flush at x0. The
    // loop stops only once x reaches x1, so the last house can overhang x1 by up to its full
    // width.
    double x = x0 - rnd.Uniform(0, 30);
    while (x < x1) {
        const double w = rnd.Uniform(38, 86);
        const double h = rnd.Uniform(minH, maxH);
        const double top = baseY - h;
        SetColour(cr, body);
        // The wall starts 2 pixels below baseY so the house leaves no gap along the ground line.
        cairo_move_to(cr, x, baseY + 2);
        cairo_line_to(cr, x, top);
        const int roof = rnd.Int(0, 2);
        if (roof == 0) { // gable
            cairo_line_to(cr, x + w / 2, top - w * 0.45);
            cairo_line_to(cr, x + w, top);
        } else if (roof == 1) { // stepped gable of the old merchant houses
            // Three steps rise by 0.9 s on each side, with s = w / 6. The left run ends at x + 3s
            // and the right starts there too, so the top step is flat from x + 2s to x + 4s. For w
            // = 60 that gives steps 10 wide, 9 pixels apart.
            const double s = w / 6;
            for (int k = 0; k < 3; ++k) {
                cairo_line_to(cr, x + s * k, top - s * k * 0.9);
                cairo_line_to(cr, x + s * (k + 1), top - s * k * 0.9);
            }
            for (int k = 2; k >= 0; --k) {
                cairo_line_to(cr, x + w - s * (k + 1), top - s * k * 0.9);
                cairo_line_to(cr, x + w - s * k, top - s * k * 0.9);
            }
        } else { // flat with a chimney
            const double cx = x + rnd.Uniform(0.15, 0.7) * w;
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx, top - 14);
            cairo_line_to(cr, cx + 8, top - 14);
            cairo_line_to(cr, cx + 8, top);
            cairo_line_to(cr, x + w, top);
        }
        cairo_line_to(cr, x + w, baseY + 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Windows sit on a grid 16 apart and 20 down, and each is lit with probability litShare. A
        // window colour with alpha 0 skips these draws entirely, which changes how far the shared
        // stream advances.
        if (window.a > 0)
            for (double wy = top + 10; wy < baseY - 14; wy += 20)
                for (double wx = x + 8; wx < x + w - 12; wx += 16)
                    if (rnd.Uniform(0, 1) < litShare) {
                        SetColour(cr, window);
                        cairo_rectangle(cr, wx, wy, 5, 8);
                        cairo_fill(cr);
                    }
        // Each next house overlaps the last by up to 6 pixels.
        x += w - rnd.Uniform(0, 6);
    }
}

void DrawFogBand(cairo_t* cr, TRandom& rnd, int width, int height, const TColour& colour, int blobs) {
    for (int i = 0; i < blobs; ++i) {
        const double cx = rnd.Uniform(0, width);
        const double cy = rnd.Uniform(height * 0.35, height * 0.75);
        const double rx = rnd.Uniform(40, 110), ry = rnd.Uniform(height * 0.18, height * 0.35);
        // One strength for the blob and its two wrapped copies, so the band tiles without a seam.
        TColour c = colour;
        c.a *= rnd.Uniform(0.5, 1.0);
        // Copies at ±width make a blob crossing one edge reappear at the other.
        for (double shift : {-static_cast<double>(width), 0.0, static_cast<double>(width)}) {
            cairo_save(cr);
            cairo_translate(cr, cx + shift, cy);
            // Scaling x by rx / ry stretches the round glow of radius ry into an ellipse rx wide.
            cairo_scale(cr, rx / ry, 1.0);
            Glow(cr, 0, 0, ry, c, 0.6);
            cairo_restore(cr);
        }
    }
}

// The halo goes down first, then a pane shaded from pale yellow at the top to orange at the
// bottom, then a dark cross of glazing bars.
void DrawLitWindow(cairo_t* cr, double cx, double cy, double w, double h, double halo) {
    Glow(cr, cx, cy, halo, Rgb(palette::kLamp, 0.55), 1.4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.92, 0.64);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.62, 0.27);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.08, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_stroke(cr);
}

void DrawWater(cairo_t* cr, TRandom& rnd, double y0, double width, double height,
               const std::vector<double>& lights) {
    VerticalGradient(cr, 0, y0, width, height, Rgb(0x1a3550), Rgb(0x050b18));
    for (int i = 0; i < 220; ++i) {
        // pow(u, 1.6) crowds the streaks toward y0. Length grows with depth, from 0.4 to 1.4 times
        // the base.
        const double y = y0 + std::pow(rnd.Uniform(0, 1), 1.6) * height;
        const double len = rnd.Uniform(10, 60) * (0.4 + (y - y0) / height);
        const double x = rnd.Uniform(0, width);
        cairo_set_source_rgba(cr, 0.55, 0.65, 0.85, rnd.Uniform(0.05, 0.18));
        cairo_rectangle(cr, x, y, len, 1.2);
        cairo_fill(cr);
    }
    for (double lx : lights)
        for (int k = 0; k < 14; ++k) {
            // Each light gets 14 dashes spaced height / 16 apart. Their alpha falls from 0.5 to
            // 0.5 * (1 - 13/15) ≈ 0.07.
            const double y = y0 + 6 + k * height / 16.0;
            const double w = rnd.Uniform(6, 22);
            cairo_set_source_rgba(cr, 0.98, 0.74, 0.38, 0.5 * (1.0 - k / 15.0));
            cairo_rectangle(cr, lx - w / 2 + rnd.Uniform(-4, 4), y, w, 2.0);
            cairo_fill(cr);
        }
}

} // namespace contentgen
