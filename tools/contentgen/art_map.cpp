// The city map: the harbour town at night with the clock tower, the houses whose 186 windows the
// player can light (their places are the game's window table), the sea, clouds and lights, the haunted
// house on the hill, the painted location vignettes of the bar, the bar itself and the map's buttons.
#include <tinyxml.h>

#include <cmath>

#include "game/packages/regions/global.h"
#include "game/packages/regions/map_places.h"
#include "game/packages/regions/map_windows.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace global = zel::regions::global;
namespace map_places = zel::regions::map_places;
namespace map_windows = zel::regions::map_windows;

// kCityBase is the foot line of the city. Every house outline runs down to two pixels below it,
// and the quay band starts two pixels above it.
constexpr int kCityBase = 452;
// The water starts 14 pixels under the city base. The quay band drawn from kCityBase - 2 with
// height 16 ends exactly here (450 + 16 = 466), so no gap shows between quay and sea.
constexpr int kSeaTop = 466;
constexpr int kBarHeight = 182;
// Canvas size of one medallion. The oval (radii 58 by 40 around 66, 48) and its outer line at
// radius plus 5.5 still fit, ending about 1.9 pixels from each edge.
constexpr int kMedallionWidth = 132;
constexpr int kMedallionHeight = 96;

// The roof shapes HouseOutline draws between the left and right roof corners.
enum class TRoof { kSpire, kFlat, kGable, kDome, kStep };
// One house: mX is its left edge, mTop the y where the walls end, and mWidth its width in pixels.
// Spire, gable, step and chimney parts reach above mTop.
struct THouse {
    int mX, mTop, mWidth;
    TRoof mRoof;
};
// The houses of the city picture, left to right (the clock tower first): left edge, roof line, width
// and roof shape. Their windows are the map's window table (game/packages/regions/map_windows.h).
constexpr THouse kHouses[] = {
    {562, 150, 52, TRoof::kSpire}, {132, 234, 60, TRoof::kStep},  {196, 242, 52, TRoof::kStep},
    {252, 232, 72, TRoof::kFlat},  {328, 270, 56, TRoof::kGable}, {388, 246, 64, TRoof::kDome},
    {456, 216, 48, TRoof::kGable}, {508, 246, 50, TRoof::kDome},  {620, 239, 56, TRoof::kFlat},
    {680, 259, 64, TRoof::kStep},  {748, 240, 60, TRoof::kFlat},  {812, 264, 52, TRoof::kFlat},
    {868, 222, 68, TRoof::kFlat},  {940, 260, 66, TRoof::kFlat},
};

// Builds the closed path of one house but does not fill it. The path goes up the left wall from
// two pixels below the city base, across the roof shape and down the right wall. Each roof case
// stops somewhere on the roof line or its slope, and the shared line to (x + w, top) joins it to
// the right corner.
void HouseOutline(cairo_t* cr, const THouse& h) {
    const double x = h.mX, w = h.mWidth, top = h.mTop;
    // Starting below kCityBase lets the quay band, painted later from kCityBase - 2, hide the feet
    // of the houses.
    cairo_move_to(cr, x, kCityBase + 2);
    cairo_line_to(cr, x, top);
    switch (h.mRoof) {
    case TRoof::kSpire: // the clock tower
        cairo_line_to(cr, x + w * 0.2, top);
        // The spire is 58 pixels high over the middle 60 percent of the width. For the tower (x
        // 562, width 52, top 150) the flanks start at 572.4 and 603.6, and the point is at (588,
        // 92).
        cairo_line_to(cr, x + w * 0.5, top - 58);
        cairo_line_to(cr, x + w * 0.8, top);
        break;
    case TRoof::kGable:
        // The gable peak rises 0.42 of the width above the roof line; for width 56 that is 23.52
        // pixels.
        cairo_line_to(cr, x + w / 2, top - w * 0.42);
        break;
    case TRoof::kDome:
        cairo_arc_negative(cr, x + w / 2, top, w / 2, M_PI, 0);
        break;
    case TRoof::kStep: {
        // Three steps up on each side, each s = w / 6 wide and 0.9 s high. For width 60, s = 10:
        // the left side climbs through (x+10, top-9) and (x+20, top-18), the top runs from x+20 to
        // x+40, and the right side mirrors this down to (x+60, top).
        const double s = w / 6;
        for (int k = 0; k < 3; ++k) {
            cairo_line_to(cr, x + s * k, top - s * k * 0.9);
            cairo_line_to(cr, x + s * (k + 1), top - s * k * 0.9);
        }
        // The second loop counts k down from 2, so the path carries on rightwards from the top
        // step instead of jumping back to the left.
        for (int k = 2; k >= 0; --k) {
            cairo_line_to(cr, x + w - s * (k + 1), top - s * k * 0.9);
            cairo_line_to(cr, x + w - s * k, top - s * k * 0.9);
        }
        break;
    }
    case TRoof::kFlat: // with a chimney
        // The chimney sits at 70 percent of the width, 8 wide and 14 high, and the path returns to
        // the roof line before the right corner.
        cairo_line_to(cr, x + w * 0.7, top);
        cairo_line_to(cr, x + w * 0.7, top - 14);
        cairo_line_to(cr, x + w * 0.7 + 8, top - 14);
        cairo_line_to(cr, x + w * 0.7 + 8, top);
        break;
    }
    cairo_line_to(cr, x + w, top);
    cairo_line_to(cr, x + w, kCityBase + 2);
    cairo_close_path(cr);
}

