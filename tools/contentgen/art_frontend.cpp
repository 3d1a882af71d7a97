// The player dialogs' own pictures (the ChoosePlayer package): the name field with its quill, the
// list panel under the rows, the scroll bar's arrows, track and knob, all laid out for the places
// the dialogs draw them at.
#include <cmath>

#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace choose_player = zel::regions::choose_player;

// The field is drawn at (79, 133) of the name box; the name starts at (149, 160) and the caret runs
// at y 175, so the writing line lies 27 to 44 pixels into the picture, 70 pixels in from its left.
constexpr int kFieldWidth = 382;
constexpr int kFieldHeight = 64;
constexpr int kWritingLeft = 62;

TPicture NameField() {
    TCanvas c(kFieldWidth, kFieldHeight);
    cairo_t* cr = c.Cr();
    // The quill in its inkwell niche on the left.
    RoundedRect(cr, 2, 6, kWritingLeft - 8, kFieldHeight - 12, 10);
    SetColour(cr, Rgb(0x0b1428, 0.9));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(palette::kBrass, 0.8));
    cairo_stroke(cr);
    DrawEmoji(cr, 0x1FAB6, 8, 13, 38); // a feather
    // The writing box: dark, with a brass rim and a faint ruled line under the name.
    RoundedRect(cr, kWritingLeft, 10, kFieldWidth - kWritingLeft - 3, kFieldHeight - 20, 8);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 10, 0, kFieldHeight - 10);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.01, 0.02, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.06, 0.09, 0.18, 0.95);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.79, 0.64, 0.36, 0.35);
    cairo_rectangle(cr, 70, 46, kFieldWidth - 86, 1);
    cairo_fill(cr);
    return c.Picture();
}

// The rows are drawn from 192 to 390 below the dialog's top, and the picture is centred on 185:
// the panel fills its lower part, above it the picture is clear so the title and the New player
// button stand on the dialog itself.
constexpr int kListWidth = 300;
constexpr int kListHeight = 430;
constexpr int kPanelTop = 210;

TPicture ListBackground() {
    TCanvas c(kListWidth, kListHeight);
    c.Paint(Panel(kListWidth, kListHeight - kPanelTop, 14), 0, kPanelTop);
    cairo_t* cr = c.Cr();
    // Faint rules between the six rows.
    for (int k = 1; k < 6; ++k) {
        cairo_rectangle(c.Cr(), 18, kPanelTop + 2 + 33 * k, kListWidth - 36, 1);
        cairo_set_source_rgba(cr, 0.79, 0.64, 0.36, 0.18);
        cairo_fill(cr);
    }
    return c.Picture();
}

// The arrows are drawn at x 450 and the track and knob at x 465: arrows 44 wide with a 28-pixel
// button in their middle share their centre line (472) with a 14-pixel track and knob.
constexpr int kArrowWidth = 44;
constexpr int kArrowSize = 28;
constexpr int kBarWidth = 14;

TPicture ScrollArrow(double angle, int state) {
    TCanvas c(kArrowWidth, kArrowSize);
    c.Paint(ArrowButton(kArrowSize, angle, state), (kArrowWidth - kArrowSize) / 2.0, 0);
    return c.Picture();
}

// From just under the up arrow (208) to the down arrow (365).
TPicture ScrollTrack() {
    const int h = 157;
    TCanvas c(kBarWidth, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 3, 1, kBarWidth - 6, h - 2, 4);
    SetColour(cr, Rgb(0x050914, 0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Rgb(palette::kBrass, 0.75));
    cairo_stroke(cr);
    return c.Picture();
}

TPicture ScrollKnob(bool highlighted) {
    const int h = 90;
    TCanvas c(kBarWidth, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 2, kBarWidth - 2, h - 4, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(1, 0, kBarWidth - 1, 0);
    const double b = highlighted ? 1.15 : 1.0;
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95 * b, 0.80 * b, 0.48 * b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55 * b, 0.38 * b, 0.14 * b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 4, h / 2.0 - 6 + i * 5, kBarWidth - 8, 1.2);
        cairo_fill(cr);
    }
    return c.Picture();
}

} // namespace

void DrawPlayerDialogs(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& C = gen.mChoosePlayer;
    t.Region(C, choose_player::kScrollTrack, 0, ScrollTrack());
    for (int s = 0; s < 4; ++s) {
        t.Region(C, choose_player::kArrowUp0 + s, 0, ScrollArrow(-M_PI / 2, s));
        t.Region(C, choose_player::kArrowDown0 + s, 0, ScrollArrow(M_PI / 2, s));
    }
    t.Region(C, choose_player::kKnob, 0, ScrollKnob(false));
    t.Region(C, choose_player::kKnob + 1, 0, ScrollKnob(true));
    t.Atlas(C.mTextures[1], 512);
    t.Region(C, choose_player::kNameField, 1, NameField());
    t.Region(C, choose_player::kListBackground, 1, ListBackground());
}

} // namespace contentgen
