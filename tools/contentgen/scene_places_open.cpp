// The places open to the sky or the harbour: the quay, the night market, the roofs, the harbour
// warehouse, the conservatory and the observatory.
#include <cmath>

#include "tools/contentgen/scene_finish.h"
#include "tools/contentgen/scene_painting.h"
#include "tools/contentgen/scene_places.h"
#include "tools/contentgen/scenery.h"

namespace contentgen {
namespace places {

namespace {

constexpr double kPi = 3.14159265358979;

// What may be seen in the sky.
const char* const kSkyKinds =
    "moon,crescent,half_moon,mercury,venus,earth,mars,jupiter,saturn,uranus,neptune,pluto,probe,moth";

// Wraps a light's centre and reach together with its colour. The strength goes in as Rgb's second
// argument beside the colour, so TLamp has no separate strength field. Each place file keeps its
// own copy of these helpers in an anonymous namespace, so the same names can exist in both files.
TLamp Lamp(double x, double y, double r, uint32_t colour, double strength) {
    return TLamp{x, y, r, Rgb(colour, strength)};
}

// Packages a finished picture with the screen position of its top-left corner and the absorbing
// flag.
TFrontPiece Front(TPicture picture, int x, int y, bool absorbing) {
    TFrontPiece f;
    f.mPicture = std::move(picture);
    f.mX = x;
    f.mY = y;
    f.mAbsorbing = absorbing;
    return f;
}

// Sets the picture's bottom edge on the bottom of the 768-pixel screen, then lowers it by sink.
// Example: a 170-high rope coil with sink 10 gets y = 768 - 170 + 10 = 608, so its last 10 rows
// fall below the screen. The height is read on its own line, before the picture is moved into
// Front.
TFrontPiece Standing(TPicture picture, int x, bool absorbing, int sink = 0) {
    const int y = 768 - picture.mHeight + sink;
    return Front(std::move(picture), x, y, absorbing);
}

// Paints a street lamp centred on x. The post is 10 wide and runs from top to base, with a 24×12
// foot. Above it come a glow 14 above top, a lantern body that narrows from 28 wide at top to 18
// wide 30 higher, and a 32×6 cap 36 above top. The glow is painted before the lantern, so the lit
// body covers the middle of its own halo.
void LampPost(cairo_t* cr, double x, double top, double base) {
    cairo_rectangle(cr, x - 5, top, 10, base - top);
    VerticalGradient(cr, x - 5, top, 10, base - top, Rgb(0x2a2a30), Rgb(0x141418));
    cairo_rectangle(cr, x - 12, base - 12, 24, 12);
    SetColour(cr, Rgb(0x141418));
    cairo_fill(cr);
    Glow(cr, x, top - 14, 160, Rgb(palette::kLamp, 0.5), 1.2);
    cairo_move_to(cr, x - 14, top);
    cairo_line_to(cr, x + 14, top);
    cairo_line_to(cr, x + 9, top - 30);
    cairo_line_to(cr, x - 9, top - 30);
    cairo_close_path(cr);
    SetColour(cr, Rgb(palette::kLampHot));
    cairo_fill(cr);
    cairo_rectangle(cr, x - 16, top - 36, 32, 6);
    SetColour(cr, Rgb(0x141418));
    cairo_fill(cr);
}

// A string of paper lanterns hanging between two points.
TPicture LanternString(int w, int h, uint32_t seed) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // The cord is a cubic curve from (0,4) to (w,4) with both control points at 0.8h. At its
    // middle it reaches 4/8 + 0.8h·6/8 + 4/8 = 1 + 0.6h.
    cairo_move_to(cr, 0, 4);
    cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.7, h * 0.8, w, 4);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0x101010));
    cairo_stroke(cr);
    const uint32_t colours[] = {0xd84a3a, 0xe8a83a, 0xd86a8a};
    // Eleven lanterns, at t = 1/12 … 11/12, and none at the two fixed ends. Their colours cycle
    // through the three entries by k % 3.
    for (int k = 1; k < 12; ++k) {
        const double t = k / 12.0;
        const double x = w * t;
        // A parabola that meets the cord at both ends and at its middle. At t = 0.5 it gives 4 +
        // (0.8h - 4)·0.75 = 1 + 0.6h, the same as the curve. For h = 110 both give y = 67, so the
        // middle lantern hangs on the cord.
        const double y = 4 + (h * 0.8 - 4) * 4 * t * (1 - t) * 0.75;
        // The circle is built under a vertical stretch of 1.3. This makes each lantern an ellipse
        // 20 wide and 26 tall, centred 12 below the cord. Restoring before the fill keeps the path
        // as built and drops the stretch for everything after.
        cairo_save(cr);
        cairo_translate(cr, x, y + 12);
        cairo_scale(cr, 1.0, 1.3);
        cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Rgb(colours[k % 3]));
        cairo_fill(cr);
        Glow(cr, x, y + 12, 16, Rgb(palette::kLampHot, 0.6), 1.0);
    }
    return c.Picture();
}

} // namespace