// The houses in front of the far roofs, with the dark panes the lit windows cover.
void DrawCity(cairo_t* cr) {
    // A fixed seed gives each house the same tint on every run, so regenerated art stays
    // identical.
    TRandom rnd(91);
    for (const THouse& h : kHouses) {
        HouseOutline(cr, h);
        // The vertical gradient runs from each house's own roof line to the city base, so every
        // house darkens towards the street whatever its height.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h.mTop, 0, kCityBase);
        // A random lift of up to 0.04 on all three channels of the top colour sets neighbouring
        // houses slightly apart.
        const double tint = rnd.Uniform(0.0, 0.04);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.13 + tint, 0.16 + tint, 0.27 + tint);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.09, 0.17);
        cairo_set_source(cr, p);
        // fill_preserve keeps the path so that the same outline can be stroked next.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0.35, 0.4, 0.58, 0.5);
        cairo_stroke(cr);
    }
    // The tower's clock face.
    const THouse& tower = kHouses[0];
    // The clock face is centred on the tower's middle at (588, 152), just under its roof line,
    // with radius 9.
    cairo_arc(cr, tower.mX + tower.mWidth / 2.0, tower.mTop + 2, 9, 0, 2 * M_PI);
    SetColour(cr, Rgb(0xd9c690, 0.85));
    cairo_fill(cr);
    // Each dark pane covers exactly its rectangle in the window table, with a vertical bar at half
    // width and a horizontal bar at 45 percent of the height. MapWindow puts its bars at the same
    // fractions, so a lit sprite laid on top lines up with the dark pane.
    for (const map_windows::TWindowPlace& w : map_windows::kPlaces) {
        cairo_rectangle(cr, w.mX, w.mY, w.mWidth, w.mHeight);
        SetColour(cr, Rgb(0x0b1020));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, Rgb(0x3c4866, 0.9));
        cairo_stroke(cr);
        cairo_move_to(cr, w.mX + w.mWidth / 2.0, w.mY);
        cairo_line_to(cr, w.mX + w.mWidth / 2.0, w.mY + w.mHeight);
        cairo_move_to(cr, w.mX, w.mY + w.mHeight * 0.45);
        cairo_line_to(cr, w.mX + w.mWidth, w.mY + w.mHeight * 0.45);
        cairo_stroke(cr);
    }
}

// Paints the 1024 by 768 map picture from back to front: sky and moon, the hill, the far roofs,
// the houses, the quay band and the water. When late is set, a row of lamps is added on the quay.
// Each step covers the earlier ones, so the quay has to come after DrawCity to hide the house
// feet.
TPicture MapBackground(bool late) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, 1024, 768, 0, 17);
    DrawMoon(cr, 900, 70, 28);
    // The hill of the haunted house on the left.
    cairo_move_to(cr, 0, 186);
    // The hill's top edge runs from the left border down to (210, 300). From there the path drops
    // almost straight to the city base at x 200, so the houses from x 132 onwards are painted over
    // its right part.
    cairo_curve_to(cr, 50, 168, 110, 178, 210, 300);
    cairo_line_to(cr, 200, kCityBase);
    cairo_line_to(cr, 0, kCityBase);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x1a2442));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(0x34406a, 0.8));
    cairo_stroke(cr);
    // One generator serves both DrawRooftops and DrawWater, so the water depends on how many draws
    // the rooftops took. Inserting another use of rnd between them would change the water.
    TRandom rnd(71);
    DrawRooftops(cr, rnd, 120, 1024, 330, 70, 150, Rgb(0x1a2240), Rgb(palette::kLamp, 0.0), 0);
    DrawCity(cr);
    // The quay and the harbour wall.
    VerticalGradient(cr, 0, kCityBase - 2, 1024, 16, Rgb(0x2a2a3a), Rgb(0x121220));
    // The x positions handed to DrawWater as its lamps.
    std::vector<double> lamps{120, 330, 610, 880};
    DrawWater(cr, rnd, kSeaTop, 1024, 768 - kSeaTop, lamps);
    if (late) // later in the story the harbour is lit for the fair
        for (int i = 0; i < 12; ++i)
            Glow(cr, 80 + i * 80, kCityBase + 4, 10, Rgb(0xff9a5a, 0.7), 1.2);
    Grain(c, 73, 3);
    return c.Picture();
}

// Makes a 1024 by 120 strip of water and scales the alpha of each row by min(1, y / 40) times 0.6.
// Row 0 becomes transparent, row 20 keeps 0.3 of its alpha, and every row from 40 down keeps 0.6.
TPicture Sea() {
    TCanvas c(1024, 120);
    TRandom rnd(81);
    DrawWater(c.Cr(), rnd, 0, 1024, 120, {});
    // Fade in from the top so the band lies over the harbour softly.
    TPicture p = c.Picture();
    for (int y = 0; y < p.mHeight; ++y)
        for (int x = 0; x < p.mWidth; ++x)
            p.At(x, y)[3] = static_cast<uint8_t>(p.At(x, y)[3] * std::min(1.0, y / 40.0) * 0.6);
    return p;
}

// Makes a 512 by 110 tile of 120 short light streaks. Each streak is also drawn 512 pixels to the
// left and to the right, so the part cut off at one edge of the tile appears at the other.
TPicture SeaWater() {
    TCanvas c(512, 110);
    cairo_t* cr = c.Cr();
    TRandom rnd(82);
    for (int i = 0; i < 120; ++i) {
        // y stays between 4 and 106, so the 1.5 pixel streaks keep clear of the top and bottom
        // rows.
        const double x = rnd.Uniform(0, 512), y = rnd.Uniform(4, 106), len = rnd.Uniform(12, 40);
        for (double shift : {-512.0, 0.0, 512.0}) {
            cairo_set_source_rgba(cr, 0.6, 0.72, 0.9, rnd.Uniform(0.08, 0.25));
            cairo_rectangle(cr, x + shift, y, len, 1.5);
            cairo_fill(cr);
        }
    }
    return c.Picture();
}

// Seventy scattered lamp glows on a 1024 by 300 canvas. x starts at 130, and y spans 150 to 290.
TPicture CityLights() {
    TCanvas c(1024, 300);
    TRandom rnd(83);
    for (int i = 0; i < 70; ++i)
        Glow(c.Cr(), rnd.Uniform(130, 1024), rnd.Uniform(150, 290), rnd.Uniform(5, 14),
             Rgb(palette::kLamp, 0.3), 1.2);
    return c.Picture();
}

// Places an emoji picture of size 112 on a 128 by 160 canvas, 8 pixels in and 30 down, and passes
// the dark colour to EmojiPicture. One small pale glow is added at (60, 95).
TPicture DeadHouse() {
    TCanvas c(128, 160);
    const TColour dark = Rgb(0x0a0d1a, 1.0);
    c.Paint(EmojiPicture(0x1F3DA, 112, &dark), 8, 30);
    Glow(c.Cr(), 60, 95, 6, Rgb(0x9fe0c0, 0.9));
    return c.Picture();
}

