// The city map: a panorama of the harbour town at night, its sea, clouds and lights, the haunted
// house on the hill, the lit windows, location medallions and the map's buttons.
#include <cmath>

#include "game/packages/regions/global.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace g = zel::regions::global;

constexpr uint32_t kPlaces[] = {0x1F3DB, 0x1F3AD, 0x1F3ED, 0x1F3DA, 0x1F37D, 0x1F3AA,
                                0x1F3E0, 0x1F4F0, 0x2693,  0x1F5DD, 0x1F56F, 0x1F3F0};

TPicture MapBackground() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, 1024, 768, 0, 17);
    DrawMoon(cr, 880, 80, 30);
    TRandom rnd(71);
    DrawRooftops(cr, rnd, 0, 1024, 300, 60, 140, Rgb(0x1c2544), Rgb(palette::kLamp, 0.0), 0);
    DrawRooftops(cr, rnd, 0, 1024, 380, 80, 170, Rgb(0x151c36), Rgb(0x3a2e2a), 0.5);
    DrawRooftops(cr, rnd, 0, 1024, 450, 60, 120, Rgb(0x0f142a), Rgb(0x3a2e2a), 0.5);
    // The quay and the harbour.
    VerticalGradient(cr, 0, 450, 1024, 18, Rgb(0x2a2a3a), Rgb(0x121220));
    std::vector<double> lamps{120, 330, 610, 880};
    for (double x : lamps)
        Glow(cr, x, 446, 26, Rgb(palette::kLamp, 0.6), 1.2);
    DrawWater(cr, rnd, 468, 1024, 300, lamps);
    Grain(c, 73, 3);
    return c.Picture();
}

TPicture Sea() {
    TCanvas c(1024, 120);
    TRandom rnd(81);
    DrawWater(c.Cr(), rnd, 0, 1024, 120, {});
    // Fade in from the top so the band lies over the harbour softly.
    TPicture p = c.Picture();
    for (int y = 0; y < p.mHeight; ++y)
        for (int x = 0; x < p.mWidth; ++x)
            p.At(x, y)[3] = static_cast<uint8_t>(p.At(x, y)[3] * std::min(1.0, y / 40.0) * 0.8);
    return p;
}

TPicture SeaWater() {
    TCanvas c(512, 96);
    cairo_t* cr = c.Cr();
    TRandom rnd(82);
    for (int i = 0; i < 120; ++i) {
        const double x = rnd.Uniform(0, 512), y = rnd.Uniform(4, 92), len = rnd.Uniform(12, 40);
        for (double shift : {-512.0, 0.0, 512.0}) {
            cairo_set_source_rgba(cr, 0.6, 0.72, 0.9, rnd.Uniform(0.08, 0.25));
            cairo_rectangle(cr, x + shift, y, len, 1.5);
            cairo_fill(cr);
        }
    }
    return c.Picture();
}

TPicture CityLights() {
    TCanvas c(1024, 300);
    TRandom rnd(83);
    for (int i = 0; i < 90; ++i)
        Glow(c.Cr(), rnd.Uniform(0, 1024), rnd.Uniform(20, 290), rnd.Uniform(6, 18),
             Rgb(palette::kLamp, 0.35), 1.2);
    return c.Picture();
}

TPicture DeadHouse() {
    TCanvas c(256, 256);
    const TColour dark = Rgb(0x0a0d1a, 1.0);
    c.Paint(EmojiPicture(0x1F3DA, 220, &dark), 18, 30);
    Glow(c.Cr(), 110, 150, 8, Rgb(0x9fe0c0, 0.8));
    return c.Picture();
}

TPicture LocationMedallion(uint32_t emoji, bool selected) {
    TCanvas c(150, 110);
    cairo_t* cr = c.Cr();
    if (selected)
        Glow(cr, 75, 55, 74, Rgb(palette::kLamp, 0.5), 0.6);
    cairo_save(cr);
    cairo_translate(cr, 75, 55);
    cairo_scale(cr, 1.3, 1.0);
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, selected ? Rgb(0x24365e) : Rgb(0x1a1d26));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, selected ? Rgb(palette::kLampHot) : Rgb(0x6d6a62));
    cairo_stroke(cr);
    TPicture icon = EmojiPicture(emoji, 70);
    if (!selected)
        for (int y = 0; y < icon.mHeight; ++y)
            for (int x = 0; x < icon.mWidth; ++x) {
                uint8_t* p = icon.At(x, y);
                const uint8_t grey = static_cast<uint8_t>((p[0] * 3 + p[1] * 5 + p[2] * 2) / 12);
                p[0] = p[1] = p[2] = grey;
            }
    c.Paint(icon, 40, 20);
    return c.Picture();
}

TPicture MapWindow(int w, int h) {
    TCanvas c(w, h);
    DrawLitWindow(c.Cr(), w / 2.0, h / 2.0, w - 4, h - 4, std::max(w, h) / 2.0);
    return c.Picture();
}

TPicture SpotCorner(int quarter) {
    TCanvas c(128, 128);
    cairo_t* cr = c.Cr();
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

TPicture BarPiece(int w, bool cap) {
    TCanvas c(w, 70);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 8, w, 54, Rgb(0x1d2b52, 0.92), Rgb(0x0b1430, 0.92));
    VerticalGradient(cr, 0, 6, w, 4, Rgb(palette::kLampHot), Rgb(palette::kBrass));
    VerticalGradient(cr, 0, 60, w, 4, Rgb(palette::kBrass), Rgb(palette::kBrassDark));
    if (cap)
        DrawOrnament(cr, w / 2.0 - 10, 10, 20, 50);
    return c.Picture();
}

} // namespace

