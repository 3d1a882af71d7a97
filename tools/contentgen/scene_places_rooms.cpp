// The indoor places: a cluttered study, an attic, a gallery, a kitchen, a toy shop and the
// lighthouse keeper's room.
#include <cmath>

#include "tools/contentgen/scene_painting.h"
#include "tools/contentgen/scene_places.h"
#include "tools/contentgen/scenery.h"

namespace contentgen {
namespace places {

namespace {

// Gives cairo_arc its full turn in radians for the round window, the plates and the bunting.
constexpr double kPi = 3.14159265358979;

TLamp Lamp(double x, double y, double r, uint32_t colour, double strength) {
    return TLamp{x, y, r, Rgb(colour, strength)};
}

TFrontPiece Front(TPicture picture, int x, int y, bool absorbing) {
    TFrontPiece f;
    f.mPicture = std::move(picture);
    f.mX = x;
    f.mY = y;
    f.mAbsorbing = absorbing;
    return f;
}

// A front piece standing on the bottom edge of the screen.
TFrontPiece Standing(TPicture picture, int x, bool absorbing, int sink = 0) {
    const int y = 768 - picture.mHeight + sink;
    return Front(std::move(picture), x, y, absorbing);
}

} // namespace

TPlace Study(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // Wallpaper and floorboards meet at y 530, the value given as the horizon.
    paint::Wallpaper(cr, rnd, 1024, 530, 0x2c4a48, palette::kBrass, 400);
    paint::FloorBoards(cr, rnd, 530, 768, 0x5a3a22);
    paint::Rug(cr, 430, 680, 330, 70, palette::kWine, 0x3a1420);
    p.mSurfaces.push_back(paint::Window(cr, seed + 1, 110, 60, 200, 230, 0x4a3020));
    paint::Painting(cr, rnd, 360, 70, 150, 120, palette::kBrassDark);
    p.mSurfaces.push_back(paint::Shelf(cr, 350, 520, 300, 0x4a2f1c));
    paint::Bookcase(cr, rnd, 580, 60, 300, 480, 4, 0x3e2616, p.mSurfaces, 0.7);
    paint::WallLamp(cr, 545, 240);
    p.mAreas.push_back(paint::Table(cr, 90, 430, 440, 70, 100, 0x5a3418, 0));
    paint::Cobweb(cr, 0, 0, 70, false);
    // The globe is painted into the back itself, with its top at y 205, above the shelf at y 300
    // painted under the painting.
    c.Paint(ObjectPicture(ObjectKind("globe"), 90, 0, false), 360, 205);
    p.mBack = c.Picture();
    p.mHorizon = 530;
    p.mAreas.push_back(TArea{40, 610, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.56, 0.52, 0.50, 1};
    // A warm light over the desk, a hot one at the wall lamp's point (545, 240), and a faint blue
    // one near the window's centre (210, 175).
    p.mLight.mLamps = {Lamp(200, 410, 420, palette::kLamp, 0.75), Lamp(545, 240, 320, palette::kLampHot, 0.5),
                       Lamp(210, 170, 260, 0x9ab0e0, 0.35)};
    // A 150×600 drape hangs from the top-left corner. The chair and the plant stand on the bottom
    // edge, sunk 8 and 6.
    p.mFront.push_back(Front(paint::Drape(150, 600, 0x5a1e2a, true, seed + 3), 0, 0, true));
    p.mFront.push_back(Standing(paint::Chair(200, 0x5a3418, 0x6a2430), 640, true, 8));
    p.mFront.push_back(Standing(paint::PottedPlant(150, seed + 7), 20, true, 6));
    return p;
}

TPlace Attic(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    paint::Planks(cr, rnd, 0, 0, 1024, 560, 0x4a3426, 58, false);
    // The roof slopes down on both sides.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) {
            cairo_translate(cr, 1024, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 300, 0);
        cairo_line_to(cr, 0, 420);
        cairo_close_path(cr);
        cairo_clip(cr);
        paint::Planks(cr, rnd, 0, 0, 320, 430, 0x3a281c, 34, true);
        cairo_rectangle(cr, 0, 0, 320, 430);
        SetColour(cr, Rgb(0x000000, 0.3));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The rafters follow the triangles' long edges, (300,0)–(0,420) and its mirror
    // (724,0)–(1024,420), with a ridge beam across at y 40.
    paint::Beam(cr, 300, 0, 0, 420, 26, 0x5a3c24);
    paint::Beam(cr, 724, 0, 1024, 420, 26, 0x5a3c24);
    paint::Beam(cr, 0, 40, 1024, 40, 30, 0x5a3c24);
    // A round window under the ridge.
    cairo_save(cr);
    cairo_arc(cr, 512, 170, 74, 0, 2 * kPi);
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, 0, seed);
    DrawMoon(cr, 540, 140, 22);
    cairo_restore(cr);
    cairo_arc(cr, 512, 170, 74, 0, 2 * kPi);
    cairo_set_line_width(cr, 12);
    SetColour(cr, Rgb(0x5a3c24));
    cairo_stroke(cr);
    cairo_move_to(cr, 438, 170);
    cairo_line_to(cr, 586, 170);
    cairo_move_to(cr, 512, 96);
    cairo_line_to(cr, 512, 244);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    paint::FloorBoards(cr, rnd, 560, 768, 0x4a3422);
    p.mSurfaces.push_back(paint::Shelf(cr, 360, 680, 320, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 700, 840, 330, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 90, 470, 220, 100, 0x6a4a2a));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 130, 400, 140, 70, 0x7a5632));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 600, 460, 240, 110, 0x5a3c20));
    // Barrel returns nothing, so its top is set by hand: 445–515 at y 448, centred on x 480 and 70
    // wide, inside its 90-pixel width.
    paint::Barrel(cr, 480, 575, 90, 130, 0x6a4020);
    p.mSurfaces.push_back(TSurface{445, 515, 448});
    // A shelf under the left slope, a trunk by the barrel and a cupboard under the right slope.
    p.mSurfaces.push_back(paint::Shelf(cr, 150, 330, 240, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 320, 500, 110, 70, 0x5a3a22));
    paint::Bookcase(cr, rnd, 860, 250, 150, 320, 3, 0x3e2a1a, p.mSurfaces, 0.3);
    paint::HangingLamp(cr, 400, 40, 120, 30);
    // Cobwebs in both top corners, the right one flipped, and a small one at (300, 40), where the
    // left rafter meets the ridge beam.
    paint::Cobweb(cr, 0, 0, 110, false);
    paint::Cobweb(cr, 1024, 0, 110, true);
    paint::Cobweb(cr, 300, 40, 60, false);
    p.mBack = c.Picture();
    p.mHorizon = 560;
    p.mAreas.push_back(TArea{30, 600, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.46, 0.42, 0.44, 1};
    // A warm light at the hanging lamp's x, and a faint blue one just below the round window's
    // centre.
    p.mLight.mLamps = {Lamp(400, 150, 520, palette::kLamp, 0.8), Lamp(512, 180, 300, 0x9ab0e0, 0.35)};
    p.mLight.mVignette = 0.6;
    p.mFront.push_back(Front(paint::CornerPost(46, 768, 0x5a3c24), 0, 0, true));
    p.mFront.push_back(Standing(paint::Chair(190, 0x4a3020, 0x5a4a3a), 700, true, 10));
    p.mFront.push_back(Standing(paint::Basket(120, 0x9a7440), 60, true, 6));
    return p;
}

