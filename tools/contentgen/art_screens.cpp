// Splash pictures and the final screen.
#include <cmath>

#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

// The harbour lantern of the story, lit: a glass case in an iron frame under a pointed cap, standing
// with its base at (x, y), its light reaching 'halo' pixels (unscaled).
void HarbourLantern(cairo_t* cr, double x, double y, double scale, const TColour& iron, double halo) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    Glow(cr, 0, -18, halo, Rgb(palette::kLamp, 0.45), 1.0);
    Glow(cr, 0, -18, 26, Rgb(palette::kLampHot, 1.0), 0.6);
    cairo_move_to(cr, -16, -34);
    cairo_line_to(cr, 0, -50);
    cairo_line_to(cr, 16, -34);
    cairo_close_path(cr);
    cairo_rectangle(cr, -14, -2, 28, 5);
    cairo_arc(cr, 0, -53, 4, 0, 2 * M_PI);
    SetColour(cr, iron);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, -12, -34, 24, 32);
    cairo_move_to(cr, 0, -34);
    cairo_line_to(cr, 0, -2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

TPicture SplashPicture(const std::string& name) {
    TCanvas c(640, 360);
    cairo_t* cr = c.Cr();
    const bool engine = name.find("tessel") != std::string::npos;
    Glow(cr, 320, 160, 150, Rgb(engine ? 0x5fa8c8 : palette::kLamp, 0.25), 1.0);
    if (engine) {
        for (int i = 0; i < 9; ++i) { // a small mosaic of tiles
            RoundedRect(cr, 260 + (i % 3) * 42, 60 + (i / 3) * 42, 38, 38, 6);
            SetColour(cr, Rgb(i % 2 ? 0x2f7f86 : 0x24365e));
            cairo_fill(cr);
        }
        DrawText(cr, fonts::kBiolinumBold, 44, "Tessel engine", 320, 270, Rgb(palette::kIvory), true);
    } else {
        // The splash picture's edges must not cut the light off: it stays well inside them.
        HarbourLantern(cr, 320, 160, 2.0, Rgb(palette::kBrass), 60);
        DrawText(cr, fonts::kLibertineDisplay, 52, "Brindle games", 320, 220, Rgb(palette::kLampHot), true);
        DrawText(cr, fonts::kGaramondItalic, 24, "presents", 320, 270, Rgb(palette::kIvory), true);
    }
    return c.Picture();
}

// A gabled house of the dawn town: body, roof and a chimney, some windows still lit.
void DawnHouse(cairo_t* cr, TRandom& rnd, double x, double base, double w, double h, const TColour& body) {
    const double roof = w * rnd.Uniform(0.35, 0.6);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - h);
    cairo_line_to(cr, x + w / 2, base - h - roof);
    cairo_line_to(cr, x + w, base - h);
    cairo_line_to(cr, x + w, base);
    cairo_close_path(cr);
    cairo_rectangle(cr, x + w * 0.7, base - h - roof * 0.9, w * 0.12, roof * 0.6);
    SetColour(cr, body);
    cairo_fill(cr);
    for (double wy = base - h + 10; wy < base - 12; wy += 20)
        for (double wx = x + 7; wx < x + w - 12; wx += 16)
            if (rnd.Uniform(0, 1) < 0.22) {
                cairo_rectangle(cr, wx, wy, 6, 9);
                SetColour(cr, Rgb(palette::kLamp, 0.8));
                cairo_fill(cr);
            }
}