// The vignette of each place: a small night picture of it in a gilt oval, drawn in the oval's
// coordinates (112 x 80 around its centre).
void VignetteScene(cairo_t* cr, int place) {
    // The switch below handles twelve place constants, so changing the number of places must be
    // matched here.
    static_assert(map_places::kCount == 12, "a vignette for every place");
    const TColour ink = Rgb(0x10142a);
    const TColour lit = Rgb(palette::kLampHot);
    // rect only adds a path. window fills its rectangle with the lit colour at once. fillInk fills
    // whatever path has been built, so several shapes added before one fillInk are filled
    // together.
    auto rect = [cr](double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); };
    auto window = [cr, &lit](double x, double y, double w, double h) {
        cairo_rectangle(cr, x, y, w, h);
        SetColour(cr, lit);
        cairo_fill(cr);
    };
    auto fillInk = [cr, &ink]() {
        SetColour(cr, ink);
        cairo_fill(cr);
    };
    // Ground.
    rect(-60, 26, 120, 20);
    SetColour(cr, Rgb(0x0a0d1c));
    cairo_fill(cr);
    switch (place) {
    case map_places::kCurseEstate: // the derelict estate on its hill, a pale light in the tower
        // The hill, house body, roof triangle, tower and tower cap are added as one path and
        // filled once with ink.
        cairo_move_to(cr, -60, 30);
        cairo_curve_to(cr, -30, 8, 30, 8, 60, 30);
        cairo_line_to(cr, 60, 40);
        cairo_line_to(cr, -60, 40);
        fillInk();
        rect(-26, -4, 44, 20);
        cairo_move_to(cr, -30, -4);
        cairo_line_to(cr, -4, -20);
        cairo_line_to(cr, 22, -4);
        rect(10, -26, 12, 30);
        cairo_move_to(cr, 8, -26);
        cairo_line_to(cr, 16, -38);
        cairo_line_to(cr, 24, -26);
        fillInk();
        // The tower pane uses the same pale colour as the glow that DeadHouse puts on the map's
        // house.
        cairo_rectangle(cr, 13, -20, 6, 7);
        SetColour(cr, Rgb(0x9fe0c0));
        cairo_fill(cr);
        // Thin ink strokes on the left: a stem rising to (-40, -4) that forks into two strokes.
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, ink);
        cairo_move_to(cr, -44, 12);
        cairo_line_to(cr, -40, -4);
        cairo_move_to(cr, -40, -4);
        cairo_line_to(cr, -46, -10);
        cairo_move_to(cr, -40, -4);
        cairo_line_to(cr, -34, -12);
        cairo_stroke(cr);
        break;
    case map_places::kOfficeStoreHouse: // the old quay: its stone edge, a moored boat, a bollard and a lamp
                                        // post
        rect(-60, 14, 120, 32);
        SetColour(cr, Rgb(0x12304a));
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) { // the lamp's reflection on the water
            // Four strips under the lamp, each narrower, lower and fainter than the last. k = 0 is
            // 10 wide at y 18 with alpha 0.8; k = 3 is 4 wide at y 33 with alpha 0.35.
            rect(-30 + k * 2, 18 + k * 5, 10 - k * 2, 1.5);
            SetColour(cr, Rgb(palette::kLamp, 0.8 - 0.15 * k));
            cairo_fill(cr);
        }
        cairo_move_to(cr, -60, 14);
        cairo_line_to(cr, 6, 14);
        cairo_line_to(cr, 6, 4);
        cairo_line_to(cr, -60, 4);
        fillInk();
        // Five joints, 13 pixels apart, across the face of the quay between y 8 and 14.
        for (int k = 0; k < 5; ++k) { // the quay's stones
            rect(-58 + k * 13, 8, 1, 6);
            SetColour(cr, Rgb(0x2a3050));
            cairo_fill(cr);
        }
        rect(-48, -10, 30, 14); // a shed at the back of the quay
        cairo_move_to(cr, -50, -10);
        cairo_line_to(cr, -33, -18);
        cairo_line_to(cr, -16, -10);
        fillInk();
        rect(-2, -2, 5, 6); // a bollard and its rope to the boat
        fillInk();
        cairo_move_to(cr, 1, 0);
        // The rope sags from the bollard at (1, 0) to the boat's upper edge at (22, 12).
        cairo_curve_to(cr, 12, 10, 18, 10, 22, 12);
        cairo_set_line_width(cr, 0.8);
        SetColour(cr, Rgb(0xc9b68a));
        cairo_stroke(cr);
        cairo_move_to(cr, 14, 12); // the boat, its mast and furled sail
        cairo_line_to(cr, 50, 12);
        cairo_line_to(cr, 44, 20);
        cairo_line_to(cr, 20, 20);
        cairo_close_path(cr);
        fillInk();
        // The mast runs at x 31 to 33 from y -22 to 12, and the sail is drawn from it to the
        // right.
        rect(31, -22, 2, 34);
        fillInk();
        cairo_move_to(cr, 33, -20);
        cairo_line_to(cr, 45, 8);
        cairo_line_to(cr, 33, 8);
        cairo_close_path(cr);
        SetColour(cr, Rgb(0x2a2a40));
        cairo_fill(cr);
        rect(-26, -24, 2, 28); // the lamp post, lit
        fillInk();
        // The glow goes on before the lantern pane, so the pane stays at full brightness on top.
        Glow(cr, -25, -26, 10, Rgb(palette::kLamp, 0.7));
        window(-28, -29, 7, 6);
        break;
    case map_places::kOfficeStoreHouseNow: // Lantern Rock: a rock in the sea with its lantern tower lit again
        rect(-60, 14, 120, 32);
        SetColour(cr, Rgb(0x12304a));
        cairo_fill(cr);
        // The rock is two curves meeting at (4, 6), closed back along y 26.
        cairo_move_to(cr, -40, 26);
        cairo_curve_to(cr, -30, 2, -6, 0, 4, 6);
        cairo_curve_to(cr, 18, 2, 34, 10, 42, 26);
        cairo_close_path(cr);
        fillInk();
        // The tower is a trapezoid, 16 wide at its foot and 10 wide at y -22.
        cairo_move_to(cr, -8, 4);
        cairo_line_to(cr, -5, -22);
        cairo_line_to(cr, 5, -22);
        cairo_line_to(cr, 8, 4);
        cairo_close_path(cr);
        SetColour(cr, Rgb(0xcfc6b0));
        cairo_fill(cr);
        // Two bands, one across the tower and a wider one at its top, filled together in red.
        rect(-6, -14, 12, 3);
        rect(-7, -26, 14, 4);
        SetColour(cr, Rgb(0x6b2436));
        cairo_fill(cr);
        // A wide glow of radius 22 goes round the lantern; the lit lantern and its ink cap are
        // drawn over it.
        Glow(cr, 0, -30, 22, Rgb(palette::kLamp, 0.6));
        window(-4, -33, 8, 7);
        cairo_move_to(cr, -7, -33);
        cairo_line_to(cr, 0, -39);
        cairo_line_to(cr, 7, -33);
        fillInk();
        for (int k = 0; k < 3; ++k) {
            rect(-50 + k * 30, 30 + (k % 2) * 6, 14, 1.2);
            SetColour(cr, Rgb(0x5a7da8, 0.6));
            cairo_fill(cr);
        }
        break;
    case map_places::kAnticShop: // the curiosity shop: an awning and a lit bay window with an urn in it
        // The shop body and gable are filled before the window, so the lit window lies on the ink.
        rect(-30, -26, 60, 52);
        fillInk();
        cairo_move_to(cr, -34, -26);
        cairo_line_to(cr, 0, -40);
        cairo_line_to(cr, 34, -26);
        fillInk();
        window(-22, 0, 30, 20);
        SetColour(cr, ink);
        // The urn is filled in ink over the lit window, so it shows dark against the light.
        cairo_move_to(cr, -10, 20);
        cairo_curve_to(cr, -16, 14, -14, 6, -8, 4);
        cairo_line_to(cr, -4, 4);
        cairo_curve_to(cr, 2, 6, 4, 14, -2, 20);
        cairo_fill(cr);
        // Six awning scallops 10 pixels apart, their colour alternating with k % 2.
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, -26 + k * 10, -8);
            cairo_line_to(cr, -21 + k * 10, -8);
            cairo_line_to(cr, -18 + k * 10, -2);
            cairo_line_to(cr, -29 + k * 10, -2);
            cairo_close_path(cr);
            SetColour(cr, Rgb(k % 2 ? 0x6b2436 : 0xefe3c8));
            cairo_fill(cr);
        }
        // A tall narrow lit pane to the right of the bay window, and two small lit panes above.
        window(14, 2, 8, 24);
        window(-16, -20, 8, 8);
        window(8, -20, 8, 8);
        break;
    case map_places::kTheatre: // the theatre: a pediment, columns and the red glow of its curtain
        // The pediment and the front are filled in ink. Then come the red opening and a darker
        // strip along its top.
        cairo_move_to(cr, -44, -10);
        cairo_line_to(cr, 0, -32);
        cairo_line_to(cr, 44, -10);
        fillInk();
        rect(-42, -10, 84, 36);
        fillInk();
        rect(-20, -2, 40, 28);
        SetColour(cr, Rgb(0xc8383a));
        cairo_fill(cr);
        rect(-20, -2, 40, 5);
        SetColour(cr, Rgb(0x7a1a24));
        cairo_fill(cr);
        // Four columns at x -36, -14, 8 and 30 are added as one path and filled by the next
        // fillInk, so two of them cross the red opening.
        for (int k = 0; k < 4; ++k)
            rect(-36 + k * 22, -8, 5, 34);
        fillInk();
        cairo_arc(cr, 0, -16, 4, 0, 2 * M_PI);
        SetColour(cr, lit);
        cairo_fill(cr);
        break;
    case map_places::kFactory: // the rope factory: saw-tooth roofs, a tall chimney and its smoke
        // For each k the path goes to a tooth's foot at (-44 + 22k, -6), up to (-22 + 22k, -16)
        // and straight down again. This gives three teeth from x -44 to 22, and the fill closes
        // the shape along y 26.
        cairo_move_to(cr, -44, 26);
        for (int k = 0; k < 3; ++k) {
            cairo_line_to(cr, -44 + k * 22, -6);
            cairo_line_to(cr, -22 + k * 22, -16);
            cairo_line_to(cr, -22 + k * 22, -6);
        }
        cairo_line_to(cr, 22, 26);
        fillInk();
        rect(28, -34, 9, 60);
        fillInk();
        for (int k = 0; k < 4; ++k) {
            // Four puffs above the chimney. Each is 5 pixels further right, 4 higher, 1 larger in
            // radius and 0.1 fainter than the last, from radius 4 at alpha 0.55 to radius 7 at
            // alpha 0.25.
            cairo_arc(cr, 34 + k * 5, -40 - k * 4, 4 + k, 0, 2 * M_PI);
            SetColour(cr, Rgb(0x8090a8, 0.55 - k * 0.1));
            cairo_fill(cr);
        }
        for (int k = 0; k < 4; ++k)
            window(-38 + k * 14, 6, 7, 6);
        break;
    case map_places::kDinnerHall: // the dining hall: tall arched windows, all lit
        // The body and cornice are filled in ink first, and the lit arches go on top.
        rect(-40, -16, 80, 42);
        fillInk();
        cairo_move_to(cr, -44, -16);
        cairo_line_to(cr, 44, -16);
        cairo_line_to(cr, 36, -26);
        cairo_line_to(cr, -36, -26);
        fillInk();
        for (int k = 0; k < 4; ++k) {
            const double x = -30 + k * 18;
            // Each window goes up its left side to y -4, then over a half circle of radius 5 from
            // angle pi to 0, which in cairo's y-down space bulges upwards. It then goes down the
            // right side to y 14.
            cairo_move_to(cr, x, 14);
            cairo_line_to(cr, x, -4);
            cairo_arc(cr, x + 5, -4, 5, M_PI, 0);
            cairo_line_to(cr, x + 10, 14);
            SetColour(cr, lit);
            cairo_fill(cr);
        }
        break;
    case map_places::kCircus1:   // the circus tent: striped, with its flag
    case map_places::kCircus2: { // the circus wagons
        // The two circus places share one case, and the place value chooses the scene.
        if (place == map_places::kCircus1) {
            cairo_move_to(cr, -40, 26);
            cairo_curve_to(cr, -30, 0, -10, -20, 0, -30);
            cairo_curve_to(cr, 10, -20, 30, 0, 40, 26);
            cairo_close_path(cr);
            SetColour(cr, Rgb(0xefe3c8));
            // The tent path is kept and used as a clip, so the red triangles fanned from the apex
            // only colour the tent. With k = -3, -1, 1, 3 each triangle spans x 12k to 12(k + 1)
            // at the base, so the last one, 36 to 48, is cut at the tent edge at x 40.
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip(cr);
            for (int k = -3; k <= 3; k += 2) {
                cairo_move_to(cr, 0, -30);
                cairo_line_to(cr, k * 12, 26);
                cairo_line_to(cr, (k + 1) * 12, 26);
                cairo_close_path(cr);
            }
            SetColour(cr, Rgb(0xb8303a));
            cairo_fill(cr);
            // Restore drops the clip, so the flagpole, flag and entrance are not confined to the
            // tent.
            cairo_restore(cr);
            rect(-1, -40, 2, 12);
            fillInk();
            cairo_move_to(cr, 1, -40);
            cairo_line_to(cr, 12, -36);
            cairo_line_to(cr, 1, -32);
            SetColour(cr, Rgb(palette::kLamp));
            cairo_fill(cr);
            cairo_move_to(cr, -8, 26);
            cairo_line_to(cr, 0, 8);
            cairo_line_to(cr, 8, 26);
            SetColour(cr, lit);
            cairo_fill(cr);
        } else {
            // Two wagons side by side at x -46 and x 2, each 42 wide; w also picks the body
            // colour.
            for (int w = 0; w < 2; ++w) {
                const double x = -46 + w * 48;
                RoundedRect(cr, x, -12, 42, 28, 6);
                SetColour(cr, Rgb(w ? 0x2f7f86 : 0x6b2436));
                cairo_fill(cr);
                window(x + 8, -4, 10, 8);
                window(x + 24, -4, 10, 8);
                for (int k = 0; k < 2; ++k) {
                    // Wheels at x + 9 and x + 33, in ink with a small brass hub.
                    cairo_arc(cr, x + 9 + k * 24, 18, 6, 0, 2 * M_PI);
                    SetColour(cr, ink);
                    cairo_fill(cr);
                    cairo_arc(cr, x + 9 + k * 24, 18, 2, 0, 2 * M_PI);
                    SetColour(cr, Rgb(palette::kBrass));
                    cairo_fill(cr);
                }
                // The curved roof overhangs the body by 2 pixels on each side; the fill closes it
                // along y -12.
                cairo_move_to(cr, x - 2, -12);
                cairo_curve_to(cr, x + 10, -22, x + 32, -22, x + 44, -12);
                SetColour(cr, ink);
                cairo_fill(cr);
            }
        }
        break;
    }
    case map_places::kMuseum: // the museum: a temple front with a dome behind
        // Dome, pediment, architrave and base are filled in ink. Six light columns 14 pixels apart
        // go on top, then a lit pane in the middle.
        cairo_arc(cr, 0, -16, 16, M_PI, 0);
        fillInk();
        cairo_move_to(cr, -42, -6);
        cairo_line_to(cr, 0, -22);
        cairo_line_to(cr, 42, -6);
        fillInk();
        rect(-40, -6, 80, 4);
        rect(-44, 20, 88, 6);
        fillInk();
        for (int k = 0; k < 6; ++k)
            rect(-36 + k * 14, -2, 6, 22);
        SetColour(cr, Rgb(0xd8cfb8));
        cairo_fill(cr);
        window(-4, 4, 8, 16);
        break;
    case map_places::kJournalistHouse: // the journalist's house: a narrow tall house, the top window lit, a
                                       // printed sheet sign
        rect(-16, -26, 32, 52);
        fillInk();
        cairo_move_to(cr, -20, -26);
        cairo_line_to(cr, 0, -42);
        cairo_line_to(cr, 20, -26);
        fillInk();
        rect(20, -8, 22, 34);
        fillInk();
        window(-8, -18, 16, 10);
        rect(-8, 0, 6, 8);
        rect(2, 0, 6, 8);
        SetColour(cr, Rgb(0x2a3050));
        cairo_fill(cr);
        // A small ivory sheet to the left, with three ink lines ruled across it and stroked
        // together at width 1.
        rect(-22, 6, 12, 9);
        SetColour(cr, Rgb(palette::kIvory));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, ink);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -20, 8.5 + k * 2.5);
            cairo_line_to(cr, -12, 8.5 + k * 2.5);
        }
        cairo_stroke(cr);
        window(26, 0, 8, 8);
        break;
    case map_places::kRichardRoom: // Richard's room: his window, a lamp lit inside
        // The wall comes first, then the lamp glow, then a thick ink frame with a cross. Drawn in
        // this order, the bars cross over the glow.
        rect(-26, -30, 52, 56);
        SetColour(cr, Rgb(0x3a2a1c));
        cairo_fill(cr);
        Glow(cr, 0, 2, 30, Rgb(palette::kLamp, 0.9), 1.0);
        cairo_set_line_width(cr, 4);
        SetColour(cr, ink);
        rect(-26, -30, 52, 56);
        cairo_move_to(cr, 0, -30);
        cairo_line_to(cr, 0, 26);
        cairo_move_to(cr, -26, -4);
        cairo_line_to(cr, 26, -4);
        cairo_stroke(cr);
        // A lamp base in ink, with a lit half-disc on top of it.
        cairo_move_to(cr, -6, 20);
        cairo_line_to(cr, -3, 8);
        cairo_line_to(cr, 3, 8);
        cairo_line_to(cr, 6, 20);
        fillInk();
        cairo_arc(cr, 0, 6, 4, M_PI, 0);
        SetColour(cr, lit);
        cairo_fill(cr);
        rect(-40, 20, 80, 6);
        fillInk();
        break;
    }
}

