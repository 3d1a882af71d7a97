// Pictures of the minigame packages: anagram tiles, the digital lock's wheel, the table items and
// their selection effects, and the after-game table (stones and scales: art_stones_scales.cpp).
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "game/packages/regions/minigames.h"
#include "game/packages/regions/small_packages.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace minigame_anagram = zel::regions::minigame_anagram;
namespace minigame_digital_lock = zel::regions::minigame_digital_lock;
namespace minigame_tables = zel::regions::minigame_tables;
namespace minigame_table_items = zel::regions::minigame_table_items;

TPicture Tile(int variant, bool shadow) {
    TCanvas c(48, 56);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 2, 44, 52, 7);
    if (shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
        return c.Picture();
    }
    const double v = 0.86 + 0.01 * (variant % 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 56);
    cairo_pattern_add_color_stop_rgb(p, 0, v + 0.08, v + 0.02, v - 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, v - 0.1, v - 0.18, v - 0.3);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    TRandom rnd(200 + variant);
    for (int i = 0; i < 6; ++i) { // grain of the old wood
        cairo_set_source_rgba(cr, 0.4, 0.3, 0.2, 0.12);
        cairo_rectangle(cr, 6, rnd.Uniform(6, 50), 36, 1);
        cairo_fill(cr);
    }
    return c.Picture();
}

TPicture DigitStrip() {
    TCanvas c(40, 480);
    cairo_t* cr = c.Cr();
    for (int k = 0; k < 10; ++k) {
        VerticalGradient(cr, 0, k * 48, 40, 48, Rgb(0xe9dcc0), Rgb(0xb8a67e));
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_rectangle(cr, 0, k * 48 + 47, 40, 1);
        cairo_fill(cr);
        DrawText(cr, fonts::kLibertineBold, 34, std::to_string((k + 1) % 10), 20, k * 48 + 36, Rgb(0x2a1a0c),
                 true);
    }
    return c.Picture();
}

// The window over a wheel shows three digits; only the middle one counts, so the cells above and
// below are shaded and brass bars with pointers frame the middle one.
TPicture DigitWindow() {
    TCanvas c(44, 146);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 4, 4, 36, 44, Rgb(0x000000, 0.75), Rgb(0x000000, 0.45));
    VerticalGradient(cr, 4, 98, 36, 44, Rgb(0x000000, 0.45), Rgb(0x000000, 0.75));
    cairo_set_line_width(cr, 4);
    RoundedRect(cr, 2, 2, 40, 142, 6);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    for (const double y : {47.0, 96.0}) {
        cairo_rectangle(cr, 2, y, 40, 4);
        SetGilt(cr, 2, y, 42, y + 4);
        cairo_fill(cr);
    }
    for (const double x : {2.0, 42.0}) {
        const double tip = x < 20 ? x + 7 : x - 7;
        cairo_move_to(cr, x, 64);
        cairo_line_to(cr, tip, 73);
        cairo_line_to(cr, x, 82);
        cairo_close_path(cr);
        SetGilt(cr, x, 64, tip, 82);
        cairo_fill(cr);
    }
    return c.Picture();
}

