// The trophies' medals: a gilt rim round a night-blue disc with the trophy's emblem drawn in lamp light
// and ivory, all from paths so that they share one hand. The game greys a medal not yet earned itself.
#include <cmath>
#include <functional>

#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

// The emblems below use fixed coordinates centred on 48, so they sit in the middle of the disc
// only while kCentre is 48. The gilt band between kRimRadius and kDiscRadius is 7 pixels wide.
constexpr int kSize = zel::regions::trophies::kMedalSize;
constexpr double kCentre = kSize / 2.0;
constexpr double kRimRadius = 44.0;
constexpr double kDiscRadius = 37.0;

void Ivory(cairo_t* cr, double alpha = 1.0) {
    SetColour(cr, Rgb(palette::kIvory, alpha));
}
void Lamp(cairo_t* cr, double alpha = 1.0) {
    SetColour(cr, Rgb(palette::kLamp, alpha));
}
// Ink always uses alpha 0.9, unlike Ivory and Lamp, whose alpha the caller picks.
void Ink(cairo_t* cr) {
    SetColour(cr, Rgb(palette::kInk, 0.9));
}

// Starting a new sub-path keeps cairo from joining the arc to the current point with a line. That
// lets several circles gather in one path and be filled at once, as the medal's notches are.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// cairo_stroke clears the path, so any caller that also fills the same shape must use
// cairo_fill_preserve before this.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Ten vertices 36 degrees apart, starting at the top (-pi/2) on the outer radius and alternating
// with the inner one. Only vertex 0 uses move_to. The star adds no colour and no fill, so callers
// can gather several stars into one path.
void Star(cairo_t* cr, double x, double y, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        (i ? cairo_line_to : cairo_move_to)(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// ---- the emblems, drawn round the disc's centre ----

void CaseFile(cairo_t* cr) {
    RoundedRect(cr, 26, 34, 44, 32, 3);
    Lamp(cr);
    cairo_fill(cr);
    RoundedRect(cr, 26, 30, 18, 8, 2);
    cairo_fill(cr);
    cairo_move_to(cr, 37, 50);
    cairo_line_to(cr, 45, 58);
    cairo_line_to(cr, 60, 42);
    Ink(cr);
    Stroke(cr, 4.5);
}

// The lens fill is preserved so that the same circle gets the lamp-coloured rim. The round line
// cap set here is undone by Medal's cairo_restore.
void Magnifier(cairo_t* cr) {
    Circle(cr, 43, 42, 14);
    SetColour(cr, Rgb(palette::kTeal, 0.8));
    cairo_fill_preserve(cr);
    Lamp(cr);
    Stroke(cr, 5);
    cairo_move_to(cr, 53, 52);
    cairo_line_to(cr, 68, 67);
    Ivory(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, 7);
}

// The glass is translucent ivory with an opaque outline. The sand triangles and both end caps
// share the lamp colour set once before the fill.
void Hourglass(cairo_t* cr) {
    cairo_move_to(cr, 34, 26);
    cairo_line_to(cr, 62, 26);
    cairo_line_to(cr, 50, 48);
    cairo_line_to(cr, 62, 70);
    cairo_line_to(cr, 34, 70);
    cairo_line_to(cr, 46, 48);
    cairo_close_path(cr);
    Ivory(cr, 0.35);
    cairo_fill_preserve(cr);
    Ivory(cr);
    Stroke(cr, 2.5);
    cairo_move_to(cr, 40, 31);
    cairo_line_to(cr, 56, 31);
    cairo_line_to(cr, 48, 45);
    cairo_close_path(cr);
    cairo_move_to(cr, 48, 60);
    cairo_line_to(cr, 57, 68);
    cairo_line_to(cr, 39, 68);
    cairo_close_path(cr);
    Lamp(cr);
    cairo_fill(cr);
    for (double y : {24.0, 72.0}) {
        RoundedRect(cr, 30, y - 3, 36, 6, 2);
        cairo_fill(cr);
    }
}

// Two mirrored curves run from the flame's tip at (48, 18) down to (48, 38).
void Candle(cairo_t* cr) {
    Glow(cr, 48, 30, 18, Rgb(palette::kLampHot, 0.7));
    cairo_move_to(cr, 48, 18);
    cairo_curve_to(cr, 56, 30, 52, 38, 48, 38);
    cairo_curve_to(cr, 44, 38, 40, 30, 48, 18);
    Lamp(cr);
    cairo_fill(cr);
    RoundedRect(cr, 40, 40, 16, 28, 2);
    Ivory(cr);
    cairo_fill(cr);
    RoundedRect(cr, 30, 66, 36, 6, 3);
    Lamp(cr);
    cairo_fill(cr);
}

// The first arc runs from 0.8pi to 2.2pi around (48, 30), starting at (42.3, 34.1), so the knob
// bulges up through y 23. The second arc is given an end below its start, so cairo adds 2pi and
// sweeps 1.3pi to 2.7pi around (70, 52). That runs from (65.9, 46.3) out through x 77, bulging
// right.
void PuzzlePiece(cairo_t* cr) {
    cairo_move_to(cr, 30, 34);
    cairo_line_to(cr, 42, 34);
    cairo_arc(cr, 48, 30, 7, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, 66, 34);
    cairo_line_to(cr, 66, 46);
    cairo_arc(cr, 70, 52, 7, M_PI * 1.3, M_PI * 0.7);
    cairo_line_to(cr, 66, 68);
    cairo_line_to(cr, 30, 68);
    cairo_close_path(cr);
    Lamp(cr);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(palette::kBrassDark));
    Stroke(cr, 2);
}

// The path is built under the 1.45 vertical scale, but the stroke happens after cairo_restore, so
// the line width is not stretched. The 1.0 is passed explicitly because default arguments do not
// carry through the chosen function.
void LinkedRings(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32 + i * 16, 48);
        cairo_scale(cr, 1.0, 1.45);
        Circle(cr, 0, 0, 9);
        cairo_restore(cr);
        (i == 1 ? Lamp : Ivory)(cr, 1.0);
        Stroke(cr, 4);
    }
}

