// Interface pictures of the Global package and of the packages that share its button atlas:
// dialog frames, buttons in their four states, sliders, check boxes, the cursor, the HUD panels
// of the scenes and the small effect sprites.
#include <cmath>

#include "game/common/screen.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/minigames.h"
#include "game/packages/regions/small_packages.h"
#include "game/scene/hint_dial_layout.h"
#include "game/scene/minigame_panel_layout.h"
#include "tools/contentgen/art_widgets.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace global = zel::regions::global;

// Dialog frame: edge tile 10 x 14 (the tile width divides the panel sizes), corner 14 x 14.
TPicture FrameEdge() {
    TCanvas c(10, 14);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 10, 14, Rgb(0x3a2a12), Rgb(0x1a1208));
    VerticalGradient(cr, 0, 3, 10, 4, Rgb(0xf3d48e), Rgb(0x9c7434));
    VerticalGradient(cr, 0, 9, 10, 2, Rgb(0xc9a45c), Rgb(0x7a5a28));
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.6);
    cairo_arc(cr, 5, 5, 1.1, 0, 2 * M_PI);
    cairo_fill(cr);
    return c.Picture();
}

TPicture FrameCorner() {
    TCanvas c(14, 14);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 0, 0, 14, 14, 3);
    SetColour(cr, Rgb(0x2a1d0c));
    cairo_fill(cr);
    cairo_arc(cr, 7, 7, 5.5, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(5, 5, 0.5, 7, 7, 6);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.42, 0.16);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

TPicture FrameBackground() {
    TCanvas c(64, 64);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 24, 4, 32, 32, 46);
    // Opaque: a dialog hides what it opens over (the options over the in-game menu).
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.24, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.08, 0.17);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

TPicture Ornament(int w, int h) {
    TCanvas c(w, h);
    DrawOrnament(c.Cr(), 2, 2, w - 4, h - 4);
    return c.Picture();
}

// Options dialog corner, drawn for the top-left and turned for the others.
TPicture OptionsCorner(int quarter) {
    const int d = 40;
    TCanvas c(d, d);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, d / 2.0, d / 2.0);
    cairo_rotate(cr, quarter * M_PI / 2);
    cairo_translate(cr, -d / 2.0, -d / 2.0);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_move_to(cr, 8, 36);
    cairo_line_to(cr, 8, 8);
    cairo_line_to(cr, 36, 8);
    cairo_stroke(cr);
    cairo_arc(cr, 8, 8, 6, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kLampHot));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_arc(cr, 20, 20, 8, M_PI, 1.5 * M_PI);
    cairo_stroke(cr);
    return c.Picture();
}

// Stretch-frame pieces of a speech bubble or narration box: 0 TL, 1 BL, 2 TR, 3 BR corners, 4 top,
// 5 bottom, 6 left, 7 right edges. The interior colour is the game's fill, so the pieces carry only
// the rim and fill up to their inner edge; all corners share one size, so the frame's geometry holds.
//
// The narration box has a fixed place whose full height ends 5 pixels below the picture: its lower pieces
// draw their rim kNarrationBottomInset pixels higher and leave the margin under it clear, so the whole
// rim stays on screen.
constexpr int kNarrationBottomInset = 8;

