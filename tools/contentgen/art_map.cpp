// The city map: the harbour town at night with the clock tower, the houses whose 186 windows the
// player can light (their places are the game's window table), the sea, clouds and lights, the haunted
// house on the hill, the location medallions of the bar, the bar itself and the map's buttons.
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

namespace g = zel::regions::global;
namespace mp = zel::regions::map_places;
namespace mw = zel::regions::map_windows;

constexpr int kCityBase = 452;
constexpr int kSeaTop = 466;
constexpr int kBarHeight = 182;
constexpr int kMedallionWidth = 132;
constexpr int kMedallionHeight = 96;

enum class TRoof { kSpire, kFlat, kGable, kDome, kStep };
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

// The medallion picture of each place.
constexpr uint32_t kPlaceEmoji[mp::kCount] = {
    0x1F3DA, // curse estate: the derelict house
    0x1F4E6, // old warehouse: a crate
    0x1F3EC, // the warehouse today
    0x1F3FA, // curiosity shop: an amphora
    0x1F3AD, // theatre
    0x1F3ED, // rope factory
    0x1F37D, // dining hall
    0x1F3AA, // circus tent
    0x1F3A0, // circus wagons: the carousel
    0x1F3DB, // museum
    0x1F4F0, // journalist's house: a newspaper
    0x1F56F, // Richard's room: a candle
};

void HouseOutline(cairo_t* cr, const THouse& h) {
    const double x = h.mX, w = h.mWidth, top = h.mTop;
    cairo_move_to(cr, x, kCityBase + 2);
    cairo_line_to(cr, x, top);
    switch (h.mRoof) {
    case TRoof::kSpire: // the clock tower
        cairo_line_to(cr, x + w * 0.2, top);
        cairo_line_to(cr, x + w * 0.5, top - 58);
        cairo_line_to(cr, x + w * 0.8, top);
        break;
    case TRoof::kGable:
        cairo_line_to(cr, x + w / 2, top - w * 0.42);
        break;
    case TRoof::kDome:
        cairo_arc_negative(cr, x + w / 2, top, w / 2, M_PI, 0);
        break;
    case TRoof::kStep: {
        const double s = w / 6;
        for (int k = 0; k < 3; ++k) {
            cairo_line_to(cr, x + s * k, top - s * k * 0.9);
            cairo_line_to(cr, x + s * (k + 1), top - s * k * 0.9);
        }
        for (int k = 2; k >= 0; --k) {
            cairo_line_to(cr, x + w - s * (k + 1), top - s * k * 0.9);
            cairo_line_to(cr, x + w - s * k, top - s * k * 0.9);
        }
        break;
    }
    case TRoof::kFlat: // with a chimney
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
    TRandom rnd(91);
    for (const THouse& h : kHouses) {
        HouseOutline(cr, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h.mTop, 0, kCityBase);
        const double tint = rnd.Uniform(0.0, 0.04);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.13 + tint, 0.16 + tint, 0.27 + tint);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.09, 0.17);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0.35, 0.4, 0.58, 0.5);
        cairo_stroke(cr);
    }
    // The tower's clock face.
    const THouse& tower = kHouses[0];
    cairo_arc(cr, tower.mX + tower.mWidth / 2.0, tower.mTop + 2, 9, 0, 2 * M_PI);
    SetColour(cr, Rgb(0xd9c690, 0.85));
    cairo_fill(cr);
    for (const mw::TWindowPlace& w : mw::kPlaces) {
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

TPicture MapBackground(bool late) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, 1024, 768, 0, 17);
    DrawMoon(cr, 900, 70, 28);
    // The hill of the haunted house on the left.
    cairo_move_to(cr, 0, 186);
    cairo_curve_to(cr, 50, 168, 110, 178, 210, 300);
    cairo_line_to(cr, 200, kCityBase);
    cairo_line_to(cr, 0, kCityBase);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x1a2442));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(0x34406a, 0.8));
    cairo_stroke(cr);
    TRandom rnd(71);
    DrawRooftops(cr, rnd, 120, 1024, 330, 70, 150, Rgb(0x1a2240), Rgb(palette::kLamp, 0.0), 0);
    DrawCity(cr);
    // The quay and the harbour wall.
    VerticalGradient(cr, 0, kCityBase - 2, 1024, 16, Rgb(0x2a2a3a), Rgb(0x121220));
    std::vector<double> lamps{120, 330, 610, 880};
    DrawWater(cr, rnd, kSeaTop, 1024, 768 - kSeaTop, lamps);
    if (late) // later in the story the harbour is lit for the fair
        for (int i = 0; i < 12; ++i)
            Glow(cr, 80 + i * 80, kCityBase + 4, 10, Rgb(0xff9a5a, 0.7), 1.2);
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
            p.At(x, y)[3] = static_cast<uint8_t>(p.At(x, y)[3] * std::min(1.0, y / 40.0) * 0.6);
    return p;
}