TPlace Harbour(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    DrawNightSky(cr, 1024, 768, 0, seed);
    DrawMoon(cr, 700, 90, 40);
    // Captured after only the sky and moon are painted. SkyMask later gets this picture together
    // with the finished back, so anything painted before this point belongs to the sky picture.
    const TPicture sky = c.Picture();
    DrawRooftops(cr, rnd, 0, 1024, 330, 60, 160, Rgb(0x141b33), Rgb(palette::kLamp, 0.8), 0.15);
    DrawWater(cr, rnd, 330, 1024, 150, {180, 520, 700});
    // A moored ship's hull and mast.
    cairo_move_to(cr, 560, 350);
    cairo_line_to(cr, 860, 350);
    cairo_line_to(cr, 830, 400);
    cairo_line_to(cr, 590, 400);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x0c1020));
    cairo_fill(cr);
    // The mast needs no colour of its own: cairo keeps the source that SetColour set for the hull
    // after the fill.
    cairo_rectangle(cr, 700, 160, 6, 190);
    cairo_fill(cr);
    // The quay: its stone edge and its cobbles.
    paint::StoneFloor(cr, rnd, 470, 768, 0x5a5a66);
    // A 26-pixel quay edge at y 470, the value later given as the horizon. The quay's surface is
    // set by hand 4 pixels lower, at 474, from x 240 to 860.
    cairo_rectangle(cr, 0, 470, 1024, 26);
    VerticalGradient(cr, 0, 470, 1024, 26, Rgb(0x8a8a96), Rgb(0x4a4a56));
    p.mSurfaces.push_back(TSurface{240, 860, 474});
    // Crate paints a crate and returns a surface, so each crate painted here is also a place where
    // things can lie.
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 30, 430, 200, 110, 0x6a4a2a));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 60, 330, 150, 96, 0x7a5632));
    // Barrel returns nothing, so the barrels' tops are set by hand. The first, 265–335 at y 482,
    // is centred on the barrel's x of 300 and is 70 wide, inside its painted width of 90. The
    // second is centred on 400 and is 64 wide, for a barrel 80 wide.
    paint::Barrel(cr, 300, 600, 90, 120, 0x5a3a1c);
    p.mSurfaces.push_back(TSurface{265, 335, 482});
    paint::Barrel(cr, 400, 590, 80, 110, 0x6a4020);
    p.mSurfaces.push_back(TSurface{368, 432, 482});
    // Crates stacked at the right, a fish stall's bench and the net drying over it.
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 660, 420, 170, 100, 0x5a3c20));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 690, 330, 120, 84, 0x6a4a2a));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 640, 560, 190, 90, 0x6a4a2a));
    // More cargo waiting at the far right and a low crate on the cobbles in front of the bench.
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 850, 460, 174, 110, 0x5a3c20));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 872, 370, 130, 90, 0x7a5632));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 430, 636, 150, 70, 0x6a4a2a));
    // Painted after the crates and before the bench, so the bench covers the foot of the post. The
    // lantern spans y 210–240, near the lamp light set at (500, 220).
    LampPost(cr, 500, 240, 600); // behind the bench
    p.mAreas.push_back(paint::Table(cr, 300, 540, 300, 44, 80, 0x4a3424, 0));
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Rgb(0xb8b090, 0.35));
    // The drying net has thirteen strands, one for each t of 0, 0.08 … 0.96. Each adds a vertical
    // curve that moves in from x 300+300t at y 300 to 310+280t at y 470, and a horizontal line at
    // 300+170t. All the subpaths gather on one path and are stroked once after the loop, in the
    // pale colour at 0.35 set just before.
    for (double t = 0; t <= 1.0; t += 0.08) {
        cairo_move_to(cr, 300 + 300 * t, 300);
        cairo_curve_to(cr, 300 + 300 * t, 380, 320 + 260 * t, 420, 310 + 280 * t, 470);
        cairo_move_to(cr, 300, 300 + 170 * t);
        cairo_line_to(cr, 600, 300 + 170 * t);
    }
    cairo_stroke(cr);
    paint::Sack(cr, 260, 700, 90, 90, 0x9a8a60);
    p.mBack = c.Picture();
    p.mSky = SkyMask(sky, p.mBack);
    p.mHorizon = 470;
    // The open cobbled strip from y 660 to 752, in front of the quay and the bench.
    p.mAreas.push_back(TArea{20, 660, 840, 752, true, false, std::string(), 0.6});
    p.mLight.mAmbient = TColour{0.6, 0.64, 0.78, 1};
    // A warm light at the lamp post's lantern, and a faint blue one at (700, 90), the same point
    // DrawMoon was given.
    p.mLight.mLamps = {Lamp(500, 220, 520, palette::kLamp, 0.8), Lamp(700, 90, 300, 0xb0c0ff, 0.25)};
    p.mLight.mVignette = 0.55;
    // A rope coil at the left edge, sunk 10, and an oil drum at x 640, sunk 6.
    p.mFront.push_back(Standing(paint::RopeCoil(170, 0xa08050), 0, true, 10));
    p.mFront.push_back(Standing(paint::OilDrum(100, 150, 0x2a4a6a), 640, true, 6));
    return p;
}