// Builds one medallion. The place scene is clipped to an oval with radii 58 by 40 and painted over
// a sky gradient with ten stars. It is then framed by a gilt ring and a thin outer line. When
// selected is set, a glow goes behind and the outer line is bright; otherwise the oval is
// darkened.
TPicture LocationVignette(int place, bool selected) {
    TCanvas c(kMedallionWidth, kMedallionHeight);
    cairo_t* cr = c.Cr();
    const double cx = kMedallionWidth / 2.0, cy = kMedallionHeight / 2.0;
    const double rx = 58, ry = 40;
    if (selected)
        Glow(cr, cx, cy, cx, Rgb(palette::kLamp, 0.55), 0.6);
    // Adds an ellipse path by scaling a unit circle between save and restore. The path keeps its
    // shape but the scale is undone, so later stroke widths are not stretched.
    auto oval = [cr, cx, cy](double a, double b) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, a, b);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    cairo_save(cr);
    oval(rx, ry);
    cairo_clip(cr);
    // The sky runs from its darkest stop at the top of the oval to its lightest at the foot.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.14, 0.32);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.34, 0.38, 0.58);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.56, 0.46, 0.50);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Seeding with 900 plus the place gives each place its own stars. The selected and unselected
    // medallions of one place get the same stars.
    TRandom rnd(900 + place);
    for (int k = 0; k < 10; ++k) {
        // Stars fall only in the upper half of the oval's box (y from cy - ry to cy); the clip
        // trims those in the box corners outside the oval.
        cairo_arc(cr, rnd.Uniform(cx - rx, cx + rx), rnd.Uniform(cy - ry, cy), rnd.Uniform(0.5, 1.2), 0,
                  2 * M_PI);
        SetColour(cr, Rgb(0xfff4d0, rnd.Uniform(0.4, 0.9)));
        cairo_fill(cr);
    }
    // Moves the origin to four pixels below the oval centre and shrinks the scene to 95 percent,
    // so scene x ±60 becomes ±57 pixels, inside the 58 pixel radius.
    cairo_translate(cr, cx, cy + 4);
    cairo_scale(cr, 0.95, 0.95);
    VignetteScene(cr, place);
    // Restore drops the clip and the scene transform before the frame is drawn.
    cairo_restore(cr);
    if (!selected) {
        // Not chosen: the picture sinks into the night.
        oval(rx, ry);
        SetColour(cr, Rgb(0x0b1430, 0.45));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 5);
    // A 5 pixel gilt ring centred 2.5 pixels outside the oval. Its inner side starts exactly at
    // the oval edge, and it spans 58 to 63 pixels horizontally.
    oval(rx + 2.5, ry + 2.5);
    SetGilt(cr, cx - rx, cy - ry, cx + rx, cy + ry);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    // A thin line just outside the gilt ring, at radii 63.5 by 45.5.
    oval(rx + 5.5, ry + 5.5);
    SetColour(cr, selected ? Rgb(palette::kLampHot) : Rgb(0x3a2810));
    cairo_stroke(cr);
    return c.Picture();
}

