// The main-menu backdrop: sky and moon, drifting clouds, the old town above the harbour, the quay
// and the water, fog, lit windows that flicker, a gull, mist around the moon and the menu's rays.
#include <cmath>

#include "game/packages/regions/global.h"
#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace global = zel::regions::global;

// Shared seed: Sky, LowerTown's strip of sky and Twinkle's star list all come from it, so the
// glints Twinkle draws land on the stars Sky drew; giving one of them another seed would misalign
// them.
constexpr uint32_t kSkySeed = 7;
// Moon centre in screen pixels; Sky draws the moon there with radius 44.
constexpr double kMoonX = 601, kMoonY = 110;
// Screen positions of the backdrop's lights (their pictures are drawn with the top-left there).
constexpr double kFlicker[4][2] = {{372, 174}, {456, 202}, {286, 402}, {417, 369}};
// The first light (244, 290) lies above y 308 and so falls in the upper picture; the other five
// lie in the lower one. kFlicker splits the same way: its first two rows are upper and its last
// two are lower.
constexpr double kGroup[6][2] = {{244, 290}, {477, 308}, {691, 348}, {721, 453}, {529, 510}, {557, 430}};
// Side of each light's square picture. A window's centre is half of this (24) from the picture's
// top-left corner, and DarkWindowsAt adds the same 24 so the dark window sits under the light.
constexpr double kLightSize = 48;
// LowerTown subtracts its own top (308), so the quay edge is at y 332 on that canvas.
constexpr double kQuayY = 640; // screen y of the quay's edge

// A lit window of w by h centred in a 48-pixel square. DrawMainMenu asks for 12 by 16, which
// matches the outer dark rectangle DarkWindowsAt paints beneath it.
TPicture LightPicture(double w, double h) {
    TCanvas c(static_cast<int>(kLightSize), static_cast<int>(kLightSize));
    DrawLitWindow(c.Cr(), kLightSize / 2, kLightSize / 2, w, h, kLightSize / 2);
    return c.Picture();
}

// The dark window behind every light, so a light that goes out leaves a window, not a hole.
void DarkWindowsAt(cairo_t* cr, double yOffset, const double (*points)[2], int count) {
    // yOffset turns screen y into canvas y. For example, kFlicker[2] = (286, 402) drawn in
    // LowerTown (offset 308) gives a centre of (310, 118), so the dark frame covers x 304 to 316
    // and y 110 to 126.
    for (int i = 0; i < count; ++i) {
        const double cx = points[i][0] + kLightSize / 2, cy = points[i][1] + kLightSize / 2 - yOffset;
        cairo_set_source_rgba(cr, 0.20, 0.14, 0.12, 1);
        cairo_rectangle(cr, cx - 6, cy - 8, 12, 16);
        cairo_fill(cr);
        // Inner pane, one pixel inside the frame and translucent, so the frame shows as a dark
        // border around it.
        cairo_set_source_rgba(cr, 0.45, 0.30, 0.18, 0.6);
        cairo_rectangle(cr, cx - 5, cy - 7, 10, 14);
        cairo_fill(cr);
    }
}

// The full-screen sky. The offset is 0 here; LowerTown passes 308, the screen y of its own top.
TPicture Sky() {
    TCanvas c(1024, 768);
    DrawNightSky(c.Cr(), 1024, 768, 0, kSkySeed);
    DrawMoon(c.Cr(), kMoonX, kMoonY, 44);
    Grain(c, 11, 3);
    return c.Picture();
}

// Both bands draw from one generator, so the second band depends on how many numbers the first one
// used; swapping their order changes both.
TPicture Clouds() {
    TCanvas c(1024, 200);
    TRandom rnd(21);
    DrawFogBand(c.Cr(), rnd, 1024, 200, Rgb(0x7a86b0, 0.28), 26);
    DrawFogBand(c.Cr(), rnd, 1024, 200, Rgb(0xc9b7a6, 0.10), 10);
    return c.Picture();
}

