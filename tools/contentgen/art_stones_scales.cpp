// Pictures of the stones and scales packages: the grotto floor round its light well with rune stones,
// crystals and sparks ("MinigameStones"), and the assayer's balance with its brass gantry, the bell
// weights and the board that tells their masses ("PlummetsImages").
#include <cmath>

#include "game/packages/regions/minigames.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace minigame_stones = zel::regions::minigame_stones;
namespace plummets_images = zel::regions::plummets_images;

// ---- stones ----

// The light well and the floor the stones may be laid on (the game's drop rules).
constexpr double kWellX = 509, kWellY = 666;

void FloorShape(cairo_t* cr) {
    // The band between x 224 and 798 from y 203 down to 668, closed below by the part of the great
    // circle round (509, 16) that lies under y 668.
    const double r = 705, cy = 16;
    const double a = std::asin((668 - cy) / r);
    cairo_new_path(cr);
    cairo_move_to(cr, 224, 203);
    cairo_line_to(cr, 798, 203);
    cairo_line_to(cr, 798, 668);
    cairo_arc(cr, kWellX, cy, r, a, M_PI - a);
    cairo_line_to(cr, 224, 668);
    cairo_close_path(cr);
}

TPicture GrottoFloor() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    // Rough cave rock all round.
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x17141a), Rgb(0x0b0a0e));
    TRandom rnd(311);
    for (int i = 0; i < 420; ++i) {
        const double x = rnd.Uniform(0, 1024), y = rnd.Uniform(0, 768), r = rnd.Uniform(8, 46);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        const double v = rnd.Uniform(0.05, 0.13);
        cairo_set_source_rgba(cr, v, v * 0.95, v * 1.1, rnd.Uniform(0.3, 0.7));
        cairo_fill(cr);
    }
    // Stalactites of uneven length hang from the grotto's roof, lit a little from below.
    for (double x = -10; x < 1040;) {
        const double w = rnd.Uniform(26, 70), h = rnd.Uniform(30, 170), tip = x + w * rnd.Uniform(0.35, 0.65);
        cairo_move_to(cr, x, -2);
        cairo_curve_to(cr, x + w * 0.1, h * 0.4, tip - 4, h * 0.8, tip, h);
        cairo_curve_to(cr, tip + 4, h * 0.8, x + w * 0.9, h * 0.4, x + w, -2);
        cairo_close_path(cr);
        cairo_pattern_t* rock = cairo_pattern_create_linear(0, 0, 0, h);
        const double v = rnd.Uniform(0.08, 0.14);
        cairo_pattern_add_color_stop_rgba(rock, 0, v * 0.5, v * 0.5, v * 0.6, 1);
        cairo_pattern_add_color_stop_rgba(rock, 1, v * 1.6, v * 1.6, v * 1.9, 1);
        cairo_set_source(cr, rock);
        cairo_fill(cr);
        cairo_pattern_destroy(rock);
        x += w * rnd.Uniform(0.6, 1.1);
    }
    // The paved floor: flagstones inside the floor's outline.
    cairo_save(cr);
    FloorShape(cr);
    cairo_clip(cr);
    VerticalGradient(cr, 200, 190, 620, 540, Rgb(0x3a3644), Rgb(0x2a2632));
    for (int row = 0; row * 46 < 560; ++row) {
        const double y = 200 + row * 46;
        for (double x = 214 - (row % 2) * 38; x < 820; x += 76) {
            const double w = 72 + rnd.Uniform(-4, 2), h = 42 + rnd.Uniform(-2, 1);
            RoundedRect(cr, x + 2, y + 2, w, h, 7);
            const double v = rnd.Uniform(0.2, 0.3);
            cairo_set_source_rgba(cr, v * 1.02, v, v * 1.12, 1);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_set_source_rgba(cr, 0.05, 0.04, 0.06, 0.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    FloorShape(cr);
    cairo_set_line_width(cr, 6);
    SetColour(cr, Rgb(0x0c0a10));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark, 0.8));
    cairo_stroke(cr);
    // The well: a dark shaft ringed with brass, the stones' keep-out ring engraved round it.
    Glow(cr, kWellX, kWellY, 150, Rgb(0x000000, 0.7), 0.5);
    cairo_arc(cr, kWellX, kWellY, 109, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, Rgb(palette::kBrass, 0.5));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, kWellX, kWellY, 74, 0, 2 * M_PI);
    cairo_pattern_t* shaft = cairo_pattern_create_radial(kWellX, kWellY, 10, kWellX, kWellY, 74);
    cairo_pattern_add_color_stop_rgb(shaft, 0, 0.55, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(shaft, 0.45, 0.12, 0.22, 0.4);
    cairo_pattern_add_color_stop_rgb(shaft, 1, 0.02, 0.03, 0.06);
    cairo_set_source(cr, shaft);
    cairo_fill(cr);
    cairo_pattern_destroy(shaft);
    cairo_arc(cr, kWellX, kWellY, 77, 0, 2 * M_PI);
    cairo_set_line_width(cr, 6);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    cairo_arc(cr, kWellX, kWellY, 77, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    // Spiders keep to the dark corners.
    DrawEmoji(cr, 0x1F578, 18, 180, 120);
    DrawEmoji(cr, 0x1F578, 872, 470, 110);
    DrawEmoji(cr, 0x1F577, 90, 420, 38);
    DrawEmoji(cr, 0x1F577, 900, 640, 34);
    Grain(c, 313, 6);
    return c.Picture();
}

// A smooth river stone with a rune cut into it; the fixed ones are granite blocks banded in brass.
TPicture RuneStone(int variant, bool fixed) {
    const int size = 54;
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    static const uint32_t kColours[] = {0x8a7f72, 0x6f8088, 0x8c7a8f, 0x7d8a6a, 0x9a8460, 0x6f7690};
    const TColour base = Rgb(fixed ? 0x5c5a60 : kColours[variant % 6]);
    if (fixed)
        RoundedRect(cr, 4, 4, size - 8, size - 8, 9);
    else
        cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(size * 0.38, size * 0.32, 2, size / 2.0, size / 2.0, size * 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, base.r * 1.45, base.g * 1.45, base.b * 1.45);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r * 0.45, base.g * 0.45, base.b * 0.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
    const double m = size / 2.0;
    if (fixed) {
        cairo_set_line_width(cr, 4);
        SetColour(cr, Rgb(palette::kBrass));
        cairo_move_to(cr, 4, m);
        cairo_line_to(cr, size - 4, m);
        cairo_stroke(cr);
        cairo_arc(cr, m, m, 6, 0, 2 * M_PI);
        SetColour(cr, Rgb(palette::kBrassDark));
        cairo_fill(cr);
        return c.Picture();
    }
    // The rune: a few strokes in glowing ink, different for each stone.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0.7, 0.93, 1.0, 0.9);
    switch (variant % 6) {
    case 0: // arrow
        cairo_move_to(cr, m, m + 12), cairo_line_to(cr, m, m - 12);
        cairo_move_to(cr, m - 8, m - 4), cairo_line_to(cr, m, m - 12), cairo_line_to(cr, m + 8, m - 4);
        break;
    case 1: // diamond
        cairo_move_to(cr, m, m - 12), cairo_line_to(cr, m + 9, m), cairo_line_to(cr, m, m + 12);
        cairo_line_to(cr, m - 9, m), cairo_close_path(cr);
        break;
    case 2: // fork
        cairo_move_to(cr, m, m + 12), cairo_line_to(cr, m, m);
        cairo_line_to(cr, m - 9, m - 11), cairo_move_to(cr, m, m), cairo_line_to(cr, m + 9, m - 11);
        break;
    case 3: // gate
        cairo_move_to(cr, m - 8, m + 12), cairo_line_to(cr, m - 8, m - 12);
        cairo_move_to(cr, m + 8, m + 12), cairo_line_to(cr, m + 8, m - 12);
        cairo_move_to(cr, m - 8, m - 4), cairo_line_to(cr, m + 8, m + 4);
        break;
    case 4: // eye
        cairo_arc(cr, m, m, 10, 0, 2 * M_PI), cairo_new_sub_path(cr), cairo_arc(cr, m, m, 2.5, 0, 2 * M_PI);
        break;
    default: // hook
        cairo_move_to(cr, m - 6, m - 12), cairo_line_to(cr, m - 6, m + 10), cairo_line_to(cr, m + 8, m + 2);
        break;
    }
    cairo_stroke(cr);
    return c.Picture();
}

TPicture Crystal(bool lit) {
    TCanvas c(32, 32);
    cairo_t* cr = c.Cr();
    if (lit)
        Glow(cr, 16, 16, 16, Rgb(0x9fe8ff, 0.9), 0.7);
    else
        Glow(cr, 16, 17, 13, Rgb(0x000000, 0.5), 0.8);
    const double pts[][2] = {{16, 2}, {25, 10}, {22, 29}, {10, 29}, {7, 10}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 5; ++i)
        cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(6, 2, 26, 30);
    if (lit) {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 1.0, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.85, 1.0);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.55, 0.75);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.2, 0.38);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.9 : 0.4);
    cairo_stroke(cr);
    // Facets.
    cairo_move_to(cr, 16, 2), cairo_line_to(cr, 16, 29);
    cairo_move_to(cr, 7, 10), cairo_line_to(cr, 16, 14), cairo_line_to(cr, 25, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.7 : 0.25);
    cairo_stroke(cr);
    return c.Picture();
}