TPlace Market(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    DrawNightSky(cr, 1024, 768, 0, seed);
    const TPicture sky = c.Picture();
    // House fronts close by, with lit windows.
    for (double x = 0; x < 1024; x += 170) {
        const double top = rnd.Uniform(40, 120);
        cairo_rectangle(cr, x, top, 168, 430 - top);
        SetColour(cr, Rgb(rnd.Uniform(0, 1) < 0.5 ? 0x2a2430 : 0x30283a));
        cairo_fill(cr);
        // The gable peaks 50 above the front and overhangs it by 6 on each side.
        cairo_move_to(cr, x - 6, top);
        cairo_line_to(cr, x + 84, top - 50);
        cairo_line_to(cr, x + 174, top);
        cairo_close_path(cr);
        SetColour(cr, Rgb(0x1a1420));
        cairo_fill(cr);
        // Exactly three rows always fit. The first row starts at top+30 (70–150) and the third at
        // top+210 (250–330), both under 340, while a fourth would start at 340 or more. Columns
        // start only at x+30 and x+100, so each house gets six windows.
        for (double wy = top + 30; wy < 340; wy += 90)
            for (double wx = x + 30; wx < x + 150; wx += 70) {
                // About half the panes are lit at random. A dark pane is a 34×48 rectangle from
                // (wx+1, wy+2), whose centre is (wx+18, wy+26): the same point and size handed to
                // DrawLitWindow.
                if (rnd.Uniform(0, 1) < 0.5)
                    DrawLitWindow(cr, wx + 18, wy + 26, 34, 48, 40);
                else {
                    cairo_rectangle(cr, wx + 1, wy + 2, 34, 48);
                    SetColour(cr, Rgb(0x0c0a14));
                    cairo_fill(cr);
                }
            }
    }
    paint::StoneFloor(cr, rnd, 430, 768, 0x5a4a4a);
    // Two stalls with awnings.
    for (int s = 0; s < 2; ++s) {
        // Stall 0 spans 60–400 and stall 1 spans 470–830. Their posts are 8 wide, stand 6 in from
        // each side and run from y 300 to 500.
        const double x = s == 0 ? 60 : 470, w = s == 0 ? 340 : 360;
        cairo_rectangle(cr, x + 6, 300, 8, 200);
        cairo_rectangle(cr, x + w - 14, 300, 8, 200);
        SetColour(cr, Rgb(0x3a2414));
        cairo_fill(cr);
        // Awning scallops are 40 wide, from y 290 to 330, with a bottom curve dipping to about
        // 341. They alternate red and cream by their index from the stall's left edge; an even (ax
        // - x) / 40 is red. The 340-wide stall gets nine scallops, the last overhanging its edge
        // by 20.
        for (double ax = x; ax < x + w; ax += 40) {
            cairo_move_to(cr, ax, 290);
            cairo_line_to(cr, ax + 40, 290);
            cairo_line_to(cr, ax + 40, 330);
            cairo_curve_to(cr, ax + 30, 345, ax + 10, 345, ax, 330);
            cairo_close_path(cr);
            SetColour(cr, Rgb((static_cast<int>((ax - x) / 40) % 2) ? 0xe8dcc0 : 0xa83a3a));
            cairo_fill(cr);
        }
        // A shelf at y 400, 16 in from each side, and a table whose returned area goes to mAreas.
        // The two stalls differ only in place, width and the table's last colour.
        p.mSurfaces.push_back(paint::Shelf(cr, x + 16, x + w - 16, 400, 0x5a3a20));
        p.mAreas.push_back(paint::Table(cr, x, 470, w, 60, 90, 0x5a3a20, s == 0 ? 0x3a5a8a : 0x6a3a5a));
    }
    p.mBack = c.Picture();
    p.mSky = SkyMask(sky, p.mBack);
    p.mHorizon = 430;
    p.mAreas.push_back(TArea{20, 640, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.55, 0.52, 0.62, 1};
    p.mLight.mLamps = {Lamp(230, 340, 420, palette::kLamp, 0.6), Lamp(650, 340, 420, palette::kLamp, 0.6)};
    // The lantern string hangs across the whole width from the top edge, 110 tall, built from the
    // scene's own seed. It is the only front piece here passed false for absorbing.
    p.mFront.push_back(Front(LanternString(1024, 110, seed), 0, 0, false));
    p.mFront.push_back(Standing(paint::Basket(130, 0x9a7440), 420, true, 4));
    return p;
}

TPlace Rooftops(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    DrawNightSky(cr, 1024, 768, 0, seed);
    // The moon at (120, 80) is the point where the single bluish lamp light is set below.
    DrawMoon(cr, 120, 80, 34);
    const TPicture sky = c.Picture();
    DrawRooftops(cr, rnd, 0, 1024, 520, 60, 140, Rgb(0x18203a), Rgb(palette::kLamp, 0.8), 0.2);
    // A stone parapet along the far houses' gutters.
    cairo_rectangle(cr, 0, 506, 1024, 20);
    VerticalGradient(cr, 0, 506, 1024, 20, Rgb(0x4a4a5a), Rgb(0x2a2a36));
    p.mSurfaces.push_back(paint::Shelf(cr, 0, 1024, 506, 0x5a5a66));
    // Near roofs: slate slopes with chimneys standing on them.
    const struct { double x, w, top; } roofs[] = {{-40, 380, 560}, {300, 360, 600}, {620, 440, 540}};
    for (const auto& r : roofs) {
        cairo_move_to(cr, r.x, 768);
        cairo_line_to(cr, r.x + 40, r.top);
        cairo_line_to(cr, r.x + r.w - 40, r.top);
        cairo_line_to(cr, r.x + r.w, 768);
        cairo_close_path(cr);
        SetColour(cr, Rgb(0x24283a));
        cairo_fill(cr);
        // Slate courses every 16 pixels from 14 below the ridge, inset 20 on each side. They
        // gather on the path and are stroked once per roof in translucent black.
        for (double y = r.top + 14; y < 768; y += 16) {
            cairo_move_to(cr, r.x + 20, y);
            cairo_line_to(cr, r.x + r.w - 20, y);
        }
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, Rgb(0x000000, 0.4));
        cairo_stroke(cr);
        // The ridge, where birds and a few lost things sit.
        p.mSurfaces.push_back(paint::Shelf(cr, r.x + 40, r.x + r.w - 40, r.top, 0x3a3e52));
        // The slope below it: things lie there as they fell, as on a floor.
        p.mAreas.push_back(TArea{r.x + 60, r.top + 30, r.x + r.w - 60, 752, true, false});
    }
    // Dormers at x 230 and 560: a 100×90 box with a window inset 16 across and 14 down. Adding x
    // to the seed gives the two windows different seeds.
    for (double x : {230.0, 560.0}) {
        cairo_rectangle(cr, x - 50, 640, 100, 90);
        SetColour(cr, Rgb(0x30344a));
        cairo_fill(cr);
        p.mSurfaces.push_back(
            paint::Window(cr, seed + static_cast<uint32_t>(x), x - 34, 654, 68, 56, 0x4a3a2a));
    }
    for (double x : {150.0, 450.0, 760.0}) {
        // The middle chimney stands on the lowest ridge, at 600, so its top is 500 and its
        // 100-pixel stack ends on that ridge. The other two start at 470. Each stack gets a cap
        // shelf reaching 8 beyond the brick on each side.
        const double top = x == 450.0 ? 500 : 470;
        paint::BrickWall(cr, rnd, x - 40, top, 80, 100, 0x7a3a2a);
        p.mSurfaces.push_back(paint::Shelf(cr, x - 48, x + 48, top, 0x5a5a60));
    }
    p.mBack = c.Picture();
    p.mSky = SkyMask(sky, p.mBack);
    p.mHorizon = 560;
    // The sky area above the roofs is tagged with kSkyKinds. Its last value is far smaller than
    // the 0.5–0.6 given to some floor areas.
    p.mAreas.push_back(TArea{20, 120, 840, 440, true, false, kSkyKinds, 0.006});
    // Dormer windows on the near roofs, their sills to put things on.
    p.mLight.mAmbient = TColour{0.66, 0.68, 0.82, 1};
    p.mLight.mLamps = {Lamp(120, 80, 500, 0xc0d0ff, 0.35)};
    p.mLight.mVignette = 0.5;
    p.mFront.push_back(Standing(paint::Telescope(170), 0, true, 6));
    return p;
}