// Upper town: rooftops against the sky with the clock tower that carries two flickering windows.
TPicture UpperTown() {
    // Exactly 308 high, ending where LowerTown begins on screen.
    TCanvas c(1024, 308);
    cairo_t* cr = c.Cr();
    TRandom rnd(31);
    // Both rows share rnd, and the farther, lighter row is drawn first so the nearer, darker row
    // covers its base.
    DrawRooftops(cr, rnd, 0, 1024, 308, 40, 90, Rgb(0x1b2340), Rgb(palette::kLamp, 0.35), 0.08);
    DrawRooftops(cr, rnd, 0, 1024, 308, 12, 46, Rgb(0x121a31), Rgb(palette::kLamp, 0.6), 0.12);
    // Clock tower.
    SetColour(cr, Rgb(0x0f1529));
    // Tower body (x 384 to 504, y 150 to 310), then a triangular roof peaking at (444, 70), then a
    // thin spire. All three take the one colour set above.
    cairo_rectangle(cr, 384, 150, 120, 160);
    cairo_fill(cr);
    cairo_move_to(cr, 376, 152);
    cairo_line_to(cr, 444, 70);
    cairo_line_to(cr, 512, 152);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 441, 36, 6, 40);
    cairo_fill(cr);
    // Clock face at (444, 122): a glow, a pale disc of radius 17, then two hands from the centre,
    // one 12 px straight up and one to (453, 126).
    Glow(cr, 444, 122, 30, Rgb(palette::kLampHot, 0.35));
    cairo_set_source_rgb(cr, 0.93, 0.86, 0.68);
    cairo_arc(cr, 444, 122, 17, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 444, 122);
    cairo_line_to(cr, 444, 110);
    cairo_move_to(cr, 444, 122);
    cairo_line_to(cr, 453, 126);
    cairo_stroke(cr);
    // Offset 0 because this canvas starts at the screen's top. The two flicker windows centre at
    // (396, 198) and (480, 226), inside the tower body, so they are drawn after it.
    DarkWindowsAt(cr, 0, kFlicker, 2);
    DarkWindowsAt(cr, 0, kGroup, 1);
    // The house under the first group light.
    return c.Picture();
}

// Lower town, quay and water (opaque; drawn at y 308).
TPicture LowerTown(const TPicture& sky) {
    TCanvas c(1024, 460);
    cairo_t* cr = c.Cr();
    // Same seed as Sky, started at offset 308, so this strip carries on the stars of the upper
    // sky.
    DrawNightSky(cr, 1024, 460, 308, kSkySeed);
    TRandom rnd(41);
    // Houses climbing the hill down to the quay.
    DrawRooftops(cr, rnd, 0, 1024, 200, 60, 110, Rgb(0x141b33), Rgb(palette::kLamp, 0.55), 0.10);
    DrawRooftops(cr, rnd, 0, 1024, 300, 90, 150, Rgb(0x0e1428), Rgb(palette::kLamp, 0.7), 0.07);
    // kFlicker + 2 and kGroup + 1 skip the rows already placed in UpperTown.
    DarkWindowsAt(cr, 308, kFlicker + 2, 2);
    DarkWindowsAt(cr, 308, kGroup + 1, 5);
    // The quay wall and bollards.
    const double quay = kQuayY - 308;
    // The quay wall: a 32-px band from canvas y 300 down to the quay edge at 332.
    VerticalGradient(cr, 0, 300, 1024, quay - 300, Rgb(0x2a2a3a), Rgb(0x15141f));
    // Nine bollards, at x 30, 150, ... 990. Each is 18 high with its top 16 above the edge, so it
    // reaches 2 px past the edge.
    for (double x = 30; x < 1024; x += 120) {
        cairo_set_source_rgb(cr, 0.07, 0.07, 0.1);
        RoundedRect(cr, x, quay - 16, 14, 18, 4);
        cairo_fill(cr);
    }
    // Street lamps along the quay.
    std::vector<double> lamps;
    // Five lamps, at x 90, 320, 550, 780 and 1010. Each post is 80 tall, standing on the edge,
    // with a wide glow and a small hot core 4 px above the top; the x positions are collected for
    // DrawWater.
    for (double x = 90; x < 1024; x += 230) {
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
        cairo_rectangle(cr, x - 2, quay - 80, 4, 80);
        cairo_fill(cr);
        Glow(cr, x, quay - 84, 38, Rgb(palette::kLamp, 0.55), 1.2);
        Glow(cr, x, quay - 84, 7, Rgb(palette::kLampHot, 1.0), 0.3);
        lamps.push_back(x);
    }
    // The water fills from the quay edge to the canvas bottom, 460 - 332 = 128 pixels.
    DrawWater(cr, rnd, quay, 1024, 460 - quay, lamps);
    // A moored boat with its mast.
    cairo_set_source_rgb(cr, 0.04, 0.05, 0.09);
    // Hull as a trapezoid below the edge, then a 4-px mast from 90 above the edge to the hull,
    // with a red light at its top.
    cairo_move_to(cr, 760, quay + 30);
    cairo_line_to(cr, 900, quay + 30);
    cairo_line_to(cr, 880, quay + 52);
    cairo_line_to(cr, 778, quay + 52);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 826, quay - 90, 4, 122);
    cairo_fill(cr);
    Glow(cr, 828, quay - 92, 10, Rgb(0xff5a4a, 0.8));
    (void)sky;
    Grain(c, 43, 3);
    return c.Picture();
}