// Builds one lit window sprite of the table size w by h. The lit pane is 2 pixels smaller than the
// sprite and centred in it.
TPicture MapWindow(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    DrawLitWindow(cr, w / 2.0, h / 2.0, w - 2, h - 2, std::max(w, h) / 2.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.6);
    // The bars sit at half width and 45 percent height, inset one pixel at their ends, matching
    // the dark panes of DrawCity.
    cairo_move_to(cr, w / 2.0, 1);
    cairo_line_to(cr, w / 2.0, h - 1);
    cairo_move_to(cr, 1, h * 0.45);
    cairo_line_to(cr, w - 1, h * 0.45);
    cairo_stroke(cr);
    return c.Picture();
}

// Paints a radial gradient centred on one corner of the 128 pixel tile. The tile stays clear up to
// 0.8 of 128 (102.4 pixels) from that corner and darkens to alpha 0.75 at 128 pixels.
TPicture SpotCorner(int quarter) {
    TCanvas c(128, 128);
    cairo_t* cr = c.Cr();
    // quarter 0 puts the centre at the bottom right, 1 at the bottom left, 2 at the top left and 3
    // at the top right.
    const double cx = (quarter == 1 || quarter == 2) ? 0 : 128, cy = quarter >= 2 ? 0 : 128;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 128);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.02, 0.75);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return c.Picture();
}