TPlace Warehouse(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // The brick wall fills the back down to y 560, where the floor and the horizon begin.
    paint::BrickWall(cr, rnd, 0, 0, 1024, 560, 0x7a4a38);
    // A skylight strip of night sky and the roof trusses.
    cairo_save(cr);
    cairo_rectangle(cr, 200, 0, 520, 60);
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, 0, seed);
    cairo_restore(cr);
    // A 24-wide tie beam along y 70, with three posts rising from it to the top edge at x 200, 460
    // and 720; the first and last stand at the skylight's ends.
    paint::Beam(cr, 0, 70, 1024, 70, 24, 0x4a3020);
    for (double x : {200.0, 460.0, 720.0})
        paint::Beam(cr, x, 0, x, 70, 14, 0x4a3020);
    paint::StoneFloor(cr, rnd, 560, 768, 0x5a5048);
    // Racks of rough shelves.
    for (double x : {20.0, 300.0, 580.0}) {
        for (double px : {x, x + 250})
            paint::Beam(cr, px, 110, px, 560, 12, 0x5a3a20);
        for (double y : {230.0, 360.0, 490.0})
            p.mSurfaces.push_back(paint::Shelf(cr, x - 6, x + 256, y, 0x6a4a2a));
    }
    paint::Sack(cr, 90, 610, 110, 100, 0xa09070);
    paint::Sack(cr, 180, 620, 100, 90, 0x8a7a58);
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 640, 540, 170, 80, 0x6a4a2a));
    // The hanging lamps share their x values, 330 and 700, with the two lamp lights set below.
    paint::HangingLamp(cr, 330, 70, 150, 28);
    paint::HangingLamp(cr, 700, 70, 140, 28);
    p.mBack = c.Picture();
    p.mHorizon = 560;
    p.mAreas.push_back(TArea{20, 630, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.5, 0.46, 0.44, 1};
    p.mLight.mLamps = {Lamp(330, 180, 460, palette::kLamp, 0.7), Lamp(700, 170, 460, palette::kLamp, 0.7)};
    p.mLight.mVignette = 0.6;
    // A full-height corner post placed at (0, 0) instead of standing, and a parcel standing at x
    // 560.
    p.mFront.push_back(Front(paint::CornerPost(50, 768, 0x5a3a20), 0, 0, true));
    p.mFront.push_back(Standing(paint::Parcel(150, 120, 0xa88a5a, 0xd8c8a0), 560, true, 6));
    return p;
}