// Six small stars sit 60 degrees apart on a radius-20 circle, starting at the top. They are
// gathered into one path and filled once before the larger centre star.
void SixStars(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 3;
        Star(cr, 48 + 20 * std::cos(a), 48 + 20 * std::sin(a), 8, 3.4);
    }
    Lamp(cr);
    cairo_fill(cr);
    Star(cr, 48, 48, 10, 4.2);
    Ivory(cr);
    cairo_fill(cr);
}

void LitHouses(cairo_t* cr) {
    const double left[3] = {24, 42, 58};
    const double top[3] = {40, 30, 44};
    for (int h = 0; h < 3; ++h) {
        cairo_move_to(cr, left[h], 72);
        cairo_line_to(cr, left[h], top[h]);
        cairo_line_to(cr, left[h] + 8, top[h] - 8);
        cairo_line_to(cr, left[h] + 16, top[h]);
        cairo_line_to(cr, left[h] + 16, 72);
        cairo_close_path(cr);
        SetColour(cr, Rgb(palette::kDusk));
        cairo_fill_preserve(cr);
        Ivory(cr, 0.6);
        Stroke(cr, 1.2);
        // The windows are rows 9 pixels apart from top + 4 while y < 66. The middle house (top 30)
        // gets rows at 34, 43, 52 and 61, the left house (top 40) three rows, and the right house
        // (top 44) only 48 and 57.
        for (double y = top[h] + 4; y < 66; y += 9)
            for (double x : {left[h] + 3, left[h] + 10}) {
                cairo_rectangle(cr, x, y, 4, 5);
                Lamp(cr);
                cairo_fill(cr);
            }
    }
}

void Envelope(cairo_t* cr) {
    cairo_save(cr);
    // Translating to (24, 32) puts the 48-wide envelope across x 24..72, centred on 48 under the
    // wax seal.
    cairo_translate(cr, 24, 32);
    DrawEnvelope(cr, 48, 32, 3, Rgb(palette::kIvory));
    cairo_restore(cr);
    Circle(cr, 48, 52, 6);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
}

void Newspaper(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -0.12);
    RoundedRect(cr, -22, -26, 44, 52, 2);
    Ivory(cr);
    cairo_fill(cr);
    Ink(cr);
    cairo_rectangle(cr, -17, -21, 34, 6);
    cairo_fill(cr);
    // All twelve column lines go into one path and are filled together at the fainter ink.
    for (int row = 0; row < 6; ++row) {
        cairo_rectangle(cr, -17, -10 + row * 5.5, 15, 2);
        cairo_rectangle(cr, 2, -10 + row * 5.5, 15, 2);
    }
    SetColour(cr, Rgb(palette::kInk, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Lantern(cairo_t* cr) {
    Glow(cr, 48, 50, 24, Rgb(palette::kLampHot, 0.65));
    Circle(cr, 48, 22, 5);
    SetColour(cr, Rgb(palette::kBrass));
    Stroke(cr, 2.5);
    cairo_move_to(cr, 36, 34);
    cairo_line_to(cr, 60, 34);
    cairo_line_to(cr, 54, 27);
    cairo_line_to(cr, 42, 27);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 38, 34, 20, 30, 3);
    Lamp(cr, 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(palette::kBrass));
    Stroke(cr, 2.5);
    cairo_move_to(cr, 48, 34);
    cairo_line_to(cr, 48, 64);
    Stroke(cr, 1.5);
    RoundedRect(cr, 34, 64, 28, 6, 2);
    cairo_fill(cr);
}

void Parcel(cairo_t* cr) {
    // The lid lifted off, the box open.
    cairo_rectangle(cr, 28, 46, 40, 24);
    SetColour(cr, Rgb(0x9a6a3a));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 48, 34);
    cairo_rotate(cr, -0.35);
    cairo_rectangle(cr, -23, -6, 46, 10);
    SetColour(cr, Rgb(0xb7834b));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 45, 46, 6, 24);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
    // The glow is drawn last so that it lies over the open box's mouth.
    Glow(cr, 48, 46, 16, Rgb(palette::kLampHot, 0.8));
}