TPicture SeaWater() {
    TCanvas c(512, 110);
    cairo_t* cr = c.Cr();
    TRandom rnd(82);
    for (int i = 0; i < 120; ++i) {
        const double x = rnd.Uniform(0, 512), y = rnd.Uniform(4, 106), len = rnd.Uniform(12, 40);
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
    for (int i = 0; i < 70; ++i)
        Glow(c.Cr(), rnd.Uniform(130, 1024), rnd.Uniform(150, 290), rnd.Uniform(5, 14),
             Rgb(palette::kLamp, 0.3), 1.2);
    return c.Picture();
}

TPicture DeadHouse() {
    TCanvas c(128, 160);
    const TColour dark = Rgb(0x0a0d1a, 1.0);
    c.Paint(EmojiPicture(0x1F3DA, 112, &dark), 8, 30);
    Glow(c.Cr(), 60, 95, 6, Rgb(0x9fe0c0, 0.9));
    return c.Picture();
}

TPicture LocationMedallion(uint32_t emoji, bool selected) {
    TCanvas c(kMedallionWidth, kMedallionHeight);
    cairo_t* cr = c.Cr();
    const double cx = kMedallionWidth / 2.0, cy = kMedallionHeight / 2.0;
    if (selected)
        Glow(cr, cx, cy, cx, Rgb(palette::kLamp, 0.55), 0.6);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.4, 1.0);
    cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, selected ? Rgb(0x24365e) : Rgb(0x1a1d26));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, selected ? Rgb(palette::kLampHot) : Rgb(0x6d6a62));
    cairo_stroke(cr);
    TPicture icon = EmojiPicture(emoji, 60);
    if (!selected)
        for (int y = 0; y < icon.mHeight; ++y)
            for (int x = 0; x < icon.mWidth; ++x) {
                uint8_t* p = icon.At(x, y);
                const uint8_t grey = static_cast<uint8_t>((p[0] * 3 + p[1] * 5 + p[2] * 2) / 12);
                p[0] = p[1] = p[2] = grey;
            }
    c.Paint(icon, cx - 30, cy - 30);
    return c.Picture();
}

TPicture MapWindow(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    DrawLitWindow(cr, w / 2.0, h / 2.0, w - 2, h - 2, std::max(w, h) / 2.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.6);
    cairo_move_to(cr, w / 2.0, 1);
    cairo_line_to(cr, w / 2.0, h - 1);
    cairo_move_to(cr, 1, h * 0.45);
    cairo_line_to(cr, w - 1, h * 0.45);
    cairo_stroke(cr);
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

// The bar along the bottom: a dark glass band with brass rails; the caps close it with brass posts.
TPicture BarPiece(int w, bool cap) {
    TCanvas c(w, kBarHeight);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 6, w, kBarHeight - 6, Rgb(0x1d2b52, 0.94), Rgb(0x070c1e, 0.97));
    VerticalGradient(cr, 0, 2, w, 5, Rgb(palette::kLampHot), Rgb(palette::kBrass));
    VerticalGradient(cr, 0, 7, w, 2, Rgb(palette::kBrassDark), Rgb(palette::kBrassDark, 0.0));
    if (cap) // a brass post closing the rail
        VerticalGradient(cr, w / 2.0 - 3, 2, 6, kBarHeight - 2, Rgb(palette::kBrass),
                         Rgb(palette::kBrassDark, 0.6));
    return c.Picture();
}