TPlace Conservatory(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // Glass panes onto a night garden, in an iron frame.
    DrawNightSky(cr, 1024, 768, 0, seed);
    cairo_rectangle(cr, 0, 0, 1024, 560);
    SetColour(cr, Rgb(0x9ab8c0, 0.12));
    cairo_fill(cr);
    const TPicture sky = c.Picture();
    // The garden is a dark green gradient from y 300 to 560, then two 512×300 foliage pictures at
    // x 0 and 512, y 250. Each picture gets its own seed, and only the left one gets true as its
    // last argument.
    cairo_rectangle(cr, 0, 300, 1024, 260);
    VerticalGradient(cr, 0, 300, 1024, 260, Rgb(0x18301e), Rgb(0x0c1a10));
    for (int k = 0; k < 2; ++k)
        c.Paint(paint::Foliage(512, 300, seed + k, k == 0), k * 512, 250);
    // The garden seen through the same glass.
    cairo_rectangle(cr, 0, 250, 1024, 310);
    SetColour(cr, Rgb(0x9ab8c0, 0.12));
    cairo_fill(cr);
    // Glazing bars every 128 pixels, nine of them from x 0 to 1024, each 8 wide, so only half of
    // the first and last shows. Transoms follow at y 140 and 300.
    for (double x = 0; x <= 1024; x += 128) {
        cairo_rectangle(cr, x - 4, 0, 8, 560);
        SetColour(cr, Rgb(0x2a3430));
        cairo_fill(cr);
    }
    for (double y : {140.0, 300.0}) {
        cairo_rectangle(cr, 0, y - 3, 1024, 6);
        SetColour(cr, Rgb(0x2a3430));
        cairo_fill(cr);
    }
    paint::Tiles(cr, 0, 560, 1024, 208, 0x9a5a3a, 48);
    // 50% black at the top of the tiles fades to none at the bottom, shading the floor where it
    // meets the glass.
    cairo_rectangle(cr, 0, 560, 1024, 208);
    VerticalGradient(cr, 0, 560, 1024, 208, Rgb(0x000000, 0.5), Rgb(0x000000, 0.0));
    // Plant benches in both halves.
    // Only the left half is played (shown twice); the right half is seen when the scene is a backdrop.
    for (int half = 0; half < 2; ++half) {
        // Each half gets the same bench, shelves and hanging lamp, offset by 512. The lamps at o +
        // 256 line up with the lamp lights at 256 and 768.
        const double o = half * 512;
        const TArea bench = paint::Table(cr, o + 30, 440, 450, 60, 110, 0x5a4a3a, 0);
        const TSurface shelf = paint::Shelf(cr, o + 40, o + 470, 300, 0x4a3a2a);
        const TSurface high = paint::Shelf(cr, o + 60, o + 450, 180, 0x4a3a2a);
        paint::HangingLamp(cr, o + 256, 0, 90, 24);
        // Both halves are painted, but only the left half's bench and shelves are kept, matching
        // the floor area that ends at x 500.
        if (half == 0) {
            p.mAreas.push_back(bench);
            p.mSurfaces.push_back(shelf);
            p.mSurfaces.push_back(high);
        }
    }
    p.mBack = c.Picture();
    p.mSky = SkyMask(sky, p.mBack);
    p.mHorizon = 560;
    p.mAreas.push_back(TArea{20, 650, 500, 752, true, false, std::string(), 0.5});
    // Lamps over both benches light the room well enough to search it; the night stays behind the glass.
    p.mLight.mAmbient = TColour{0.76, 0.8, 0.76, 1};
    p.mLight.mLamps = {Lamp(256, 150, 520, palette::kLamp, 0.8), Lamp(768, 150, 520, palette::kLamp, 0.8),
                       Lamp(256, 520, 360, palette::kLamp, 0.45), Lamp(768, 520, 360, palette::kLamp, 0.45)};
    p.mLight.mVignette = 0.3;
    // The front foliage is 300 tall and placed at y 468, so its bottom meets the screen's bottom
    // (468 + 300 = 768).
    p.mFront.push_back(Front(paint::Foliage(180, 300, seed + 9, true), 0, 468, true));
    return p;
}