// 512 wide, to match the 512 atlases DrawMainMenu sets up for both fog textures.
TPicture Fog(int height, uint32_t seed, double alpha) {
    TCanvas c(512, height);
    TRandom rnd(seed);
    DrawFogBand(c.Cr(), rnd, 512, height, Rgb(0xa9b6d6, alpha), 22);
    return c.Picture();
}

// Glints on the brightest stars, black elsewhere (drawn additively at (0, 40)).
TPicture Twinkle() {
    // Painted black because it is added on screen: black adds nothing. The canvas covers screen y
    // 40 to 340.
    TCanvas c(1024, 300);
    cairo_t* cr = c.Cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const TStar& s : SkyStars(kSkySeed)) {
        // Only stars of size 1.2 or more, between screen y 40 and 330, get a glint. A star at
        // (500, 100) is drawn at (500, 60) here.
        if (s.size < 1.2 || s.y < 40 || s.y > 330)
            continue;
        const double x = s.x, y = s.y - 40;
        // A soft glow plus a cross with arms 9 px long in each direction.
        Glow(cr, x, y, 7, Rgb(0xcfe0ff, 0.8), 1.2);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x - 9, y);
        cairo_line_to(cr, x + 9, y);
        cairo_move_to(cr, x, y - 9);
        cairo_line_to(cr, x, y + 9);
        cairo_stroke(cr);
    }
    return c.Picture();
}

TPicture MoonGlow() {
    // A glow of radius 118 centred in 240 pixels, leaving a 2-px margin. The moon texture's atlas
    // is also set to 240.
    TCanvas c(240, 240);
    Glow(c.Cr(), 120, 120, 118, Rgb(0xd8e2ff, 0.9), 1.0);
    return c.Picture();
}