TPicture StretchPiece(int piece, bool speech) {
    constexpr int s = 24;
    // The speech pieces are white with a grey rim: the game draws them in each speaker's tint.
    const TColour rim = speech ? Rgb(0x3c3c3c) : Rgb(0x6a5532);
    const TColour fill = speech ? Rgb(0xffffff) : Rgb(0xcdbc9d);
    const bool corner = piece < 4;
    const int w = corner ? s : (piece >= 6 ? s : 8), h = corner ? s : (piece >= 6 ? 8 : s);
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    // Draw the top-left orientation and mirror it for the others.
    const bool right = piece == 2 || piece == 3 || piece == 7;
    const bool bottom = piece == 1 || piece == 3 || piece == 5;
    if (right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    if (bottom) {
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
    }
    const double inset = !speech && bottom ? kNarrationBottomInset : 0.0;
    // A quarter ellipse around the piece's inner corner: as wide as the rim's distance from the side,
    // as high as its distance from the (inset) outer edge. The path is scaled, the stroke is not.
    auto quarter = [cr, inset](double fromSide, double from, double to, bool negative) {
        cairo_save(cr);
        cairo_translate(cr, s, s);
        cairo_scale(cr, 1.0, (s - fromSide - inset) / (s - fromSide));
        if (negative)
            cairo_arc_negative(cr, 0, 0, s - fromSide, from, to);
        else
            cairo_arc(cr, 0, 0, s - fromSide, from, to);
        cairo_restore(cr);
    };
    if (corner) {
        cairo_move_to(cr, s, 4 + inset);
        quarter(4, -M_PI / 2, M_PI, true);
        cairo_line_to(cr, s, s);
        cairo_close_path(cr);
        SetColour(cr, fill);
        cairo_fill(cr);
        quarter(5, M_PI, 1.5 * M_PI, false);
        cairo_set_line_width(cr, 3);
        SetColour(cr, rim);
        cairo_stroke(cr);
    } else if (piece == 4 || piece == 5) {
        SetColour(cr, fill);
        cairo_rectangle(cr, 0, 4 + inset, w, h - 4 - inset);
        cairo_fill(cr);
        SetColour(cr, rim);
        cairo_rectangle(cr, 0, 3.5 + inset, w, 3);
        cairo_fill(cr);
    } else {
        SetColour(cr, fill);
        cairo_rectangle(cr, 4, 0, w - 4, h);
        cairo_fill(cr);
        SetColour(cr, rim);
        cairo_rectangle(cr, 3.5, 0, 3, h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return c.Picture();
}

// The speech bubble's tail: its open top joins the bubble's bottom edge (over the rim), its point reaches
// down and to the left, towards the speaker. White with a grey rim like the speech pieces.
TPicture SpeechTail() {
    TCanvas c(96, 64);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 40, 0);
    cairo_curve_to(cr, 36, 26, 20, 46, 3, 61);
    cairo_curve_to(cr, 34, 52, 64, 34, 84, 0);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0xffffff));
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 40, 9);
    cairo_curve_to(cr, 36, 30, 20, 46, 3, 61);
    cairo_curve_to(cr, 34, 52, 64, 34, 80, 9);
    SetColour(cr, Rgb(0x3c3c3c));
    cairo_stroke(cr);
    return c.Picture();
}

// The in-game menu's panel, for four buttons (the game scales it to the ones it shows): the navy
// panel inside a gilt double rule, with the options dialog's brass corners.
TPicture InGameMenuPanel() {
    constexpr int kW = 400, kH = 264;
    TCanvas c(kW, kH);
    cairo_t* cr = c.Cr();
    c.Paint(Panel(kW, kH, 14), 0, 0);
    cairo_set_line_width(cr, 2);
    RoundedRect(cr, 10, 10, kW - 20, kH - 20, 8);
    SetColour(cr, Rgb(palette::kBrass, 0.9));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, 15, 15, kW - 30, kH - 30, 6);
    SetColour(cr, Rgb(palette::kBrassDark, 0.9));
    cairo_stroke(cr);
    const double corner[4][2] = {{2, 2}, {kW - 42.0, 2}, {kW - 42.0, kH - 42.0}, {2, kH - 42.0}};
    for (int q = 0; q < 4; ++q)
        c.Paint(OptionsCorner(q), corner[q][0], corner[q][1]);
    return c.Picture();
}

TPicture Cursor() {
    TCanvas c(40, 44);
    cairo_t* cr = c.Cr();
    const double hx = global::kCursorHotSpotX, hy = global::kCursorHotSpotY;
    Glow(cr, hx + 7, hy + 9, 16, Rgb(palette::kLamp, 0.25), 1.0);
    auto arrow = [cr, hx, hy](double dx, double dy) {
        cairo_move_to(cr, hx + dx, hy + dy);
        cairo_line_to(cr, hx + dx, hy + dy + 22);
        cairo_line_to(cr, hx + dx + 6, hy + dy + 17);
        cairo_line_to(cr, hx + dx + 10, hy + dy + 26);
        cairo_line_to(cr, hx + dx + 14, hy + dy + 24);
        cairo_line_to(cr, hx + dx + 10, hy + dy + 15);
        cairo_line_to(cr, hx + dx + 17, hy + dy + 15);
        cairo_close_path(cr);
    };
    arrow(2, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    arrow(0, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(hx, hy, hx + 14, hy + 24);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.70);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.56, 0.22);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgb(0x2a1a08));
    cairo_stroke(cr);
    return c.Picture();
}

