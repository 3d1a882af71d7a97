// Portraits of the dialog scenes: cut-paper silhouette busts on tinted paper in oval gilt frames, each
// told apart by its headwear and one or two details picked out in gold.
#include <algorithm>
#include <cmath>

#include "tessel/common/error.h"

#include "tools/contentgen/generator.h"
#include "tools/contentgen/textures.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

constexpr int kWidth = 300, kHeight = 420;
// The oval's centre and the paper's half axes; the gilt ring lies outside them.
constexpr double kCx = 150, kCy = 212, kRx = 104, kRy = 148;
constexpr uint32_t kPaperInk = 0x15192b;

enum TPerson { kRichard, kEdna, kBrandt, kOrsolya, kTheo };

struct TPortraitLook {
    const char* image;
    TPerson person;
};

// Keyed by the portrait image named in characters.xml.
const TPortraitLook kLooks[] = {
    {"richard_marshal", kRichard}, {"edna_vale", kEdna}, {"captain_brandt", kBrandt},
    {"madame_orsolya", kOrsolya},  {"detective", kTheo},
};

TPerson PersonOf(const std::string& image) {
    for (const TPortraitLook& look : kLooks)
        if (image == look.image)
            return look.person;
    tessel::ThrowError("characters.xml: no portrait is drawn for '%s'", image.c_str());
}