TPlace Gallery(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    paint::Wallpaper(cr, rnd, 1024, 560, 0x4a1e2c, 0xd8b070, 440);
    paint::FloorBoards(cr, rnd, 560, 768, 0x6a4428);
    // Each half gets two paintings and two glows near the ceiling at o+120 and o+360. These match
    // the four hot lamp lights at 120, 360, 632 and 872.
    for (int half = 0; half < 2; ++half) {
        const double o = half * 512;
        paint::Painting(cr, rnd, o + 30, 40, 170, 130, palette::kBrass);
        paint::Painting(cr, rnd, o + 260, 40, 200, 160, palette::kBrassDark);
        for (double x : {o + 120, o + 360})
            Glow(cr, x, 30, 140, Rgb(palette::kLampHot, 0.3), 1.0);
    }
    // Pedestals.
    for (double x : {230.0, 390.0}) {
        cairo_rectangle(cr, x - 45, 420, 90, 150);
        VerticalGradient(cr, x - 45, 420, 90, 150, Rgb(0xd8d0c0), Rgb(0x8a8070));
        cairo_rectangle(cr, x - 52, 410, 104, 12);
        SetColour(cr, Rgb(0xeae2d0));
        cairo_fill(cr);
        p.mSurfaces.push_back(TSurface{x - 48, x + 48, 411});
    }
    p.mSurfaces.push_back(paint::Shelf(cr, 210, 480, 260, 0x3a2010));
    p.mSurfaces.push_back(paint::Shelf(cr, 200, 490, 340, 0x3a2010));
    // A display cabinet of curiosities at the left.
    paint::Bookcase(cr, rnd, 16, 200, 170, 380, 4, 0x4a2414, p.mSurfaces, 0.0);
    // Like the floor area that ends at x 500, the table, pedestals, shelves and cabinet all lie in
    // the left half.
    p.mAreas.push_back(paint::Table(cr, 250, 610, 230, 40, 60, 0x3a2418, 0x5a2030));
    p.mBack = c.Picture();
    p.mHorizon = 560;
    p.mAreas.push_back(TArea{20, 680, 500, 752, true, false, std::string(), 0.5});
    p.mLight.mAmbient = TColour{0.55, 0.5, 0.52, 1};
    p.mLight.mLamps = {Lamp(120, 60, 330, palette::kLampHot, 0.6), Lamp(360, 60, 330, palette::kLampHot, 0.6),
                       Lamp(632, 60, 330, palette::kLampHot, 0.6), Lamp(872, 60, 330, palette::kLampHot, 0.6),
                       Lamp(256, 520, 400, palette::kLamp, 0.3)};
    p.mLight.mVignette = 0.4;
    p.mFront.push_back(Standing(paint::PottedPlant(170, seed + 7), 0, true, 6));
    return p;
}