// A halo round a stone under the pointer: a bright ring, clear in the middle.
TPicture StoneHalo() {
    const int size = 84;
    TCanvas c(size, size);
    cairo_pattern_t* p = cairo_pattern_create_radial(size / 2.0, size / 2.0, 18, size / 2.0, size / 2.0, 41);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0.75, 0.95, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.85, 1, 0);
    cairo_set_source(c.Cr(), p);
    cairo_paint(c.Cr());
    cairo_pattern_destroy(p);
    return c.Picture();
}

// The crossing marker: a ring with a cross, drawn white (tinted red by the game when it matters).
TPicture CrossingMarker() {
    TCanvas c(28, 28);
    cairo_t* cr = c.Cr();
    Glow(cr, 14, 14, 14, Rgb(0xffffff, 0.35), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_arc(cr, 14, 14, 9, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 9, 9), cairo_line_to(cr, 19, 19);
    cairo_move_to(cr, 19, 9), cairo_line_to(cr, 9, 19);
    cairo_stroke(cr);
    return c.Picture();
}

void DrawStones(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& S = gen.mStones;
    t.WholeRegion(S, minigame_stones::kFloor, 2, GrottoFloor());
    {
        // The light of the well: a cool wide glow (drawn twice its size) and a warm close one.
        TCanvas wide(512, 384), close(1024, 768);
        Glow(wide.Cr(), kWellX / 2, kWellY / 2, 300, Rgb(0x6fa8ff, 0.3), 1.2);
        Glow(close.Cr(), kWellX, kWellY, 260, Rgb(0xbfe6ff, 0.28), 1.0);
        Glow(close.Cr(), kWellX, kWellY, 90, Rgb(0xffffff, 0.35), 1.0);
        t.Region(S, minigame_stones::kLight2, 1, close.Picture(), true);
        t.Region(S, minigame_stones::kLight1, 1, wide.Picture());
    }
    t.Region(S, minigame_stones::kFixedStone, 0, RuneStone(0, true));
    for (int i = 0; i < minigame_stones::kMovableStoneCount; ++i)
        t.Region(S, minigame_stones::kMovableStone0 + i, 0, RuneStone(i, false));
    t.Region(S, minigame_stones::kCrystal, 0, Crystal(false));
    t.Region(S, minigame_stones::kCrystalLit, 0, Crystal(true));
    t.Region(S, minigame_stones::kStoneGlow, 0, StoneHalo());
    {
        // The link: a thread of light, brightest along its middle.
        TCanvas line(32, 3);
        cairo_t* cr = line.Cr();
        cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, 0.55);
        cairo_rectangle(cr, 0, 0, 32, 3);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_rectangle(cr, 0, 1, 32, 1);
        cairo_fill(cr);
        t.Region(S, minigame_stones::kLinkLine, 0, line.Picture());
    }
    t.Region(S, minigame_stones::kCrossingMarker, 0, CrossingMarker());
    t.Region(S, minigame_stones::kSpark, 0, Sparkle(16, Rgb(0xfff2c8)));
}