// The end of the story: the harbour at dawn, the sun coming up over the sea, the town waking on the
// hill, and on the old quay the harbour lantern burning again. The middle of the sky stays quiet for
// the closing words the game writes over it.
TPicture FinalScreen() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 470);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.11, 0.15, 0.33);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.36, 0.30, 0.48);
    cairo_pattern_add_color_stop_rgb(p, 0.8, 0.84, 0.55, 0.50);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.99, 0.80, 0.56);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The last stars, and the sun on the horizon.
    TRandom rnd(151);
    for (int k = 0; k < 60; ++k) {
        cairo_arc(cr, rnd.Uniform(0, 1024), rnd.Uniform(0, 150), rnd.Uniform(0.6, 1.4), 0, 2 * M_PI);
        SetColour(cr, Rgb(0xfff4d0, rnd.Uniform(0.2, 0.7)));
        cairo_fill(cr);
    }
    Glow(cr, 790, 470, 330, Rgb(0xffd9a0, 0.55), 1.0);
    Glow(cr, 790, 470, 70, Rgb(0xfff0c8, 1.0), 0.8);
    // Long thin clouds lit from below.
    for (int k = 0; k < 5; ++k) {
        const double y = 230 + k * 38, x = rnd.Uniform(420, 900), w = rnd.Uniform(160, 300);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Rgb(0xffc89a, 0.35));
        cairo_fill(cr);
    }
    // The town on its hill, hazy with distance, the clock tower in its middle.
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 200, 380, 420, 372, 640, 420);
    cairo_line_to(cr, 640, 470);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x6a4f6e));
    cairo_fill(cr);
    for (double x = 30; x < 600; x += rnd.Uniform(40, 60)) {
        const double hill = 470 - 90 * std::sin(M_PI * std::min(1.0, x / 640.0));
        DawnHouse(cr, rnd, x, hill + 18, rnd.Uniform(34, 50), rnd.Uniform(26, 56), Rgb(0x5a4262));
    }
    cairo_rectangle(cr, 300, 300, 30, 90);
    cairo_move_to(cr, 294, 302);
    cairo_line_to(cr, 315, 262);
    cairo_line_to(cr, 336, 302);
    SetColour(cr, Rgb(0x4e3858));
    cairo_fill(cr);
    cairo_arc(cr, 315, 322, 8, 0, 2 * M_PI);
    SetColour(cr, Rgb(0xf0d8a8));
    cairo_fill(cr);
    // The quay's warehouses nearer, darker.
    double x = -10;
    while (x < 560) {
        const double w = rnd.Uniform(60, 96);
        DawnHouse(cr, rnd, x, 486, w, rnd.Uniform(50, 90), Rgb(0x3a2a44));
        x += w + rnd.Uniform(2, 10);
    }
    // The sea, its sun path and the quay's edge.
    DrawWater(cr, rnd, 470, 1024, 298, {790});
    cairo_arc(cr, 790, 470, 30, M_PI, 2 * M_PI);
    SetColour(cr, Rgb(0xfff2d0));
    cairo_fill(cr);
    VerticalGradient(cr, 0, 468, 600, 4, Rgb(0x4a3a4a), Rgb(0x3a2c3a));
    cairo_move_to(cr, 0, 470);
    cairo_line_to(cr, 604, 470);
    cairo_line_to(cr, 560, 540);
    cairo_line_to(cr, 0, 540);
    cairo_close_path(cr);
    cairo_clip(cr);
    VerticalGradient(cr, 0, 470, 604, 70, Rgb(0x3a2c3a), Rgb(0x1f1724));
    cairo_reset_clip(cr);
    // The long pier running out to the harbour lantern.
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 470, 560);
    cairo_line_to(cr, 480, 578);
    cairo_line_to(cr, 0, 660);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x24192a));
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        const double x = 20 + k * 58, top = 600 - 40 * (x / 470.0) + 6;
        cairo_rectangle(cr, x, top, 6, 80 - k * 4);
        cairo_fill(cr);
    }
    // The lantern on its post, lit again.
    const double lx = 440, ly = 470;
    cairo_rectangle(cr, lx - 4, ly, 8, 96);
    SetColour(cr, Rgb(0x1a1220));
    cairo_fill(cr);
    HarbourLantern(cr, lx, ly, 1.0, Rgb(0x1a1220), 120);
    // A boat going out with the morning, and two gulls.
    cairo_move_to(cr, 640, 560);
    cairo_line_to(cr, 720, 560);
    cairo_line_to(cr, 708, 574);
    cairo_line_to(cr, 650, 574);
    cairo_close_path(cr);
    cairo_move_to(cr, 680, 556);
    cairo_line_to(cr, 680, 492);
    cairo_line_to(cr, 712, 552);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x2a1e30));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        const double gx = 600 + k * 70, gy = 180 + k * 30, span = 18 - k * 4;
        cairo_move_to(cr, gx - span, gy - 4);
        cairo_curve_to(cr, gx - span / 2, gy - 10, gx - 3, gy - 6, gx, gy);
        cairo_curve_to(cr, gx + 3, gy - 6, gx + span / 2, gy - 10, gx + span, gy - 4);
    }
    cairo_stroke(cr);
    Grain(c, 153, 3);
    return c.Picture();
}

} // namespace

void DrawSplashAndFinal(TGenerator& gen) {
    for (const std::string& name : gen.mSplashPictures)
        WriteIfChanged(gen.mGameDir + "/" + name + ".png", EncodeTexture(".png", SplashPicture(name)));
    const TPicture final = FinalScreen();
    gen.mTextures.WholeRegion(gen.mTheEnd, zel::regions::the_end::kFinalPicture, 0, final);
}

} // namespace contentgen