// A ray of the found-item glow, with a one-pixel empty border (the game cuts it off).
TPicture GlowRay(int size, int spokes, double width) {
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    const double m = size / 2.0;
    for (int k = 0; k < spokes; ++k) {
        const double a = 2 * M_PI * k / spokes;
        cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, m - 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.75, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.5, 0.0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, m, m);
        cairo_arc(cr, m, m, m - 2, a - width, a + width);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    return c.Picture();
}

TPicture Line(int w, int h, const TColour& colour) {
    TCanvas c(w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.Cr(), p);
    cairo_paint(c.Cr());
    cairo_pattern_destroy(p);
    return c.Picture();
}

// The HUD's panels stack down the right edge: the clock panel (0..105), the list panel (106..416)
// and the hint panel. Their dark blue runs as one gradient down the screen, and the clock panel is
// open at the bottom and the list panel at the top, so the two read as one panel and the sign
// preview, which the layout puts across their meeting line, stands inside it.
constexpr double kHudGradientHeight = 600.0;

void HudFill(cairo_t* cr, double screenTop) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -screenTop, 0, kHudGradientHeight - screenTop);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.15, 0.22, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.08, 0.17);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void HudRim(cairo_t* cr, double h) {
    cairo_set_line_width(cr, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.86, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.45, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.90, 0.74, 0.40);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

// The clock panel, its left edge following the HUD's top-right region; open at the bottom.
TPicture TopPanel() {
    const int w = 169, h = 106; // down to the list panel's top at y 106
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    auto outline = [cr](bool closed) {
        cairo_move_to(cr, 14.5, h);
        cairo_curve_to(cr, 13, 88, 2, 80, 2.5, 62);
        cairo_line_to(cr, 2.5, 32);
        cairo_curve_to(cr, 2.5, 12, 8, 2.5, 24, 2.5);
        cairo_line_to(cr, w - 1.5, 2.5);
        if (closed) {
            cairo_line_to(cr, w - 1.5, h);
            cairo_close_path(cr);
        }
    };
    outline(true);
    HudFill(cr, 0);
    outline(false);
    HudRim(cr, h);
    RoundedRect(cr, 34, 6, 120, 32, 6); // the clock window, centred on the clock's x
    SetColour(cr, Rgb(0x050807, 0.95));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    Grain(c, 7001, 3);
    return c.Picture();
}

// The list panel under the clock panel: open at the top.
TPicture ListPanel() {
    const int w = 156, h = 311;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    auto outline = [cr](bool closed) {
        cairo_move_to(cr, 2.5, 0);
        cairo_line_to(cr, 2.5, h - 16);
        cairo_curve_to(cr, 2.5, h - 6, 6, h - 2.5, 16, h - 2.5);
        cairo_line_to(cr, w - 1.5, h - 2.5);
        if (closed) {
            cairo_line_to(cr, w - 1.5, 0);
            cairo_close_path(cr);
        }
    };
    outline(true);
    HudFill(cr, 106);
    outline(false);
    HudRim(cr, h);
    Grain(c, 7002, 3);
    return c.Picture();
}

// The basket's corner panel at the bottom right.
TPicture CornerPanel() {
    const int w = 171, h = 170;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2.5, 2.5, w - 4, h - 4, 22);
    HudFill(cr, 598);
    RoundedRect(cr, 2.5, 2.5, w - 4, h - 4, 22);
    HudRim(cr, h);
    DrawEmoji(cr, 0x1F9FA, 46, 40, 80); // the basket
    Grain(c, 7004, 3);
    return c.Picture();
}