// ---- scales ----

// Bell weights: the picture sizes the levels are designed for (image index 0..7).
constexpr int kPlummetSize[plummets_images::kPlummetCount][2] = {{34, 30}, {40, 36}, {46, 42}, {52, 48},
                                                                 {58, 52}, {64, 56}, {70, 60}, {76, 64}};

void BellShape(cairo_t* cr, double w, double h, double inset) {
    // A squat bell: narrow neck under the ring, wide foot.
    const double top = h * 0.28;
    cairo_move_to(cr, w * 0.32 + inset, top);
    cairo_line_to(cr, w * 0.68 - inset, top);
    cairo_curve_to(cr, w * 0.8, top + h * 0.1, w - 2 - inset, h * 0.6, w - 1 - inset, h - 3);
    cairo_line_to(cr, 1 + inset, h - 3);
    cairo_curve_to(cr, 2 + inset, h * 0.6, w * 0.2, top + h * 0.1, w * 0.32 + inset, top);
    cairo_close_path(cr);
}

TPicture Plummet(int index) {
    const int w = kPlummetSize[index][0], h = kPlummetSize[index][1];
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    // Lighter weights are brass, heavier ones iron.
    const bool iron = index >= 4;
    BellShape(cr, w, h, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    if (iron) {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.23, 0.27);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 0.62, 0.64, 0.7);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.14, 0.15, 0.18);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.3, 0.1);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 0.98, 0.84, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.22, 0.07);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);
    // The foot's rim and the lifting ring.
    cairo_rectangle(cr, 1, h - 6, w - 2, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    const double ring = std::max(4.0, h * 0.13);
    cairo_arc(cr, w / 2.0, ring + 1.5, ring, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, Rgb(iron ? 0x9aa0aa : palette::kBrass));
    cairo_stroke(cr);
    // Grooves round the body, one more on each larger weight of a metal.
    for (int g = 0; g <= index % 4; ++g) {
        const double y = h * 0.5 + g * 4.0;
        cairo_move_to(cr, w * 0.22, y);
        cairo_line_to(cr, w * 0.78, y);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_stroke(cr);
    return c.Picture();
}

// The highlight of a plummet: a golden ring of light, clear in the middle so the weight shows through
// (the game stretches it 30 pixels beyond the weight on each side).
TPicture PlummetHalo(int index) {
    const int w = kPlummetSize[index][0], h = kPlummetSize[index][1];
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.3, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.5, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    return c.Picture();
}

// A piece of polished brass: shaded across its thickness (vertical = shaded left to right).
TPicture BrassPiece(int w, int h, bool vertical) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* p =
        vertical ? cairo_pattern_create_linear(0, 0, w, 0) : cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.48, 0.35, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.98, 0.86, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.25, 0.1);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