TPlace Kitchen(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // A ceiling band down to y 200, tiles from 200 to 540, and stone below; 540 is also the
    // horizon.
    cairo_rectangle(cr, 0, 0, 1024, 200);
    VerticalGradient(cr, 0, 0, 1024, 200, Rgb(0x5a5040), Rgb(0x7a6a50));
    paint::Tiles(cr, 0, 200, 1024, 340, 0xc8c0a8, 34);
    paint::StoneFloor(cr, rnd, 540, 768, 0x8a6a50);
    // The dresser: shelves of plates above a cupboard.
    paint::Planks(cr, rnd, 30, 60, 300, 480, 0x5a3a20, 50, false);
    // Three dresser shelves at y 170, 265 and 360, each with five plates at x 50, 106 … 274. Each
    // plate has radius 24 and is centred 28 above its shelf, so its rim clears the shelf by 4. The
    // middle row is blue, the other two cream, and each plate gets a pale inner disc.
    for (int s = 0; s < 3; ++s) {
        const double y = 170 + s * 95;
        for (double x = 50; x < 300; x += 56) {
            cairo_save(cr);
            cairo_translate(cr, x + 24, y - 28);
            cairo_scale(cr, 1.0, 1.0);
            cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
            SetColour(cr, Rgb(s == 1 ? 0x3a6a9a : 0xe8e0d0));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 15, 0, 2 * kPi);
            SetColour(cr, Rgb(0xffffff, 0.3));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        p.mSurfaces.push_back(paint::Shelf(cr, 30, 330, y, 0x4a2f1c));
    }
    p.mSurfaces.push_back(paint::Shelf(cr, 20, 340, 460, 0x5a3a20));
    // The stove and its hood.
    cairo_rectangle(cr, 620, 330, 230, 220);
    VerticalGradient(cr, 620, 330, 230, 220, Rgb(0x2a2a2e), Rgb(0x141418));
    cairo_rectangle(cr, 660, 430, 150, 80);
    SetColour(cr, Rgb(0x000000, 0.6));
    cairo_fill(cr);
    Glow(cr, 735, 480, 60, Rgb(0xff7a30, 0.7), 1.0);
    cairo_move_to(cr, 600, 120);
    cairo_line_to(cr, 870, 120);
    cairo_line_to(cr, 850, 200);
    cairo_line_to(cr, 620, 200);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x6a4a2a));
    cairo_fill(cr);
    // The stove top is a surface at y 326, just above the body's top edge at 330, and the hood's
    // lower edge at 200 is another.
    p.mSurfaces.push_back(paint::Shelf(cr, 600, 870, 326, 0x3a3a40));
    p.mSurfaces.push_back(paint::Shelf(cr, 620, 850, 200, 0x5a3a20));
    p.mSurfaces.push_back(paint::Window(cr, seed + 2, 380, 80, 180, 180, 0x5a3a20));
    p.mAreas.push_back(paint::Table(cr, 330, 450, 330, 80, 110, 0x6a4424, 0xd8d0b8));
    p.mBack = c.Picture();
    p.mHorizon = 540;
    p.mAreas.push_back(TArea{30, 640, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.6, 0.55, 0.5, 1};
    p.mLight.mLamps = {Lamp(480, 250, 500, palette::kLamp, 0.6), Lamp(735, 470, 300, 0xff8a40, 0.5)};
    // The drape is 130 wide at x 894, so its right edge meets the screen's right edge (894 + 130 =
    // 1024).
    p.mFront.push_back(Front(paint::Drape(130, 420, 0x8a6a30, false, seed + 5), 894, 0, true));
    p.mFront.push_back(Standing(paint::Chair(180, 0x6a4424, 0x8a6a40), 250, true, 10));
    p.mFront.push_back(Standing(paint::Basket(130, 0xa07a44), 690, true, 4));
    return p;
}