// The hint panel: the objects-left counter and the goal button's caption along its top, the dial of
// stored hints below it, centred where the hint icons are drawn (122, 121 from the panel's corner).
TPicture HintButton() {
    const int w = 160, h = 167;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2.5, 2.5, w - 4, h - 5, 16);
    HudFill(cr, 417);
    RoundedRect(cr, 2.5, 2.5, w - 4, h - 5, 16);
    HudRim(cr, h);
    // The counter's plate.
    RoundedRect(cr, 12, 5, w - 22, 58, 10);
    SetColour(cr, Rgb(0x000000, 0.22));
    cairo_fill(cr);
    const double cx = 122, cy = 120, r = 32;
    Glow(cr, cx, cy, r + 16, Rgb(palette::kLamp, 0.18), 1.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColour(cr, Rgb(0x060b18, 0.92));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    DrawEmoji(cr, 0x1F50D, cx - 13, cy - 13, 26); // magnifying glass
    // The window the game writes the number of stored hints into, left of the dial.
    namespace dial = zel::hint_dial;
    cairo_arc(cr, dial::kCountCentreX, dial::kCountCentreY, dial::kCountRadius, 0, 2 * M_PI);
    SetColour(cr, Rgb(0x060b18, 0.92));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    Grain(c, 7003, 3);
    return c.Picture();
}

// The minigame panel hangs in the top-right corner: a window onto the level clock, which is drawn
// behind the panel, and the goal and menu captions under it.
TPicture MinigamePanel() {
    namespace panel_layout = zel::minigame_panel;
    const int w = panel_layout::kWidth, h = panel_layout::kHeight;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    // Top and right edges run off the picture, so the panel reads as fixed to the screen's corner.
    RoundedRect(cr, 2.5, -30, w + 30, h + 30 - 2.5, 18);
    HudFill(cr, 0);
    RoundedRect(cr, 2.5, -30, w + 30, h + 30 - 2.5, 18);
    HudRim(cr, h);
    const double windowX =
        panel_layout::kClockCenterX - (zel::kScreenWidth - w) - panel_layout::kClockWindowWidth / 2.0;
    RoundedRect(cr, windowX, panel_layout::kClockWindowTop, panel_layout::kClockWindowWidth,
                panel_layout::kClockWindowHeight, 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    // A faint rule between the two captions.
    const double rule = (panel_layout::kGoalCaptionY + panel_layout::kMenuCaptionY) / 2.0;
    cairo_move_to(cr, 24, rule);
    cairo_line_to(cr, w - 18, rule);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(palette::kBrass, 0.45));
    cairo_stroke(cr);
    Grain(c, 7005, 3);
    return c.Picture();
}

TPicture Divider() {
    TCanvas c(8, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 1, 0, 6, 768, Rgb(palette::kBrass, 0.2), Rgb(palette::kBrass, 0.2));
    VerticalGradient(cr, 3, 0, 2, 768, Rgb(palette::kLampHot), Rgb(palette::kBrass));
    return c.Picture();
}

TPicture Marker() {
    TCanvas c(24, 24);
    cairo_t* cr = c.Cr();
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kLampHot, 0.9));
    cairo_arc(cr, 12, 12, 8, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, 12, 7);
    cairo_move_to(cr, 12, 17);
    cairo_line_to(cr, 12, 24);
    cairo_move_to(cr, 0, 12);
    cairo_line_to(cr, 7, 12);
    cairo_move_to(cr, 17, 12);
    cairo_line_to(cr, 24, 12);
    cairo_stroke(cr);
    return c.Picture();
}

// A small picture for spare regions no screen uses: a tidy brass-framed tile.
TPicture SpareTile() {
    return Panel(32, 32, 6);
}

TPicture TelephonePortrait() {
    TCanvas c(256, 256);
    c.Paint(Panel(256, 256, 24, true), 0, 0);
    DrawEmoji(c.Cr(), 0x1F9D4, 40, 40, 140); // a bearded man
    DrawEmoji(c.Cr(), 0x260E, 150, 150, 80); // telephone
    return c.Picture();
}