TPicture Hook() {
    TCanvas c(22, 16);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 0, 20, 10, 4);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(0x3a2a12));
    cairo_stroke(cr);
    cairo_arc(cr, 11, 11, 3.5, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_fill(cr);
    return c.Picture();
}

// The beam of the balance, symmetric so that it reads the same turned half round.
TPicture Beam() {
    const int w = 208, h = 18;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 6, h / 2.0 - 3);
    cairo_line_to(cr, w / 2.0 - 18, 1);
    cairo_line_to(cr, w / 2.0 + 18, 1);
    cairo_line_to(cr, w - 6, h / 2.0 - 3);
    cairo_line_to(cr, w - 6, h / 2.0 + 3);
    cairo_line_to(cr, w / 2.0 + 18, h - 1);
    cairo_line_to(cr, w / 2.0 - 18, h - 1);
    cairo_line_to(cr, 6, h / 2.0 + 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.33, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.86, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.33, 0.14);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(0x3a2a12));
    cairo_stroke(cr);
    for (double x : {6.0, w - 6.0}) {
        cairo_arc(cr, x, h / 2.0, 5, 0, 2 * M_PI);
        SetColour(cr, Rgb(palette::kBrass));
        cairo_fill(cr);
    }
    return c.Picture();
}

// A pan hanging from its three chains; the hanger point is the middle of the top edge.
TPicture Pan() {
    const int w = 64, h = 70;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(palette::kBrassDark));
    for (double x : {6.0, w / 2.0, w - 6.0}) {
        cairo_move_to(cr, w / 2.0, 2);
        cairo_line_to(cr, x, h - 18);
    }
    cairo_stroke(cr);
    cairo_arc(cr, w / 2.0, 3, 3, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h - 14);
    cairo_scale(cr, w / 2.0 - 1, 11);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.33, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 0.98, 0.86, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.28, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

TPicture PivotCap() {
    TCanvas c(30, 30);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 15, 15, 12, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(11, 10, 1, 15, 15, 13);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.32, 0.12);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(0x3a2a12));
    cairo_stroke(cr);
    return c.Picture();
}