// A gull seen from afar: two bowed wings.
TPicture Gull(double span, const TColour& colour) {
    // Span 70 gives a 78 by 39 picture, and span 46 gives 54 by 28. The wing tips sit 4 px in from
    // each side at 0.3 of the height.
    const int w = static_cast<int>(span) + 8, h = static_cast<int>(span * 0.45) + 8;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double cx = w / 2.0, cy = h * 0.6;
    SetColour(cr, colour);
    cairo_move_to(cr, 4, h * 0.3);
    // Upper edges go from the left tip to the body point (cx, cy) and out to the right tip. The
    // lower edges come back to a point 5 px below, which gives the body its thickness.
    cairo_curve_to(cr, cx * 0.5, 2, cx * 0.8, 4, cx, cy);
    cairo_curve_to(cr, cx * 1.2, 4, cx * 1.5, 2, w - 4, h * 0.3);
    cairo_curve_to(cr, cx * 1.5, h * 0.25, cx * 1.2, h * 0.4, cx, cy + 5);
    cairo_curve_to(cr, cx * 0.8, h * 0.4, cx * 0.5, h * 0.25, 4, h * 0.3);
    cairo_fill(cr);
    return c.Picture();
}

// Frame k of the mist that drifts around the moon; frame 30 equals frame 0.
TPicture MistFrame(int k) {
    TCanvas c(128, 96);
    const double phase = 2 * M_PI * k / global::kMenuMistFrameCount;
    // Reseeded with the same value in every frame, so all nine blobs keep their base position,
    // radius, speed, swing and offset; only the phase moves them.
    TRandom rnd(5);
    for (int i = 0; i < 9; ++i) {
        const double bx = rnd.Uniform(24, 104), by = rnd.Uniform(30, 66), r = rnd.Uniform(14, 28);
        // The speed is a whole number, so at k = kMenuMistFrameCount the phase is 2π and each sine
        // and cosine is back at its start, which lets the loop close. The vertical swing is 0.4 of
        // the horizontal: with amp 10, x moves ±10 and y ±4.
        const double speed = rnd.Int(1, 2), amp = rnd.Uniform(5, 12), offset = rnd.Uniform(0, 2 * M_PI);
        const double x = bx + std::sin(phase * speed + offset) * amp;
        const double y = by + std::cos(phase * speed + offset) * amp * 0.4;
        Glow(c.Cr(), x, y, r, Rgb(0xc8d2f0, 0.22), 0.8);
    }
    return c.Picture();
}

// A beam of light through the picture's centre, narrow there and widening to both ends, where it fades:
// the menu turns two of them about the title like a lighthouse's lamp.
TPicture Ray(double spread) {
    // Centre at (80, 20). Spread is half the height at the ends, so Ray(18) is 36 px high there
    // and Ray(11) is 22; a spread above 20 would pass the canvas edge.
    const int w = 160, h = 40;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double cx = w / 2.0, cy = h / 2.0;
    for (int side : {-1, 1}) {
        // One half-beam per side. The gradient runs from the centre (0.42 opacity) to the picture
        // edge (0), and the wedge widens from 3 px at the centre to 2 × spread at the edge.
        cairo_pattern_t* p = cairo_pattern_create_linear(cx, 0, cx + side * cx, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.92, 0.74, 0.42);
        cairo_pattern_add_color_stop_rgba(p, 0.55, 1.0, 0.90, 0.70, 0.20);
        cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.90, 0.70, 0.0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, cx, cy - 1.5);
        cairo_line_to(cr, cx + side * cx, cy - spread);
        cairo_line_to(cr, cx + side * cx, cy + spread);
        cairo_line_to(cr, cx, cy + 1.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    return c.Picture();
}

TPicture NeonSign(uint32_t emoji, uint32_t colour) {
    // The 112-px emoji placed at (24, 24) is centred in 160 pixels, which leaves room for its
    // halo.
    TCanvas c(160, 160);
    const TColour tint = Rgb(colour);
    const TPicture shape = EmojiPicture(emoji, 112, &tint);
    // Halo: 24 copies at 0.08 each, offset 9, 6 and 3 px in eight directions 45° apart. The sharp
    // shape is painted last, on top.
    for (int r = 3; r >= 1; --r)
        for (int k = 0; k < 8; ++k)
            c.Paint(shape, 24 + std::cos(k * M_PI / 4) * r * 3, 24 + std::sin(k * M_PI / 4) * r * 3, 1.0,
                    0.08);
    c.Paint(shape, 24, 24);
    return c.Picture();
}

} // namespace