// The mosaic's glow, added onto the screen (black adds nothing): a sunburst of soft rays, drawn five
// times turning at different speeds so that the rays shimmer round the finished picture.
TPicture SunGlow() {
    TCanvas c(128, 128);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Each ray three times, narrower and brighter inwards, so that its edges are soft.
    for (const double narrow : {1.0, 0.65, 0.35}) {
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6, w = (k % 2 == 0 ? 0.1 : 0.06) * narrow;
            cairo_move_to(cr, 64, 64);
            cairo_arc(cr, 64, 64, 63, a - w, a + w);
            cairo_close_path(cr);
        }
        cairo_pattern_t* rays = cairo_pattern_create_radial(64, 64, 4, 64, 64, 63);
        cairo_pattern_add_color_stop_rgba(rays, 0, 1.0, 0.9, 0.65, 0.35);
        cairo_pattern_add_color_stop_rgba(rays, 1, 1.0, 0.8, 0.45, 0.0);
        cairo_set_source(cr, rays);
        cairo_fill(cr);
        cairo_pattern_destroy(rays);
    }
    Glow(cr, 64, 64, 63, Rgb(0xffd890, 0.8), 1.6);
    return c.Picture();
}

void FourStates(TTextureSet& t, TPackage& p, int first, int tex, int w, int h) {
    for (int s = 0; s < 4; ++s)
        t.Region(p, first + s, tex, ButtonPicture(w, h, s));
}

} // namespace