void OpenBook(cairo_t* cr) {
    // side takes -1 and then +1, mirroring each page about the spine at x 48.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 48, 36);
        cairo_curve_to(cr, 48 + side * 8, 30, 48 + side * 18, 30, 48 + side * 24, 33);
        cairo_line_to(cr, 48 + side * 24, 66);
        cairo_curve_to(cr, 48 + side * 18, 63, 48 + side * 8, 63, 48, 69);
        cairo_close_path(cr);
        Ivory(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 48, 36);
    cairo_line_to(cr, 48, 69);
    SetColour(cr, Rgb(palette::kBrassDark));
    Stroke(cr, 1.5);
    // A lantern on one page, a parcel on the other: both ends of the tale.
    Circle(cr, 37, 50, 5);
    Lamp(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 54, 45, 10, 10);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
}

void PocketWatch(cairo_t* cr) {
    Circle(cr, 48, 19, 4);
    SetColour(cr, Rgb(palette::kBrass));
    Stroke(cr, 2.5);
    Circle(cr, 48, 51, 22);
    SetGilt(cr, 26, 29, 70, 73);
    cairo_fill(cr);
    Circle(cr, 48, 51, 18);
    Ivory(cr);
    cairo_fill(cr);
    SetColour(cr, Rgb(palette::kInk));
    // Ticks lie between radius 14 and 16.5, every pi/6, around the face centre (48, 51).
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 48 + 14 * std::cos(a), 51 + 14 * std::sin(a));
        cairo_line_to(cr, 48 + 16.5 * std::cos(a), 51 + 16.5 * std::sin(a));
    }
    Stroke(cr, 1.5);
    cairo_move_to(cr, 48, 51);
    cairo_line_to(cr, 48, 38);
    cairo_move_to(cr, 48, 51);
    cairo_line_to(cr, 57, 55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, 2.5);
}

// In the order of the trophies.
const std::function<void(cairo_t*)> kEmblems[zel::regions::trophies::kRegionCount] = {
    CaseFile,  Magnifier, Hourglass, Candle,  PuzzlePiece, LinkedRings, SixStars,
    LitHouses, Envelope,  Newspaper, Lantern, Parcel,      OpenBook,    PocketWatch,
};

// index selects from kEmblems, so it must lie in 0..kRegionCount-1. Layers go shadow, gilt rim,
// notches, night-blue disc, then the emblem.
TPicture Medal(int index) {
    TCanvas c(kSize, kSize);
    cairo_t* cr = c.Cr();
    Glow(cr, kCentre, kCentre + 3, kRimRadius + 4, Rgb(0x000000, 0.45));
    Circle(cr, kCentre, kCentre, kRimRadius);
    SetGilt(cr, 8, 8, kSize - 8, kSize - 8);
    cairo_fill(cr);
    // Notches round the rim, as on a struck medal.
    for (int i = 0; i < 36; ++i) {
        // A notch every 10 degrees, on a circle of radius kRimRadius - 2.5 = 41.5. All 36 notches
        // are filled in one call.
        const double a = i * M_PI / 18;
        Circle(cr, kCentre + (kRimRadius - 2.5) * std::cos(a), kCentre + (kRimRadius - 2.5) * std::sin(a),
               1.1);
    }
    SetColour(cr, Rgb(palette::kBrassDark, 0.7));
    cairo_fill(cr);
    Circle(cr, kCentre, kCentre, kDiscRadius);
    // The gradient's inner circle is offset up and to the left, so the disc looks lit from that
    // side.
    cairo_pattern_t* disc =
        cairo_pattern_create_radial(kCentre - 10, kCentre - 12, 4, kCentre, kCentre, kDiscRadius);
    cairo_pattern_add_color_stop_rgb(disc, 0, 0.17, 0.25, 0.45);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0.03, 0.06, 0.14);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    // The clip to kDiscRadius - 1 keeps any emblem stroke off the rim. The save/restore pair also
    // drops the clip, line width and line cap the emblem sets.
    cairo_save(cr);
    Circle(cr, kCentre, kCentre, kDiscRadius - 1);
    cairo_clip(cr);
    kEmblems[index](cr);
    cairo_restore(cr);
    return c.Picture();
}

} // namespace

void DrawTrophies(TGenerator& gen) {
    // The atlas for the trophies' first texture is set up before any medal region is added. Each
    // region index then gets the medal built from the emblem at that same index.
    gen.mTextures.Atlas(gen.mTrophies.mTextures[0], 512);
    for (int i = 0; i < zel::regions::trophies::kRegionCount; ++i)
        gen.mTextures.Region(gen.mTrophies, i, 0, Medal(i));
}

} // namespace contentgen