uint32_t TableEmoji(const char* name, int n) {
    struct TCategory {
        const char* mPrefix;
        uint32_t mEmoji[6];
    };
    static const TCategory kCategories[] = {
        {"amulet", {0x1F9FF, 0x1F48E, 0x1F4FF, 0x1F52E, 0, 0}},
        {"bag", {0x1F45C, 0x1F45D, 0x1F392, 0, 0, 0}},
        {"bottle", {0x1F37E, 0, 0, 0, 0, 0}},
        {"candle", {0x1F56F, 0, 0, 0, 0, 0}},
        {"clock", {0x1F570, 0x231A, 0x23F0, 0, 0, 0}},
        {"cloth", {0x1F9E3, 0x1F452, 0x1F9E4, 0x1F454, 0x1F3A9, 0x1F45E}},
        {"device", {0x1F4F7, 0x1F4FB, 0x1F52D, 0x1F9ED, 0x1F4DF, 0x1F50C}},
        {"fan", {0x1F390, 0x1F38F, 0x1F380, 0x1F381, 0x1F391, 0x1F3EE}},
        {"food", {0x1F34E, 0x1F35E, 0x1F347, 0x1F95A, 0, 0}},
        {"gameplay", {0x1F3B2, 0, 0, 0, 0, 0}},
        {"home", {0x1F3FA, 0x1FA91, 0x1F6CB, 0x1F9F8, 0x1F9F9, 0x1F9FA}},
        {"instrument", {0x1F527, 0x1F528, 0x2702, 0x1F529, 0x1FA9A, 0x1F9F2}},
        {"interrior", {0x1F5BC, 0x1FA9E, 0, 0, 0, 0}},
        {"lamp", {0x1F3EE, 0, 0, 0, 0, 0}},
        {"mag", {0x1F9F2, 0, 0, 0, 0, 0}},
        {"mask", {0x1F3AD, 0, 0, 0, 0, 0}},
        {"musicinst", {0x1F3BB, 0x1F3BA, 0x1F3B7, 0, 0, 0}},
        {"office", {0x1F4CE, 0x270F, 0x1F4CC, 0x1F4CF, 0x1F58B, 0x1F4D3}},
        {"paper", {0x1F4DC, 0, 0, 0, 0, 0}},
        {"statue", {0x1F5FF, 0x1F3C6, 0, 0, 0, 0}},
        {"undefined", {0x1F511, 0x1F9ED, 0x2693, 0x1FAB6, 0x1F9F8, 0x1F5DD}},
        {"weapon", {0x1F5E1, 0, 0, 0, 0, 0}},
        {"zoo", {0x1F99C, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : kCategories)
        if (std::strncmp(name, c.mPrefix, std::strlen(c.mPrefix)) == 0 &&
            name[std::strlen(c.mPrefix)] == '_') {
            int count = 0;
            while (count < 6 && c.mEmoji[count] != 0)
                ++count;
            return c.mEmoji[n % count];
        }
    return 0x2753;
}

TPicture TableBackground() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x4a2e1a), Rgb(0x24160c));
    TRandom rnd(131);
    for (int i = 0; i < 160; ++i) {
        cairo_set_source_rgba(cr, 0.15, 0.08, 0.03, rnd.Uniform(0.05, 0.2));
        cairo_rectangle(cr, 0, rnd.Uniform(0, 768), 1024, rnd.Uniform(1, 3));
        cairo_fill(cr);
    }
    for (double y = 0; y < 768; y += 128) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, y, 1024, 2);
        cairo_fill(cr);
    }
    Glow(cr, 512, 300, 520, Rgb(palette::kLamp, 0.18), 1.0);
    Grain(c, 133, 5);
    return c.Picture();
}

} // namespace

void DrawMinigames(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;

    DrawStonesAndScales(gen);

    TPackage& A = gen.mAnagram;
    t.Atlas(A.mTextures[0], 512);
    for (int v = 0; v < minigame_anagram::kVariants; ++v) {
        t.Region(A, minigame_anagram::kTile0 + v, 0, Tile(v, false));
        t.Region(A, minigame_anagram::kShadow0 + v, 0, Tile(v, true));
    }

    TPackage& D = gen.mDigitalLock;
    t.Atlas(D.mTextures[1], 64);
    t.Region(D, minigame_digital_lock::kDigitStrip, 1, DigitStrip(), true);
    t.Atlas(D.mTextures[2], 64);
    t.Region(D, minigame_digital_lock::kDigitWindow, 2, DigitWindow(), true);

    TPackage& T = gen.mTables;
    std::map<std::string, int> inCategory; // items of one kind take that kind's pictures in turn
    for (int n = 0; n < minigame_tables::kRegionCount; ++n) {
        const std::string name = minigame_tables::kItemNames[n];
        const int k = inCategory[name.substr(0, name.rfind('_'))]++;
        TCanvas item(64, 64);
        DrawEmoji(item.Cr(), TableEmoji(minigame_tables::kItemNames[n], k), 4, 4, 56);
        t.Region(T, n, 0, item.Picture());
    }
    TPackage& F = gen.mTableItemsFx;
    t.Atlas(F.mTextures[0], 128);
    t.Atlas(F.mTextures[1], 128);
    t.Region(F, minigame_table_items::kSelectGlow, 0, SoftGlow(128, 128, Rgb(palette::kLampHot, 0.8)), true);
    {
        TCanvas rays(128, 128);
        for (int k = 0; k < 10; ++k) {
            const double a = k * M_PI / 5;
            cairo_move_to(rays.Cr(), 64, 64);
            cairo_arc(rays.Cr(), 64, 64, 62, a - 0.08, a + 0.08);
            cairo_close_path(rays.Cr());
        }
        cairo_set_source_rgba(rays.Cr(), 1, 0.9, 0.6, 0.5);
        cairo_fill(rays.Cr());
        t.Region(F, minigame_table_items::kSelectRays, 1, rays.Picture(), true);
    }

    TPackage& O = gen.mOfficeMessageAfterGame;
    const TPicture table = TableBackground();
    t.WholeRegion(O, zel::regions::office_message_after_game::kBackground, 0, table);
}

} // namespace contentgen