void DrawMap(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& G = gen.mGlobal;
    const TPicture back = MapBackground();
    t.WholeRegion(G, g::kMapBackground, g::kTexMapBackground, back);
    t.RegionAt(G, g::kMapBackgroundLate, g::kTexMapBackground, {0, 0, 1024, 768});
    t.Region(G, g::kMapSea, g::kTexMapSea, Sea(), true);
    t.Atlas(G.mTextures[g::kTexSeaWater], 512);
    t.Region(G, g::kMapSeaWater, g::kTexSeaWater, SeaWater(), true);
    {
        TCanvas c(1024, 220);
        TRandom rnd(84);
        DrawFogBand(c.Cr(), rnd, 1024, 220, Rgb(0x7a86b0, 0.25), 24);
        t.Region(G, g::kMapClouds, g::kTexMapClouds, c.Picture(), true);
    }
    t.Region(G, g::kMapCityLights, g::kTexMapCityLight, CityLights(), true);
    t.Atlas(G.mTextures[g::kTexDeadHouse], 256);
    t.Region(G, g::kMapDeadHouse, g::kTexDeadHouse, DeadHouse(), true);
    {
        TCanvas c(256, 128);
        TRandom rnd(85);
        DrawFogBand(c.Cr(), rnd, 256, 128, Rgb(0x9fb0c8, 0.4), 12);
        t.Atlas(G.mTextures[g::kTexDeadHouseFog], 256);
        t.Region(G, g::kMapDeadHouseFog, g::kTexDeadHouseFog, c.Picture(), true);
    }
    t.Atlas(G.mTextures[g::kTexDeadHouseLight], 128);
    t.Region(G, g::kMapDeadHouseLight, g::kTexDeadHouseLight, SoftGlow(128, 128, Rgb(0x9fe0c0, 0.8)), true);

    t.Atlas(G.mTextures[g::kTexMapAnimations], 1024);
    t.Region(G, g::kMapAllLit, g::kTexMapAnimations, WithEmoji(Panel(420, 120, 18), 0x1F3EE, 170, 20, 80));
    {
        TCanvas active(120, 120), inactive(120, 120);
        active.Paint(Panel(120, 120, 60), 0, 0);
        DrawEmoji(active.Cr(), 0x1F4EC, 20, 20, 80); // mailbox with the flag up
        inactive.Paint(Panel(120, 120, 60), 0, 0);
        DrawEmoji(inactive.Cr(), 0x1F4EA, 20, 20, 80); // flag down
        t.Region(G, g::kMapOfficeButtonActive, g::kTexMapAnimations, active.Picture());
        t.Region(G, g::kMapOfficeButtonInactive, g::kTexMapAnimations, inactive.Picture());
    }
    t.Region(G, g::kMapOfficeButtonGlow, g::kTexMapAnimations, SoftGlow(140, 140, Rgb(palette::kLamp, 0.8)));
    t.Region(G, g::kMapSmoke, g::kTexMapAnimations, SoftGlow(48, 48, Rgb(0x8090a8, 0.5)));
    for (int q = 0; q < 4; ++q)
        t.Region(G, g::kMapSpotCorner0 + q, g::kTexMapAnimations, SpotCorner(q));
    t.Region(G, g::kMapLamp, g::kTexMapAnimations, SoftGlow(40, 40, Rgb(palette::kLamp, 0.9)));
    {
        const TColour dark = Rgb(0x0a0d1a, 0.95);
        TCanvas gull(40, 20);
        gull.Paint(EmojiPicture(0x1F426, 20, &dark), 10, 0);
        t.Region(G, g::kMapGull, g::kTexMapAnimations, gull.Picture());
    }
    t.Region(G, g::kMapShip, g::kTexMapAnimations, SoftGlow(24, 24, Rgb(0xff6a5a, 0.9)));

    t.Atlas(G.mTextures[g::kTexMapLocationBar], 256);
    t.Region(G, g::kMapLocationBarLeft, g::kTexMapLocationBar, BarPiece(40, true));
    t.Region(G, g::kMapLocationBarMiddle, g::kTexMapLocationBar, BarPiece(64, false));
    t.Region(G, g::kMapLocationBarRight, g::kTexMapLocationBar, BarPiece(40, true));

    t.Atlas(G.mTextures[g::kTexMapWindows], 512);
    for (int i = 0; i < g::kMapWindowCount; ++i)
        t.Region(G, g::kMapWindow0 + i, g::kTexMapWindows, MapWindow(14 + (i % 3) * 2, 18 + (i % 2) * 4));

    for (int i = 0; i < g::kMapLocationCount; ++i) {
        const uint32_t emoji = kPlaces[i % (sizeof(kPlaces) / sizeof(kPlaces[0]))];
        t.Region(G, g::kMapLocation0 + i, g::kTexChooseStageGray, LocationMedallion(emoji, false));
        t.Region(G, g::kMapLocationSelected0 + i, g::kTexChooseStage, LocationMedallion(emoji, true));
    }
}

} // namespace contentgen