void OvalPath(cairo_t* cr, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Head, neck and shoulders in profile facing right; 'young' gives a smaller nose and a softer chin,
// 'woman' a slimmer neck and a rounder brow.
void BustPath(cairo_t* cr, bool young, bool woman) {
    const double nose = young ? 8 : (woman ? 9 : 14);
    cairo_move_to(cr, 20, 420);
    // Shoulders and the back of the neck.
    cairo_curve_to(cr, 30, 330, 70, 310, 112, 300);
    cairo_curve_to(cr, 122, 290, 124, 268, 118, 252);
    // Back of the head.
    cairo_curve_to(cr, 96, 238, 88, 200, 94, 172);
    cairo_curve_to(cr, 100, 128, 136, 108, 168, 112);
    // Brow, nose, lips and chin.
    cairo_curve_to(cr, 196, 116, 210, 138, 207, woman ? 158 : 160);
    cairo_curve_to(cr, 207, 166, 208, 172, 210 + nose, 190);
    cairo_curve_to(cr, 211 + nose * 0.5, 196, 208, 198, 203, 199);
    cairo_curve_to(cr, 210, 202, 210, 207, 203, 210);
    cairo_curve_to(cr, 209, 213, 208, 219, 200, 222);
    cairo_curve_to(cr, young || woman ? 204 : 206, 232, 198, 240, 186, 242);
    // Throat and the front of the chest.
    cairo_curve_to(cr, 176, 244, woman ? 170 : 174, 256, woman ? 170 : 174, 272);
    cairo_curve_to(cr, 176, 292, 196, 300, 222, 306);
    cairo_curve_to(cr, 258, 316, 280, 346, 284, 420);
    cairo_close_path(cr);
}

void Gold(cairo_t* cr, double alpha = 1.0) {
    SetColour(cr, Rgb(palette::kBrass, alpha));
}

// The detail lines of the bust (collars, bands, lenses) are cut into the paper: drawn in the paper's own
// colour over the ink, as a cut-paper artist leaves a thin gap.
void Headwear(cairo_t* cr, TPerson person, const TColour& paper) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Rgb(kPaperInk));
    switch (person) {
    case kRichard: {
        // A soft felt hat: a pinched crown and a wide brim turned down at the front.
        cairo_move_to(cr, 108, 136);
        cairo_curve_to(cr, 104, 100, 118, 78, 150, 76);
        cairo_curve_to(cr, 176, 74, 192, 92, 192, 134);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 62, 134);
        cairo_curve_to(cr, 90, 124, 190, 120, 224, 136);
        cairo_curve_to(cr, 230, 142, 226, 148, 216, 146);
        cairo_curve_to(cr, 180, 138, 110, 140, 70, 146);
        cairo_curve_to(cr, 58, 146, 56, 138, 62, 134);
        cairo_fill(cr);
        // The band, and the turned-up collar of the coat.
        SetColour(cr, paper);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 108, 124);
        cairo_curve_to(cr, 140, 118, 170, 118, 191, 122);
        cairo_stroke(cr);
        cairo_move_to(cr, 128, 300);
        cairo_curve_to(cr, 140, 280, 150, 262, 150, 246);
        cairo_move_to(cr, 176, 282);
        cairo_curve_to(cr, 196, 300, 214, 312, 240, 318);
        cairo_stroke(cr);
        break;
    }
    case kEdna: {
        // Hair drawn up into a bun, a wave over the brow, round spectacles and a high collar.
        cairo_move_to(cr, 94, 176);
        cairo_curve_to(cr, 80, 140, 110, 100, 160, 104);
        cairo_curve_to(cr, 194, 106, 212, 126, 204, 150);
        cairo_curve_to(cr, 186, 134, 160, 132, 140, 148);
        cairo_curve_to(cr, 126, 160, 124, 190, 118, 214);
        cairo_curve_to(cr, 104, 210, 96, 196, 94, 176);
        cairo_fill(cr);
        cairo_arc(cr, 90, 140, 24, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 78, 122, 10, 0, 2 * M_PI);
        cairo_fill(cr);
        // A hair pin through the bun.
        Gold(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 62, 128);
        cairo_line_to(cr, 110, 152);
        cairo_stroke(cr);
        cairo_arc(cr, 62, 128, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        // Spectacles: a round lens before the eye and the arm back to the ear.
        cairo_set_line_width(cr, 2.5);
        cairo_save(cr);
        cairo_translate(cr, 205, 170);
        cairo_scale(cr, 0.55, 1.0);
        cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, 200, 168);
        cairo_line_to(cr, 136, 172);
        cairo_stroke(cr);
        // A high lace collar and a cameo brooch.
        SetColour(cr, Rgb(kPaperInk));
        cairo_move_to(cr, 166, 236);
        for (int k = 0; k < 6; ++k)
            cairo_line_to(cr, 170 + (k % 2) * 8, 240 + k * 7);
        cairo_line_to(cr, 150, 276);
        cairo_fill(cr);
        Gold(cr);
        cairo_save(cr);
        cairo_translate(cr, 176, 288);
        cairo_scale(cr, 0.75, 1.0);
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        break;
    }
    case kBrandt: {
        // A peaked captain's cap with a gold badge and braid, a full beard and a pea coat's buttons.
        cairo_move_to(cr, 100, 140);
        cairo_curve_to(cr, 92, 120, 100, 96, 130, 90);
        cairo_curve_to(cr, 170, 84, 208, 92, 214, 110);
        cairo_curve_to(cr, 214, 122, 200, 132, 192, 136);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 184, 130);
        cairo_curve_to(cr, 204, 132, 222, 140, 232, 150);
        cairo_curve_to(cr, 216, 152, 196, 148, 182, 142);
        cairo_close_path(cr);
        cairo_fill(cr);
        Gold(cr);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 104, 132);
        cairo_curve_to(cr, 140, 124, 170, 124, 190, 130);
        cairo_stroke(cr);
        cairo_arc(cr, 176, 112, 7, 0, 2 * M_PI);
        cairo_fill(cr);
        // The beard from the ear round the chin.
        SetColour(cr, Rgb(kPaperInk));
        cairo_move_to(cr, 126, 178);
        cairo_curve_to(cr, 140, 214, 170, 214, 206, 204);
        cairo_curve_to(cr, 222, 226, 214, 262, 194, 276);
        cairo_curve_to(cr, 160, 286, 126, 256, 116, 220);
        cairo_close_path(cr);
        cairo_fill(cr);
        Gold(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, 222 + k * 8, 336 + k * 26, 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // An epaulette on the far shoulder.
        cairo_set_line_width(cr, 2);
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, 62 + k * 10, 318 - k * 2);
            cairo_line_to(cr, 58 + k * 10, 334 - k * 2);
        }
        cairo_stroke(cr);
        break;
    }
    case kOrsolya: {
        // A tall wrapped turban with a jewel and a plume, a hoop earring and a fringed shawl.
        cairo_move_to(cr, 96, 170);
        cairo_curve_to(cr, 70, 120, 96, 70, 150, 66);
        cairo_curve_to(cr, 196, 64, 222, 100, 208, 146);
        cairo_curve_to(cr, 180, 132, 140, 134, 96, 170);
        cairo_fill(cr);
        cairo_move_to(cr, 170, 70);
        cairo_curve_to(cr, 190, 30, 218, 22, 236, 18);
        cairo_curve_to(cr, 214, 36, 198, 54, 184, 78);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The folds of the wrapping, cut in.
        SetColour(cr, paper);
        cairo_set_line_width(cr, 2);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 92 + k * 6, 150 - k * 24);
            cairo_curve_to(cr, 130, 120 - k * 22, 170, 112 - k * 18, 206, 124 - k * 14);
        }
        cairo_stroke(cr);
        Gold(cr);
        cairo_save(cr);
        cairo_translate(cr, 196, 112);
        cairo_rotate(cr, 0.5);
        cairo_scale(cr, 0.7, 1.0);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 138, 214, 11, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 138, 227, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        // The shawl's fringe over the shoulder.
        SetColour(cr, Rgb(kPaperInk));
        cairo_move_to(cr, 100, 300);
        cairo_curve_to(cr, 150, 290, 200, 300, 250, 330);
        cairo_line_to(cr, 262, 360);
        cairo_curve_to(cr, 200, 330, 140, 320, 70, 340);
        cairo_close_path(cr);
        cairo_fill(cr);
        Gold(cr);
        cairo_set_line_width(cr, 1.5);
        for (int k = 0; k < 14; ++k) {
            const double t = k / 13.0;
            const double x = 72 + t * 190, y = 340 - 20 * std::sin(t * M_PI) + t * 20;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 2, y + 12);
        }
        cairo_stroke(cr);
        break;
    }
    case kTheo: {
        // A flat cap pulled forward over the brow, and a knotted scarf.
        cairo_move_to(cr, 98, 150);
        cairo_curve_to(cr, 90, 112, 130, 96, 170, 102);
        cairo_curve_to(cr, 198, 106, 214, 122, 214, 136);
        cairo_curve_to(cr, 224, 138, 234, 144, 236, 150);
        cairo_curve_to(cr, 210, 152, 190, 148, 176, 146);
        cairo_curve_to(cr, 150, 142, 120, 146, 98, 150);
        cairo_fill(cr);
        SetColour(cr, paper);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 120, 108);
        cairo_curve_to(cr, 150, 118, 184, 126, 210, 138);
        cairo_stroke(cr);
        cairo_arc(cr, 150, 106, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
        SetColour(cr, Rgb(kPaperInk));
        cairo_move_to(cr, 118, 246);
        cairo_curve_to(cr, 150, 262, 176, 262, 190, 250);
        cairo_line_to(cr, 194, 276);
        cairo_curve_to(cr, 170, 286, 140, 284, 116, 272);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 184, 268);
        cairo_curve_to(cr, 200, 290, 206, 316, 198, 340);
        cairo_line_to(cr, 186, 336);
        cairo_curve_to(cr, 188, 312, 182, 292, 172, 276);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetColour(cr, paper);
        cairo_set_line_width(cr, 2);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 130 + k * 18, 258 + k * 2);
            cairo_line_to(cr, 126 + k * 18, 278 + k * 2);
        }
        cairo_stroke(cr);
        break;
    }
    }
}