void DrawMainMenu(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& G = gen.mGlobal;
    // Built once: the sky region uses it, and it is also passed to LowerTown.
    const TPicture sky = Sky();
    t.Region(G, global::kMenuSky, global::kTexMenuStarSky, sky, true);
    t.Region(G, global::kMenuClouds, global::kTexMenuCloud, Clouds(), true);
    t.Region(G, global::kMenuBackdropUpper, global::kTexMenuBackgroundUp, UpperTown(), true);
    t.Region(G, global::kMenuBackdropLower, global::kTexMenuBackgroundDown, LowerTown(sky), true);
    // Each texture's atlas is set before regions are placed on it, here and below.
    t.Atlas(G.mTextures[global::kTexMenuFogDown], 512);
    t.Atlas(G.mTextures[global::kTexMenuFogUp], 512);
    t.Region(G, global::kMenuFogLower, global::kTexMenuFogDown, Fog(140, 51, 0.35), true);
    t.Region(G, global::kMenuFogUpper, global::kTexMenuFogUp, Fog(100, 52, 0.28), true);
    t.Region(G, global::kMenuTwinkle, global::kTexMenuLight, Twinkle(), true);
    t.Atlas(G.mTextures[global::kTexMenuMoon], 240);
    t.Region(G, global::kMenuMoonGlow, global::kTexMenuMoon, MoonGlow(), true);

    t.Atlas(G.mTextures[global::kTexMainMenu], 512);
    // Every flicker and group light uses the same 12 by 16 window picture, matching the dark
    // window drawn under it in the backdrop.
    for (int i = 0; i < global::kMenuFlickerLightCount; ++i)
        t.Region(G, global::kMenuFlickerLight0 + i, global::kTexMainMenu, LightPicture(12, 16));
    for (int i = 0; i < global::kMenuGroupLightCount; ++i)
        t.Region(G, global::kMenuGroupLight0 + i, global::kTexMainMenu, LightPicture(12, 16));
    const TColour silhouette = Rgb(0x070a14, 0.95);
    t.Region(G, global::kSilhouette1, global::kTexMainMenu, Gull(70, silhouette));
    t.Region(G, global::kSilhouette3, global::kTexMainMenu, EmojiPicture(0x1F987, 72, &silhouette)); // bat
    t.Region(G, global::kSilhouette2, global::kTexMainMenu, EmojiPicture(0x1F989, 64, &silhouette)); // owl
    t.Region(G, global::kSilhouette4, global::kTexMainMenu, Gull(46, silhouette));

    t.Atlas(G.mTextures[global::kTexMainMenuFx], 1024);
    // Mist frames take consecutive region ids from kMenuMistFrame0.
    for (int k = 0; k < global::kMenuMistFrameCount; ++k)
        t.Region(G, global::kMenuMistFrame0 + k, global::kTexMainMenuFx, MistFrame(k));
    t.Region(G, global::kMenuRay0, global::kTexMainMenuFx, Ray(18));
    t.Region(G, global::kMenuRay0 + 1, global::kTexMainMenuFx, Ray(11));
    t.Region(G, global::kMenuRaysGlow, global::kTexMainMenuFx,
             SoftGlow(220, 70, Rgb(palette::kLampHot, 0.7)));

    // Each neon sign gets its own 160 atlas, the size of its canvas.
    t.Atlas(G.mTextures[global::kTexNeonCat], 160);
    t.Atlas(G.mTextures[global::kTexNeonMouse], 160);
    t.Region(G, global::kNeonCat, global::kTexNeonCat, NeonSign(0x1F408, 0xff5fa2), true);
    t.Region(G, global::kNeonMouse, global::kTexNeonMouse, NeonSign(0x1F401, 0x5fe8ff), true);
}

} // namespace contentgen