// The assayer's room: a panelled wall, the long counter with the six peg sockets at y 450, the
// balance's column under its pivot and the counter front on which the mass board hangs.
TPicture AssayRoom() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 460, Rgb(0x2b2030), Rgb(0x1a1420));
    TRandom rnd(421);
    for (double x = 0; x < 1024; x += 128) {
        RoundedRect(cr, x + 10, 30, 108, 380, 6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 0.8, 0.6, 0.35, 0.12);
        cairo_stroke(cr);
    }
    Glow(cr, 512, 160, 520, Rgb(palette::kLamp, 0.16), 1.0);
    // The counter: top edge at the pegs' base, its front below.
    VerticalGradient(cr, 0, 450, 1024, 22, Rgb(0x8a5a30), Rgb(0x4a2c14));
    VerticalGradient(cr, 0, 472, 1024, 296, Rgb(0x3c2412), Rgb(0x1c100a));
    for (int i = 0; i < 90; ++i) {
        cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, rnd.Uniform(0.05, 0.2));
        cairo_rectangle(cr, 0, rnd.Uniform(474, 768), 1024, rnd.Uniform(0.6, 2.2));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 471, 1024, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    // Peg sockets under each column (x .. x + 80).
    for (double x : {60.0, 180.0, 300.0, 640.0, 760.0, 880.0}) {
        cairo_save(cr);
        cairo_translate(cr, x + 40, 452);
        cairo_scale(cr, 44, 9);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Rgb(palette::kBrassDark));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, Rgb(palette::kBrass));
        cairo_stroke(cr);
    }
    // The balance's column from the counter up to the pivot, on a stepped foot.
    cairo_pattern_t* col = cairo_pattern_create_linear(500, 0, 524, 0);
    cairo_pattern_add_color_stop_rgb(col, 0, 0.45, 0.33, 0.14);
    cairo_pattern_add_color_stop_rgb(col, 0.4, 0.98, 0.86, 0.55);
    cairo_pattern_add_color_stop_rgb(col, 1, 0.36, 0.25, 0.1);
    cairo_set_source(cr, col);
    cairo_rectangle(cr, 502, 330, 20, 120);
    cairo_fill(cr);
    cairo_pattern_destroy(col);
    for (int k = 0; k < 3; ++k) {
        RoundedRect(cr, 470 + k * 10, 436 - k * 8, 84 - k * 20, 10, 3);
        SetColour(cr, Rgb(k % 2 ? palette::kBrass : palette::kBrassDark));
        cairo_fill(cr);
    }
    Grain(c, 423, 5);
    return c.Picture();
}

// Board frame pieces: corners 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right; edges 4 top,
// 5 bottom, 6 left, 7 right; each drawn the way round it is used.
TPicture BoardPiece(int piece) {
    const int s = 16;
    TCanvas c(s, s);
    cairo_t* cr = c.Cr();
    const bool horizontal = piece == 4 || piece == 5;
    const bool vertical = piece == 6 || piece == 7;
    if (horizontal || vertical) {
        cairo_pattern_t* p =
            horizontal ? cairo_pattern_create_linear(0, 0, 0, s) : cairo_pattern_create_linear(0, 0, s, 0);
        const bool flip = piece == 5 || piece == 7;
        cairo_pattern_add_color_stop_rgb(p, flip ? 1 : 0, 0.98, 0.86, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.45, 0.2);
        cairo_pattern_add_color_stop_rgb(p, flip ? 0 : 1, 0.3, 0.2, 0.08);
        cairo_set_source(cr, p);
        if (horizontal)
            cairo_rectangle(cr, 0, 3, s, 10);
        else
            cairo_rectangle(cr, 3, 0, 10, s);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return c.Picture();
    }
    // A brass boss where the edges meet.
    cairo_arc(cr, s / 2.0, s / 2.0, 7, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2.0 - 2, s / 2.0 - 2, 1, s / 2.0, s / 2.0, 8);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.92, 0.65);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.32, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

void DrawScales(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& P = gen.mPlummets;
    t.WholeRegion(P, plummets_images::kBackground, 1, AssayRoom());
    for (int i = 0; i < plummets_images::kPlummetCount; ++i) {
        t.Region(P, plummets_images::kPlummet0 + i, 0, Plummet(i));
        t.Region(P, plummets_images::kPlummetLit0 + i, 0, PlummetHalo(i));
    }
    t.Region(P, plummets_images::kRod, 0, BrassPiece(6, 64, true));
    t.Region(P, plummets_images::kHook, 0, Hook());
    t.Region(P, plummets_images::kBar, 0, BrassPiece(64, 10, false));
    t.Region(P, plummets_images::kBeam, 0, Beam());
    for (int k = 0; k < 8; ++k)
        t.Region(P, plummets_images::kBoardFrame0 + k, 0, BoardPiece(k));
    t.Region(P, plummets_images::kPan, 0, Pan());
    t.Region(P, plummets_images::kPivot, 0, PivotCap());
    for (int r = plummets_images::kFirstSpare; r < plummets_images::kRegionCount; ++r)
        t.Region(P, r, 0, Panel(24, 24, 4));
}

} // namespace

void DrawStonesAndScales(TGenerator& gen) {
    DrawStones(gen);
    DrawScales(gen);
}

} // namespace contentgen