// The gilt oval: a broad moulding lit from the upper left, beads along its inner edge, a crest on top
// and a scroll at its foot.
void GiltOval(cairo_t* cr) {
    cairo_save(cr);
    OvalPath(cr, kRx + 20, kRy + 20);
    OvalPath(cr, kRx, kRy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetGilt(cr, kCx - kRx, kCy - kRy, kCx + kRx, kCy + kRy);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    OvalPath(cr, kRx + 20, kRy + 20);
    SetColour(cr, Rgb(0x3a2810, 0.9));
    cairo_stroke(cr);
    OvalPath(cr, kRx + 10, kRy + 10);
    SetColour(cr, Rgb(0x5a4018, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    OvalPath(cr, kRx, kRy);
    SetColour(cr, Rgb(0x3a2810));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int k = 0; k < 56; ++k) {
        const double a = k * 2 * M_PI / 56;
        const double x = kCx + (kRx + 5) * std::cos(a), y = kCy + (kRy + 5) * std::sin(a);
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        SetColour(cr, Rgb(std::sin(a + 2.3) > 0 ? 0xffe9b0 : 0x9a7434));
        cairo_fill(cr);
    }
    // The crest: a small shell of three lobes.
    for (int k = -1; k <= 1; ++k) {
        cairo_arc(cr, kCx + k * 14, kCy - kRy - 22 + std::abs(k) * 4, 9, 0, 2 * M_PI);
    }
    FillAndOutline(cr, Rgb(palette::kBrass), Rgb(0x3a2810), 1.5);
    // A gilt bow at the foot: two loops and a knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, kCx + side * 16, kCy + kRy + 22);
        cairo_rotate(cr, side * 0.35);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    cairo_arc(cr, kCx, kCy + kRy + 22, 7, 0, 2 * M_PI);
    FillAndOutline(cr, Rgb(palette::kBrass), Rgb(0x3a2810), 1.5);
}

// The oval's paper has the speaker's tint, the colour of that speaker's bubble.
TPicture Portrait(TPerson person, uint32_t tint) {
    TCanvas c(kWidth, kHeight);
    cairo_t* cr = c.Cr();
    Glow(cr, kCx, kCy, 190, Rgb(palette::kLamp, 0.22), 1.0);
    const TColour paper = Rgb(tint);
    cairo_save(cr);
    OvalPath(cr, kRx, kRy);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(kCx - 20, kCy - 40, 10, kCx, kCy, kRy * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, paper.r * 1.12), std::min(1.0, paper.g * 1.12),
                                     std::min(1.0, paper.b * 1.12));
    cairo_pattern_add_color_stop_rgb(p, 1, paper.r * 0.72, paper.g * 0.72, paper.b * 0.72);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The bust sits a little low and left in the oval, so that its headwear fits.
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -kCx - 12, -kCy + 44);
    BustPath(cr, person == kTheo, person == kEdna || person == kOrsolya);
    SetColour(cr, Rgb(kPaperInk));
    cairo_fill(cr);
    Headwear(cr, person, paper);
    cairo_restore(cr);
    // A soft shadow the frame throws on the paper.
    cairo_save(cr);
    OvalPath(cr, kRx, kRy);
    cairo_clip(cr);
    cairo_set_line_width(cr, 16);
    OvalPath(cr, kRx + 4, kRy + 4);
    SetColour(cr, Rgb(0x000000, 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
    GiltOval(cr);
    return c.Picture();
}

// The right-hand speakers face left, towards their bubbles.
TPicture Mirrored(const TPicture& pic) {
    TPicture out(pic.mWidth, pic.mHeight);
    for (int y = 0; y < pic.mHeight; ++y)
        for (int x = 0; x < pic.mWidth; ++x)
            std::copy_n(pic.At(pic.mWidth - 1 - x, y), 4, out.At(x, y));
    return out;
}

} // namespace

void DrawPortraits(TGenerator& gen) {
    for (const TGenerator::TPortraitSpec& spec : gen.mPortraits) {
        const TPicture drawn = Portrait(PersonOf(spec.mImage), spec.mTint);
        const TPicture pic = spec.mFacesRight ? drawn : Mirrored(drawn);
        WriteIfChanged(gen.mGameDir + "/textures/characters/" + spec.mImage + ".mjp",
                       EncodeTexture(spec.mImage + ".mjp", pic));
    }
}

} // namespace contentgen