void DrawInterface(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& G = gen.mGlobal;

    // Dialog frame and the other frames.
    t.Atlas(G.mTextures[global::kTexDialogFrame], 256);
    // The frame pieces meet flat fills edge to edge: lossy colour would show at the seams.
    t.SetLossless(G.mTextures[global::kTexDialogFrame]);
    t.Region(G, global::kDialogFrameEdge, global::kTexDialogFrame, FrameEdge());
    t.Region(G, global::kDialogFrameCorner, global::kTexDialogFrame, FrameCorner());
    t.Region(G, global::kDialogFrameOrnamentLeft, global::kTexDialogFrame, Ornament(26, 120));
    t.Region(G, global::kDialogFrameOrnamentRight, global::kTexDialogFrame, Ornament(26, 120));
    t.Region(G, global::kDialogFrameSpark, global::kTexDialogFrame, Sparkle(24, Rgb(palette::kLampHot)));
    for (int q = 0; q < 4; ++q)
        t.Region(G, global::kOptionsCorner0 + q, global::kTexDialogFrame, OptionsCorner(q));
    for (int k = 0; k < global::kStretchFramePieces; ++k) {
        t.Region(G, global::kSpeechFrame0 + k, global::kTexDialogFrame, StretchPiece(k, true));
        t.Region(G, global::kNarrationFrame0 + k, global::kTexDialogFrame, StretchPiece(k, false));
    }
    t.Region(G, global::kSpeechTail, global::kTexDialogFrame, SpeechTail());
    t.Atlas(G.mTextures[global::kTexBorderBack], 64);
    t.Region(G, global::kDialogFrameBackground, global::kTexBorderBack, FrameBackground(), true);

    // The button atlas, shared by four packages.
    t.Atlas(G.mTextures[global::kTexButtons], 1024);
    // OK and Cancel stand 40 pixels in from either side of the 430 wide options panel: 150 leaves a gap.
    FourStates(t, G, global::kFadeButton0, global::kTexButtons, 150, 50);
    FourStates(t, G, global::kWideButton0, global::kTexButtons, 440, 56);
    FourStates(t, G, global::kMapButton0, global::kTexButtons, 150, 48);
    t.Region(G, global::kSliderTrackSound, global::kTexButtons, OptionsSliderPlate(300, 28));
    t.Region(G, global::kSliderTrackMusic, global::kTexButtons, OptionsSliderPlate(300, 28));
    t.Region(G, global::kSliderKnobSound, global::kTexButtons, SliderKnob(32, 40, false));
    t.Region(G, global::kSliderKnobSound + 1, global::kTexButtons, SliderKnob(32, 40, true));
    t.Region(G, global::kSliderKnobMusic, global::kTexButtons, SliderKnob(32, 40, false));
    t.Region(G, global::kSliderKnobMusic + 1, global::kTexButtons, SliderKnob(32, 40, true));
    for (int s = 0; s < 4; ++s) {
        t.Region(G, global::kCheckBoxOff0 + s, global::kTexButtons, OptionsCheckBox(false, s));
        t.Region(G, global::kCheckBoxOn0 + s, global::kTexButtons, OptionsCheckBox(true, s));
    }
    t.Region(G, global::kButtonGlow, global::kTexButtons, SoftGlow(256, 64, Rgb(palette::kLamp, 0.8)));
    t.Region(G, global::kGlowTextButtonGlow, global::kTexButtons,
             SoftGlow(200, 56, Rgb(palette::kLampHot, 0.7)));

    namespace minigame_digital_lock = zel::regions::minigame_digital_lock;
    TPackage& D = gen.mDigitalLock;
    for (int s = 0; s < 4; ++s) {
        TPicture open = ArrowButton(22, 0, s), closed = ArrowButton(22, M_PI / 2, s);
        t.Region(D, minigame_digital_lock::kSelectorOpen0 + s, 0, open);
        t.Region(D, minigame_digital_lock::kSelectorClosed0 + s, 0, closed);
    }
    // The wheel buttons are drawn with the lock levels (minigame_levels.cpp).
    // The notebook's scroll bar and video buttons are drawn with the office (art_office.cpp).

    // Light effects.
    t.Region(G, global::kFoundRay0, global::kTexLevelLights, GlowRay(128, 12, 0.07), true);
    t.Region(G, global::kMote, global::kTexLevelLights, SoftGlow(16, 16, Rgb(0xdfe8ff, 0.9)));
    t.Region(G, global::kSparkle, global::kTexLevelLights, Sparkle(24, Rgb(0xfff2c8)));
    t.Region(G, global::kBasketGlow, global::kTexLevelLights, SoftGlow(48, 48, Rgb(palette::kLamp, 0.9)));
    t.Region(G, global::kHudHintIcon, global::kTexLevelLights, Sparkle(18, Rgb(palette::kLampHot)));
    t.Region(G, global::kHudHintHighlight, global::kTexLevelLights,
             SoftGlow(40, 40, Rgb(palette::kLampHot, 0.9)));
    t.Region(G, global::kHudSignPoint, global::kTexLevelLights, SoftGlow(16, 16, Rgb(0xfff2c8, 1.0)));
    t.Region(G, global::kHudTraceLine, global::kTexLevelLights, Line(32, 6, Rgb(palette::kLampHot, 0.9)));
    t.Region(G, global::kHudSignLine, global::kTexLevelLights, Line(32, 4, Rgb(0xfff2c8, 0.8)));

    t.Region(G, global::kFoundRay0 + 1, global::kTexOther, GlowRay(128, 8, 0.12), true);
    t.Region(G, global::kCursor, global::kTexOther, Cursor());
    t.Region(G, global::kHudDiffMarker, global::kTexOther, Marker());
    for (int r : {289, 290, 311, 312, 313, 314})
        t.Region(G, r, global::kTexOther, SpareTile());
    for (int r = global::kFirstSpare; r < global::kRegionCount; ++r)
        t.Region(G, r, global::kTexOther, SpareTile());

    // The HUD's panels meet edge to edge: their colours are stored without loss.
    t.SetLossless(G.mTextures[global::kTexGameStuff]);
    t.Region(G, global::kFoundRay0 + 2, global::kTexGameStuff, GlowRay(128, 24, 0.03), true);
    t.Region(G, global::kHudListPanel, global::kTexGameStuff, ListPanel());
    t.Region(G, global::kHudCornerPanel, global::kTexGameStuff, CornerPanel());
    t.Region(G, global::kHudTopPanel, global::kTexGameStuff, TopPanel());
    t.Region(G, global::kHudHintButton, global::kTexGameStuff, HintButton());
    t.Region(G, global::kHudDiffDivider, global::kTexGameStuff, Divider());
    t.Region(G, global::kHudMinigamePanel, global::kTexGameStuff, MinigamePanel());
    t.Region(G, global::kInGameMenuBackground, global::kTexGameStuff, InGameMenuPanel());

    const TPicture sun = SunGlow();
    t.WholeRegion(G, global::kMosaicGlow, global::kTexMosaicSun, sun);
    t.RegionAt(G, global::kMosaicSun, global::kTexMosaicSun, {0, 0, sun.mWidth, sun.mHeight});
    const TPicture phone = TelephonePortrait();
    t.WholeRegion(G, global::kTelephonePortrait, global::kTexTelephonePortrait, phone);
}

} // namespace contentgen