TPlace Observatory(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // The dome's opening onto the sky, framed by ribs.
    DrawNightSky(cr, 1024, 768, 0, seed);
    const TPicture sky = c.Picture();
    // The dome's side is drawn once and mirrored. For side 1 the origin moves to x 1024 and x is
    // flipped, so the same shape reaches in from the right. The shape is 150 wide at the top and
    // curves in to 120 at y 520.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) {
            cairo_translate(cr, 1024, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 150, 0);
        cairo_curve_to(cr, 120, 200, 110, 360, 120, 520);
        cairo_line_to(cr, 0, 520);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.16, 0.18, 0.26);
        cairo_fill(cr);
        // Eight ribs, at y 40, 100 … 460. Each is 140 − 0.05y long, so they shorten with the
        // curve: 138 at the top, 117 at the bottom. They are stroked together in brass.
        for (double y = 40; y < 520; y += 60) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 140 - y * 0.05, y);
        }
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(palette::kBrassDark, 0.8));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The floor, a desk with charts and a shelf.
    paint::FloorBoards(cr, rnd, 520, 768, 0x4a3a30);
    // A brass rail from y 500 to 524 lies over the floor's edge at 520. The ledge surface at 501
    // sits on top of it, from x 130 to 590.
    cairo_rectangle(cr, 0, 500, 1024, 24);
    VerticalGradient(cr, 0, 500, 1024, 24, Rgb(palette::kBrass), Rgb(palette::kBrassDark));
    // The ledge under the dome's opening holds a few things too.
    p.mSurfaces.push_back(TSurface{130, 590, 501});
    // The 400-wide desk is centred on x 340, where the single lamp light is placed. The pale
    // rectangle painted on it is the chart.
    p.mAreas.push_back(paint::Table(cr, 140, 560, 400, 60, 100, 0x5a3a20, 0));
    cairo_rectangle(cr, 200, 566, 140, 40);
    SetColour(cr, Rgb(0xe8dcb8, 0.9));
    cairo_fill(cr);
    // A chart chest against the gallery's rail (its lid a surface) and bookcases on both walls.
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 600, 470, 240, 80, 0x4a2f1c));
    // Bookcases against both walls, at x 10–120 and 904–1014, are handed p.mSurfaces itself
    // instead of returning a surface.
    paint::Bookcase(cr, rnd, 10, 130, 110, 370, 4, 0x3e2616, p.mSurfaces, 0.5);
    paint::Bookcase(cr, rnd, 904, 130, 110, 370, 4, 0x3e2616, p.mSurfaces, 0.5);
    p.mBack = c.Picture();
    p.mSky = SkyMask(sky, p.mBack);
    p.mHorizon = 520;
    // The sky area starts at x 170, clear of the left dome side, which reaches x 150.
    p.mAreas.push_back(TArea{170, 40, 840, 440, true, false, kSkyKinds, 0.006});
    p.mAreas.push_back(TArea{20, 690, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.68, 0.68, 0.8, 1};
    p.mLight.mLamps = {Lamp(340, 560, 380, palette::kLamp, 0.6)};
    p.mLight.mVignette = 0.5;
    p.mFront.push_back(Standing(paint::Telescope(220), 600, true, 10));
    p.mFront.push_back(Standing(paint::Chair(160, 0x4a2f1c, 0x3a4a6a), 0, true, 10));
    return p;
}

} // namespace places
} // namespace contentgen
