// Splash pictures and the final screen.
#include <cmath>

#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

TPicture SplashPicture(const std::string& name) {
    TCanvas c(640, 360);
    cairo_t* cr = c.Cr();
    const bool engine = name.find("tessel") != std::string::npos;
    Glow(cr, 320, 160, 200, Rgb(engine ? 0x5fa8c8 : palette::kLamp, 0.25), 1.0);
    if (engine) {
        for (int i = 0; i < 9; ++i) { // a small mosaic of tiles
            RoundedRect(cr, 260 + (i % 3) * 42, 60 + (i / 3) * 42, 38, 38, 6);
            SetColour(cr, Rgb(i % 2 ? 0x2f7f86 : 0x24365e));
            cairo_fill(cr);
        }
        DrawText(cr, fonts::kBiolinumBold, 44, "Tessel engine", 320, 270, Rgb(palette::kIvory), true);
    } else {
        DrawEmoji(cr, 0x1F3EE, 270, 40, 100);
        DrawText(cr, fonts::kLibertineDisplay, 52, "Brindle games", 320, 220, Rgb(palette::kLampHot), true);
        DrawText(cr, fonts::kGaramondItalic, 24, "presents", 320, 270, Rgb(palette::kIvory), true);
    }
    return c.Picture();
}

TPicture FinalScreen() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    // Dawn over the harbour: the mystery is over.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 500);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.20, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.75, 0.48, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.78, 0.52);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Glow(cr, 700, 500, 160, Rgb(0xffe3a3, 0.8), 1.0);
    TRandom rnd(151);
    // A few windows are still lit at dawn.
    DrawRooftops(cr, rnd, 0, 1024, 470, 60, 150, Rgb(0x2a2238), Rgb(palette::kLamp, 0.75), 0.12);
    // The back row's street level runs on behind the lower houses of the front row.
    cairo_rectangle(cr, 0, 466, 1024, 56);
    SetColour(cr, Rgb(0x2a2238));
    cairo_fill(cr);
    DrawRooftops(cr, rnd, 0, 1024, 520, 40, 100, Rgb(0x1c1628), Rgb(palette::kLamp, 0.0), 0);
    DrawWater(cr, rnd, 520, 1024, 248, {700});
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