TPlace ToyShop(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    paint::Wallpaper(cr, rnd, 1024, 560, 0x5a3a4a, 0xe8c8a0, 0);
    paint::FloorBoards(cr, rnd, 560, 768, 0x7a5030);
    // Shop shelves along the back wall.
    for (double x : {30.0, 330.0, 630.0})
        paint::Bookcase(cr, rnd, x, 50, 270, 420, 4, 0x6a3e22, p.mSurfaces, 0.15);
    // The counter.
    cairo_rectangle(cr, 140, 500, 560, 130);
    VerticalGradient(cr, 140, 500, 560, 130, Rgb(0x7a4a28), Rgb(0x4a2a14));
    // Six panels, at x 170, 260 … 620, each stroked as soon as it is added.
    for (double x = 170; x < 690; x += 90) {
        cairo_rectangle(cr, x, 520, 60, 90);
        cairo_set_line_width(cr, 3);
        SetColour(cr, Rgb(0x000000, 0.3));
        cairo_stroke(cr);
    }
    // The counter top reaches 10 beyond the counter on each side, along its top edge at 500.
    p.mSurfaces.push_back(paint::Shelf(cr, 130, 710, 500, 0x8a5a30));
    // Bunting along the top.
    cairo_move_to(cr, 0, 20);
    cairo_curve_to(cr, 300, 60, 700, 60, 1024, 20);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0xe8e0d0));
    cairo_stroke(cr);
    const uint32_t flags[] = {0xc83a3a, 0xe8b83a, 0x3a8ac8, 0x4ab84a};
    // Twenty pennants at t = k/19, so the first sits at x 0 and the last at 1024. y = 20 +
    // 30·sin(πt) is 20 at the ends and 50 in the middle. The cord's curve also reaches 20/8 +
    // 60·6/8 + 20/8 = 50 at its middle, so the pennants hang on it.
    for (int k = 0; k < 20; ++k) {
        const double t = k / 19.0, x = t * 1024, y = 20 + 30 * std::sin(t * kPi);
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        cairo_line_to(cr, x, y + 30);
        cairo_close_path(cr);
        SetColour(cr, Rgb(flags[k % 4]));
        cairo_fill(cr);
    }
    p.mBack = c.Picture();
    p.mHorizon = 560;
    p.mAreas.push_back(TArea{20, 650, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.6, 0.56, 0.58, 1};
    p.mLight.mLamps = {Lamp(200, 120, 420, palette::kLampHot, 0.5),
                       Lamp(700, 120, 420, palette::kLampHot, 0.5), Lamp(420, 520, 400, palette::kLamp, 0.4)};
    p.mLight.mVignette = 0.45;
    p.mFront.push_back(Standing(paint::BigObject("basketball", 150, -0.1), 0, true, 6));
    p.mFront.push_back(Standing(paint::Parcel(120, 100, 0x3a6aa8, 0xd8b040), 720, true, 4));
    return p;
}