// A tall narrow arrow beside the bar's three places.
TPicture BarArrow(bool right, int state) {
    constexpr int kW = 22, kH = 64;
    TCanvas c(kW, kH);
    cairo_t* cr = c.Cr();
    if (state == 2)
        Glow(cr, kW / 2.0, kH / 2.0, kW, Rgb(palette::kLamp, 0.5), 0.5);
    const double shift = state == 1 ? 1 : 0;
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
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("game_stages_list.xml").c_str());
    std::vector<int> places;
    if (const TiXmlElement* root = doc.RootElement())
        for (const TiXmlElement* s = root->FirstChildElement("stage"); s;
             s = s->NextSiblingElement("stage")) {
            int place = static_cast<int>(places.size()) % mp::kCount;
            if (const char* key = s->Attribute("place"))
                place = mp::FindPlace(key);
            places.push_back(place);
        }
    return places;
}

} // namespace

void DrawMap(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& G = gen.mGlobal;
    // Both city pictures share one texture, one above the other.
    t.Atlas(G.mTextures[g::kTexMapBackground], 1024);
    t.Region(G, g::kMapBackground, g::kTexMapBackground, MapBackground(false));
    t.Region(G, g::kMapBackgroundLate, g::kTexMapBackground, MapBackground(true));
    t.Region(G, g::kMapSea, g::kTexMapSea, Sea(), true);
    t.Atlas(G.mTextures[g::kTexSeaWater], 512);
    t.Region(G, g::kMapSeaWater, g::kTexSeaWater, SeaWater(), true);
    {
        TCanvas c(1024, 220);
        TRandom rnd(84);
        DrawFogBand(c.Cr(), rnd, 1024, 220, Rgb(0x7a86b0, 0.22), 24);
        t.Region(G, g::kMapClouds, g::kTexMapClouds, c.Picture(), true);
    }
    t.Region(G, g::kMapCityLights, g::kTexMapCityLight, CityLights(), true);
    t.Atlas(G.mTextures[g::kTexDeadHouse], 256);
    t.Region(G, g::kMapDeadHouse, g::kTexDeadHouse, DeadHouse(), true);
    {
        TCanvas c(256, 128);
        TRandom rnd(85);
        DrawFogBand(c.Cr(), rnd, 256, 128, Rgb(0x9fb0c8, 0.4), 12);
        // Thinning out to both sides, so the drifting band has no edges.
        TPicture fog = c.Picture();
        for (int y = 0; y < fog.mHeight; ++y)
            for (int x = 0; x < fog.mWidth; ++x)
                fog.At(x, y)[3] =
                    static_cast<uint8_t>(fog.At(x, y)[3] * std::sin(M_PI * (x + 0.5) / fog.mWidth));
        t.Atlas(G.mTextures[g::kTexDeadHouseFog], 256);
        t.Region(G, g::kMapDeadHouseFog, g::kTexDeadHouseFog, fog, true);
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
    for (int s = 0; s < 4; ++s) {
        t.Region(G, g::kMapArrowRight0 + s, g::kTexMapAnimations, BarArrow(true, s));
        t.Region(G, g::kMapArrowLeft0 + s, g::kTexMapAnimations, BarArrow(false, s));
    }

    t.Atlas(G.mTextures[g::kTexMapLocationBar], 256);
    t.Region(G, g::kMapLocationBarLeft, g::kTexMapLocationBar, BarPiece(40, true));
    t.Region(G, g::kMapLocationBarMiddle, g::kTexMapLocationBar, BarPiece(64, false));
    t.Region(G, g::kMapLocationBarRight, g::kTexMapLocationBar, BarPiece(40, true));

    t.Atlas(G.mTextures[g::kTexMapWindows], 512);
    for (int i = 0; i < g::kMapWindowCount; ++i)
        t.Region(G, g::kMapWindow0 + i, g::kTexMapWindows,
                 MapWindow(mw::kPlaces[i].mWidth, mw::kPlaces[i].mHeight));

    // One medallion per stage of the list, showing its place; the reserved rest cycles through the places.
    const std::vector<int> places = ListPlaces(gen);
    for (int i = 0; i < g::kMapLocationCount; ++i) {
        const int place =
            i < static_cast<int>(places.size()) ? places[static_cast<size_t>(i)] : i % mp::kCount;
        t.Region(G, g::kMapLocation0 + i, g::kTexChooseStageGray,
                 LocationMedallion(kPlaceEmoji[place], false));
        t.Region(G, g::kMapLocationSelected0 + i, g::kTexChooseStage,
                 LocationMedallion(kPlaceEmoji[place], true));
    }
}

} // namespace contentgen