// The pin over the selected place: a small brass lantern, lit, on a point that stands on the place.
TPicture PlaceMarker() {
    // Builds a 36 by 60 picture. A glow surrounds the lantern, and a brass point with its tip at
    // (18, 58) sits near the bottom middle. The lit lantern body spans y 10 to 30, and a brass
    // roof rises to y 3.
    TCanvas c(36, 60);
    cairo_t* cr = c.Cr();
    Glow(cr, 18, 20, 17, Rgb(palette::kLampHot, 0.9), 1.0);
    cairo_move_to(cr, 9, 30);
    cairo_line_to(cr, 18, 58);
    cairo_line_to(cr, 27, 30);
    cairo_close_path(cr);
    FillAndOutline(cr, Rgb(palette::kBrass), Rgb(0x3a2810), 1.2);
    RoundedRect(cr, 10, 10, 16, 20, 4);
    FillAndOutline(cr, Rgb(palette::kLampHot), Rgb(0x3a2810), 2);
    cairo_move_to(cr, 18, 10);
    cairo_line_to(cr, 18, 30);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 10);
    cairo_line_to(cr, 18, 3);
    cairo_line_to(cr, 28, 10);
    cairo_close_path(cr);
    FillAndOutline(cr, Rgb(palette::kBrass), Rgb(0x3a2810), 1);
    return c.Picture();
}