TPlace Lighthouse(uint32_t seed) {
    TPlace p;
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    TRandom rnd(seed);
    // Whitewashed stone, curved: darker towards the sides.
    paint::BrickWall(cr, rnd, 0, 0, 1024, 540, 0xb8b0a0);
    // A horizontal gradient from 50% black at both sides to clear at the middle shades the wall as
    // if it were curved. The pattern is destroyed once the fill has used it.
    cairo_pattern_t* curve = cairo_pattern_create_linear(0, 0, 1024, 0);
    cairo_pattern_add_color_stop_rgba(curve, 0, 0, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(curve, 0.5, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(curve, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, curve);
    cairo_rectangle(cr, 0, 0, 1024, 540);
    cairo_fill(cr);
    cairo_pattern_destroy(curve);
    paint::FloorBoards(cr, rnd, 540, 768, 0x5a4a3a);
    // The big window onto the sea with the lamp's beam.
    cairo_save(cr);
    cairo_rectangle(cr, 300, 60, 300, 260);
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, 0, seed);
    DrawWater(cr, rnd, 230, 1024, 120, {450});
    cairo_move_to(cr, 300, 200);
    cairo_line_to(cr, 620, 120);
    cairo_line_to(cr, 620, 190);
    cairo_close_path(cr);
    SetColour(cr, Rgb(palette::kLampHot, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    // The frame and the two mullions at x 400 and 500 are drawn after the clip is dropped, so they
    // paint outside the window's edge.
    cairo_rectangle(cr, 300, 60, 300, 260);
    cairo_set_line_width(cr, 12);
    SetColour(cr, Rgb(0x2a3a4a));
    cairo_stroke(cr);
    for (double x : {400.0, 500.0}) {
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x, 320);
    }
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The sill shelf reaches 20 beyond the window on each side, at y 330, just below the frame.
    p.mSurfaces.push_back(paint::Shelf(cr, 280, 620, 330, 0x2a3a4a));
    // Shelves on the walls either side of the window (clear of its frame), a chart and a sea chest.
    p.mSurfaces.push_back(paint::Shelf(cr, 40, 250, 180, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 40, 250, 300, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 640, 850, 200, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 630, 850, 330, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 40, 250, 76, 0x4a2f1c));
    p.mSurfaces.push_back(paint::Shelf(cr, 640, 850, 90, 0x4a2f1c));
    paint::Painting(cr, rnd, 70, 330, 150, 90, 0x3a2a1a);
    p.mSurfaces.push_back(paint::Crate(cr, rnd, 600, 470, 230, 100, 0x3a4a5a));
    p.mAreas.push_back(paint::Table(cr, 60, 440, 380, 70, 100, 0x5a3a20, 0));
    // The hanging lamp at x 470 is 380 long, and its lamp light is set at (470, 400). A faint blue
    // light sits inside the window.
    paint::HangingLamp(cr, 470, 0, 380, 26);
    p.mBack = c.Picture();
    p.mHorizon = 540;
    p.mAreas.push_back(TArea{30, 630, 840, 752, true, false});
    p.mLight.mAmbient = TColour{0.5, 0.52, 0.58, 1};
    p.mLight.mLamps = {Lamp(470, 400, 480, palette::kLamp, 0.7), Lamp(450, 190, 300, 0xa8c0f0, 0.3)};
    p.mLight.mVignette = 0.55;
    // The lifebuoy is sunk 30, deeper than the other front pieces. The corner post stands at x
    // 880, not against the right edge (880 + 40 = 920).
    p.mFront.push_back(Standing(paint::Lifebuoy(150), 0, true, 30));
    p.mFront.push_back(Front(paint::CornerPost(40, 768, 0x2a3a4a), 880, 0, true));
    return p;
}

} // namespace places
} // namespace contentgen