// The office button: a brass letter plate in a gilt ring on navy, like the other frames of the
// game; with new mail an envelope stands in its slot.
TPicture OfficeButton(bool mail) {
    // Layers from back to front: a navy disc of radius 56, then a gilt ring of width 6 at radius
    // 54 (51 to 57). Next comes a thin dark line at radius 58, reaching 58.75 and so still inside
    // the 120 pixel canvas.
    TCanvas c(120, 120);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 60, 60, 56, 0, 2 * M_PI);
    // The gradient's inner circle sits up and to the left of the centre, at (50, 44), so the disc
    // is brightest on that side.
    cairo_pattern_t* navy = cairo_pattern_create_radial(50, 44, 6, 60, 60, 60);
    cairo_pattern_add_color_stop_rgb(navy, 0, 0.16, 0.23, 0.40);
    cairo_pattern_add_color_stop_rgb(navy, 1, 0.05, 0.08, 0.19);
    cairo_set_source(cr, navy);
    cairo_fill(cr);
    cairo_pattern_destroy(navy);
    cairo_arc(cr, 60, 60, 54, 0, 2 * M_PI);
    SetGilt(cr, 10, 10, 110, 110);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, 60, 60, 58, 0, 2 * M_PI);
    SetColour(cr, Rgb(0x3a2810));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The brass plate with its slot and two screws.
    BrassPlate(cr, {24, 56, 96, 90, 6, 0.7, 0.35, Rgb(palette::kLampHot), Rgb(palette::kBrassDark)});
    // The dark slot, 52 by 8, inside the plate.
    RoundedRect(cr, 34, 66, 52, 8, 3);
    SetColour(cr, Rgb(0x1a1208));
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        // The two screws at x 30 and x 90, at y 82.
        cairo_arc(cr, 30 + k * 60, 82, 2.5, 0, 2 * M_PI);
        SetColour(cr, Rgb(0x5a4018));
        cairo_fill(cr);
    }
    if (mail) {
        // An envelope in the slot, its seal red.
        cairo_save(cr);
        cairo_translate(cr, 60, 48);
        cairo_rotate(cr, -0.12);
        cairo_translate(cr, 0, -1);
        DrawEnvelope(cr, 52, 38, 5, Rgb(palette::kIvory));
        cairo_restore(cr);
        // The plate again in front of the envelope's lower half.
        BrassPlate(cr, {24, 66, 96, 90, 6, 0.0, 0.0, Rgb(palette::kLampHot), Rgb(palette::kBrassDark)});
        RoundedRect(cr, 34, 66, 52, 3, 1.5);
        SetColour(cr, Rgb(0x1a1208));
        cairo_fill(cr);
    } else {
        // No mail: an envelope engraved in brass above the plate.
        cairo_rectangle(cr, 44, 30, 32, 20);
        cairo_move_to(cr, 44, 30);
        cairo_line_to(cr, 60, 42);
        cairo_line_to(cr, 76, 30);
        SetColour(cr, Rgb(palette::kBrass, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c.Picture();
}

// The bar along the bottom: a dark band with a brass rail.
TPicture BarPiece(int w) {
    // The body fills from y 6 to the bottom. A 5 pixel rail starts at y 2, and a 2 pixel shade
    // under the rail fades to transparent. Rows 0 and 1 are not painted.
    TCanvas c(w, kBarHeight);
    cairo_t* cr = c.Cr();
    // Opaque, so that overlapping pieces leave no darker seam.
    VerticalGradient(cr, 0, 6, w, kBarHeight - 6, Rgb(0x1d2b52), Rgb(0x070c1e));
    // The rail overlaps the body's first row at y 6, so no gap is left between them.
    VerticalGradient(cr, 0, 2, w, 5, Rgb(palette::kLampHot), Rgb(palette::kBrass));
    VerticalGradient(cr, 0, 7, w, 2, Rgb(palette::kBrassDark), Rgb(palette::kBrassDark, 0.0));
    return c.Picture();
}

// A tall narrow arrow beside the bar's three places.
TPicture BarArrow(bool right, int state) {
    // State 0 is the plain brass arrow, and state 1 is the same arrow moved one pixel right and
    // down. State 2 adds a glow and a hot fill, and state 3 uses grey fill and outline. Any other
    // value draws like state 0.
    constexpr int kW = 22, kH = 64;
    TCanvas c(kW, kH);
    cairo_t* cr = c.Cr();
    if (state == 2)
        Glow(cr, kW / 2.0, kH / 2.0, kW, Rgb(palette::kLamp, 0.5), 0.5);
    const double shift = state == 1 ? 1 : 0;
    // The tip sits 3 pixels from the side it points to, and the back edge 4 pixels from the other
    // side, in both directions.
    const double tip = right ? kW - 3 : 3, back = right ? 4 : kW - 4;
    cairo_move_to(cr, back + shift, 6 + shift);
    cairo_line_to(cr, tip + shift, kH / 2.0 + shift);
    cairo_line_to(cr, back + shift, kH - 6 + shift);
    cairo_close_path(cr);
    const TColour fill = state == 3   ? Rgb(0x5a5a60)
                         : state == 2 ? Rgb(palette::kLampHot)
                                      : Rgb(palette::kBrass);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, state == 3 ? Rgb(0x303036) : Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    return c.Picture();
}

// The place of each entry of the stage list (list position when it names none), as the game reads it.
std::vector<int> ListPlaces(TGenerator& gen) {
    // Reads game_stages_list.xml through the generator and walks the stage children of the root in
    // order. A stage with a place attribute gets what FindPlace returns for its key. A stage
    // without one gets its index modulo the place count, so the stage at index 13 gets place 1.
    // With no root element the result is empty.
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    std::vector<int> places;
    if (const TiXmlElement* root = doc.RootElement())
        for (const TiXmlElement* s = root->FirstChildElement("stage"); s;
             s = s->NextSiblingElement("stage")) {
            // places.size() is taken before the push, so it is this stage's index.
            int place = static_cast<int>(places.size()) % map_places::kCount;
            if (const char* key = s->Attribute("place"))
                place = map_places::FindPlace(key);
            places.push_back(place);
        }
    return places;
}

} // namespace

// Renders the map art and registers each picture under its global id. It covers the backgrounds,
// sea, clouds, lights, the haunted house with its fog and light, the animation sheet, the location
// bar, one lit sprite per map window and two medallions per location slot. Where a texture is set
// up with Atlas here, that call comes before the Regions placed on it.
void DrawMap(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& G = gen.mGlobal;
    // Both city pictures share one texture, one above the other.
    t.Atlas(G.mTextures[global::kTexMapBackground], 1024);
    t.Region(G, global::kMapBackground, global::kTexMapBackground, MapBackground(false));
    t.Region(G, global::kMapBackgroundLate, global::kTexMapBackground, MapBackground(true));
    t.Region(G, global::kMapSea, global::kTexMapSea, Sea(), true);
    t.Atlas(G.mTextures[global::kTexSeaWater], 512);
    t.Region(G, global::kMapSeaWater, global::kTexSeaWater, SeaWater(), true);
    {
        // The clouds canvas and generator are scoped to this block, and only the picture is kept.
        TCanvas c(1024, 220);
        TRandom rnd(84);
        DrawFogBand(c.Cr(), rnd, 1024, 220, Rgb(0x7a86b0, 0.22), 24);
        t.Region(G, global::kMapClouds, global::kTexMapClouds, c.Picture(), true);
    }
    t.Region(G, global::kMapCityLights, global::kTexMapCityLight, CityLights(), true);
    t.Atlas(G.mTextures[global::kTexDeadHouse], 256);
    t.Region(G, global::kMapDeadHouse, global::kTexDeadHouse, DeadHouse(), true);
    {
        TCanvas c(256, 128);
        TRandom rnd(85);
        DrawFogBand(c.Cr(), rnd, 256, 128, Rgb(0x9fb0c8, 0.4), 12);
        // Thinning out to both sides, so the drifting band has no edges.
        TPicture fog = c.Picture();
        // The alpha of each column is scaled by sin(pi (x + 0.5) / 256). Columns 0 and 255 keep
        // about 0.006 of their alpha, while columns 127 and 128 keep nearly all of it.
        for (int y = 0; y < fog.mHeight; ++y)
            for (int x = 0; x < fog.mWidth; ++x)
                fog.At(x, y)[3] =
                    static_cast<uint8_t>(fog.At(x, y)[3] * std::sin(M_PI * (x + 0.5) / fog.mWidth));
        t.Atlas(G.mTextures[global::kTexDeadHouseFog], 256);
        t.Region(G, global::kMapDeadHouseFog, global::kTexDeadHouseFog, fog, true);
    }
    t.Atlas(G.mTextures[global::kTexDeadHouseLight], 128);
    t.Region(G, global::kMapDeadHouseLight, global::kTexDeadHouseLight,
             SoftGlow(128, 128, Rgb(0x9fe0c0, 0.8)), true);

    t.Atlas(G.mTextures[global::kTexMapAnimations], 1024);
    t.Region(G, global::kMapAllLit, global::kTexMapAnimations,
             WithEmoji(Panel(420, 120, 18), 0x1F3EE, 170, 20, 80));
    t.Region(G, global::kMapOfficeButtonActive, global::kTexMapAnimations, OfficeButton(true));
    t.Region(G, global::kMapOfficeButtonInactive, global::kTexMapAnimations, OfficeButton(false));
    t.Region(G, global::kMapPlaceMarker, global::kTexMapAnimations, PlaceMarker());
    t.Region(G, global::kMapOfficeButtonGlow, global::kTexMapAnimations,
             SoftGlow(140, 140, Rgb(palette::kLamp, 0.8)));
    t.Region(G, global::kMapSmoke, global::kTexMapAnimations, SoftGlow(48, 48, Rgb(0x8090a8, 0.5)));
    // The four corner tiles get consecutive ids from kMapSpotCorner0, in quarter order 0 to 3.
    for (int q = 0; q < 4; ++q)
        t.Region(G, global::kMapSpotCorner0 + q, global::kTexMapAnimations, SpotCorner(q));
    t.Region(G, global::kMapLamp, global::kTexMapAnimations, SoftGlow(40, 40, Rgb(palette::kLamp, 0.9)));
    {
        const TColour dark = Rgb(0x0a0d1a, 0.95);
        // An emoji picture of size 20, given the dark colour and painted 10 pixels in on a 40 by
        // 20 canvas.
        TCanvas gull(40, 20);
        gull.Paint(EmojiPicture(0x1F426, 20, &dark), 10, 0);
        t.Region(G, global::kMapGull, global::kTexMapAnimations, gull.Picture());
    }
    t.Region(G, global::kMapShip, global::kTexMapAnimations, SoftGlow(24, 24, Rgb(0xff6a5a, 0.9)));
    // Four states per direction, with consecutive ids from kMapArrowRight0 and kMapArrowLeft0 in
    // state order.
    for (int s = 0; s < 4; ++s) {
        t.Region(G, global::kMapArrowRight0 + s, global::kTexMapAnimations, BarArrow(true, s));
        t.Region(G, global::kMapArrowLeft0 + s, global::kTexMapAnimations, BarArrow(false, s));
    }

    t.Atlas(G.mTextures[global::kTexMapLocationBar], 256);
    // The bar runs from edge to edge under the office button and the map's buttons, so its ends carry
    // no posts (they would stand under those buttons).
    t.Region(G, global::kMapLocationBarLeft, global::kTexMapLocationBar, BarPiece(40));
    t.Region(G, global::kMapLocationBarMiddle, global::kTexMapLocationBar, BarPiece(64));
    t.Region(G, global::kMapLocationBarRight, global::kTexMapLocationBar, BarPiece(40));

    t.Atlas(G.mTextures[global::kTexMapWindows], 512);
    // One lit sprite per window id, sized from the table entry of the same index, so kPlaces needs
    // at least kMapWindowCount entries.
    for (int i = 0; i < global::kMapWindowCount; ++i)
        t.Region(G, global::kMapWindow0 + i, global::kTexMapWindows,
                 MapWindow(map_windows::kPlaces[i].mWidth, map_windows::kPlaces[i].mHeight));

    // One medallion per stage of the list, showing its place; the reserved rest cycles through the places.
    const std::vector<int> places = ListPlaces(gen);
    // Slots past the end of the stage list fall back to i modulo the place count: with five
    // stages, slot 5 shows place 5 and slot 14 shows place 2. Each slot gets an unselected
    // medallion on kTexChooseStageGray and a selected one on kTexChooseStage.
    for (int i = 0; i < global::kMapLocationCount; ++i) {
        const int place =
            i < static_cast<int>(places.size()) ? places[static_cast<size_t>(i)] : i % map_places::kCount;
        t.Region(G, global::kMapLocation0 + i, global::kTexChooseStageGray, LocationVignette(place, false));
        t.Region(G, global::kMapLocationSelected0 + i, global::kTexChooseStage,
                 LocationVignette(place, true));
    }
}

} // namespace contentgen
