// Pictures of the minigame packages: anagram tiles, the digital lock's wheel, the table items and
// their selection effects, and the after-game table (stones and scales: art_stones_scales.cpp).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/packages/regions/minigames.h"
#include "game/packages/regions/small_packages.h"
#include "tessel/common/error.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scene_builder.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace minigame_anagram = zel::regions::minigame_anagram;
namespace minigame_digital_lock = zel::regions::minigame_digital_lock;
namespace minigame_tables = zel::regions::minigame_tables;
namespace minigame_table_items = zel::regions::minigame_table_items;

// 48 by 56. The shadow variant fills the same rounded shape 45% black and returns at once, with no
// wood or outline.
TPicture Tile(int variant, bool shadow) {
    TCanvas c(48, 56);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 2, 44, 52, 7);
    if (shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
        return c.Picture();
    }
    // The shade cycles through six steps: variant 7 gives v = 0.87. The top stop is at most 0.91 +
    // 0.08 = 0.99, so no channel passes 1.
    const double v = 0.86 + 0.01 * (variant % 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 56);
    cairo_pattern_add_color_stop_rgb(p, 0, v + 0.08, v + 0.02, v - 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, v - 0.1, v - 0.18, v - 0.3);
    cairo_set_source(cr, p);
    // The shape's path is kept so the brass outline can be stroked on it afterwards.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    // Seeded per variant, so each variant always gets the same grain streaks, and they differ
    // between variants.
    TRandom rnd(200 + variant);
    for (int i = 0; i < 6; ++i) { // grain of the old wood
        cairo_set_source_rgba(cr, 0.4, 0.3, 0.2, 0.12);
        cairo_rectangle(cr, 6, rnd.Uniform(6, 50), 36, 1);
        cairo_fill(cr);
    }
    return c.Picture();
}

TPicture DigitStrip() {
    // Ten cells of 48 px. Cell k shows (k + 1) % 10, so from the top the strip reads 1 to 9 and
    // then 0; each cell ends in a 1-px dark line at k*48 + 47.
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
    // Top shading covers y 4 to 48 and bottom shading 98 to 142. The gilt bars at y 47 and 96
    // bound the middle cell.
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
        // Left and right pointers aim 7 px inward, their tips at y 73, the middle of the counting
        // cell.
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

// What the table items of each kind show: photographs of the scenes' catalogue and painted curios (a
// key with its variant). The n-th item of a kind takes its n-th look, so a group's members differ.
struct TLook {
    const char* mKey;
    int mVariant;
};

// The static map is built on the first call, and the returned reference stays valid. A kind
// missing from it throws with its name, so every prefix in kItemNames needs a key spelled exactly
// as it stands.
const std::vector<TLook>& TableLooks(const std::string& kind) {
    static const std::map<std::string, std::vector<TLook>> kLooks = {
        {"amulet", {{"pendant", 0}, {"pendant", 1}, {"pendant", 2}, {"pendant", 3}, {"pendant", 4}}},
        {"bag", {{"bag", 0}, {"bag", 1}, {"bag", 2}}},
        {"bottle", {{"glass", 0}}},
        {"candle", {{"candle", 0}}},
        {"clock", {{"pocket_watch", 0}, {"alarm_clock", 0}, {"mantel_clock", 0}}},
        {"cloth",
         {{"bowler_hat", 0}, {"bow_tie", 1}, {"glove", 0}, {"sock", 4}, {"necktie", 2}, {"flat_cap", 0}}},
        {"device", {{"binoculars", 0}, {"camera", 0}, {"tape_measure", 0}, {"stethoscope", 0}, {"bulb", 0}}},
        {"fan",
         {{"rose", 0},
          {"daffodil", 0},
          {"iris", 0},
          {"marigold", 0},
          {"anemone", 0},
          {"hibiscus", 0},
          {"gazania", 0},
          {"anthurium", 0},
          {"petunia", 0}}},
        {"food", {{"apple", 0}, {"pear", 0}, {"lemon", 0}, {"orange", 0}, {"grapes", 0}}},
        {"gameplay", {{"tennis_ball", 0}}},
        {"home", {{"teapot", 0}, {"jug", 0}, {"mug", 0}, {"kettle", 0}, {"pepper_mill", 0}, {"glass", 0}}},
        {"instrument",
         {{"hammer", 0},
          {"pliers", 0},
          {"spanner", 0},
          {"saw", 0},
          {"mallet", 0},
          {"adjustable_spanner", 0},
          {"pipe_wrench", 0}}},
        {"interrior", {{"shell", 0}, {"mussel", 0}}},
        {"lamp", {{"bulb", 0}}},
        {"mag", {{"key", 0}}},
        {"mask", {{"teddy", 0}}},
        {"musicinst", {{"trumpet", 0}, {"violin", 0}, {"guitar", 0}}},
        {"office",
         {{"scissors", 0}, {"fountain_pen", 0}, {"inkwell", 0}, {"pencil", 0}, {"closed_scissors", 0}}},
        {"paper", {{"scroll", 0}}},
        {"statue", {{"stone_figure", 0}, {"wooden_doll", 0}}},
        {"undefined",
         {{"tomato", 0},
          {"onion", 0},
          {"garlic", 0},
          {"chilli", 0},
          {"carrot", 0},
          {"mushroom", 0},
          {"broccoli", 0},
          {"corn", 0},
          {"aubergine", 0},
          {"pumpkin", 0},
          {"potato", 0},
          {"green_pepper", 0},
          {"squash", 0}}},
        {"weapon", {{"sabre", 0}}},
        {"zoo", {{"rosella", 0}}},
    };
    const auto it = kLooks.find(kind);
    if (it == kLooks.end())
        tessel::ThrowError("table items: no pictures for the kind '%s'", kind.c_str());
    return it->second;
}

// A table item: its thing as large as its 64-pixel cell allows (a long low thing, a saw or a trumpet,
// lies across the diagonal; a tall one, a candle or a tie, stands upright), with a soft shadow on the
// table under it.
TPicture TableItem(const TLook& look) {
    constexpr int kCell = 64, kFit = 56;
    const TObjectKind& kind = ObjectKind(look.mKey);
    // A probe at size 100, unrotated, measures the thing's proportions.
    TPicture probe = ObjectPicture(kind, 100, 0.0, false, look.mVariant);
    // Things more than 2.2 times as wide as high are redrawn at -0.7 rad. A 100 by 40 probe stays
    // upright, while a 100 by 30 one is turned.
    const double angle = probe.mWidth > 2.2 * probe.mHeight ? -0.7 : 0.0;
    if (angle != 0.0)
        probe = ObjectPicture(kind, 100, angle, false, look.mVariant);
    // Scales the larger side to 56 of the 64-pixel cell: an upright 100 by 40 probe gives 56 +
    // 0.5, so 56. Turned things are truncated instead of rounded.
    const int size =
        static_cast<int>(100.0 * kFit / std::max(probe.mWidth, probe.mHeight) + (angle != 0.0 ? 0.0 : 0.5));
    TPicture thing = ObjectPicture(kind, size, angle, false, look.mVariant);
    TCanvas c(kCell, kCell);
    cairo_t* cr = c.Cr();
    // Centred in the cell and lifted 1 px.
    const double x = (kCell - thing.mWidth) / 2.0, y = (kCell - thing.mHeight) / 2.0 - 1;
    cairo_save(cr);
    // The shadow is a glow squashed to 22% height under the thing's bottom edge and 2 px right of
    // centre. save and restore keep the squash off the later drawing.
    cairo_translate(cr, kCell / 2.0 + 2, y + thing.mHeight - 1);
    cairo_scale(cr, 1.0, 0.22);
    Glow(cr, 0, 0, thing.mWidth * 0.55, Rgb(0x000000, 0.5), 0.6);
    cairo_restore(cr);
    c.Paint(thing, static_cast<int>(x), static_cast<int>(y));
    return c.Picture();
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
    // Dark 2-px seams every 128 px, six in all, at y 0 to 640.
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

    // The anagram tiles and their shadows share texture 0, with matching offsets for each variant.
    TPackage& A = gen.mAnagram;
    t.Atlas(A.mTextures[0], 512);
    for (int v = 0; v < minigame_anagram::kVariants; ++v) {
        t.Region(A, minigame_anagram::kTile0 + v, 0, Tile(v, false));
        t.Region(A, minigame_anagram::kShadow0 + v, 0, Tile(v, true));
    }

    TPackage& D = gen.mDigitalLock;
    // The digital lock uses textures 1 and 2, each with its own 64 atlas.
    t.Atlas(D.mTextures[1], 64);
    t.Region(D, minigame_digital_lock::kDigitStrip, 1, DigitStrip(), true);
    t.Atlas(D.mTextures[2], 64);
    t.Region(D, minigame_digital_lock::kDigitWindow, 2, DigitWindow(), true);

    TPackage& T = gen.mTables;
    // operator[] starts each kind's count at 0.
    std::map<std::string, int> inCategory; // items of one kind take that kind's pictures in turn
    for (int n = 0; n < minigame_tables::kRegionCount; ++n) {
        const std::string name = minigame_tables::kItemNames[n];
        // The kind is the name up to its last '_', so "fan_3" gives "fan". A name with no '_' is
        // used whole.
        const std::string kind = name.substr(0, name.rfind('_'));
        const std::vector<TLook>& looks = TableLooks(kind);
        // The looks are used in turn: the fourth item of a kind with three looks takes the first
        // look again. Region id n is the item's index.
        t.Region(T, n, 0, TableItem(looks[static_cast<size_t>(inCategory[kind]++) % looks.size()]));
    }
    TPackage& F = gen.mTableItemsFx;
    t.Atlas(F.mTextures[0], 128);
    t.Atlas(F.mTextures[1], 128);
    t.Region(F, minigame_table_items::kSelectGlow, 0, SoftGlow(128, 128, Rgb(palette::kLampHot, 0.8)), true);
    {
        TCanvas rays(128, 128);
        // Ten wedges 36° apart, each 0.16 rad wide, out to radius 62 from the centre. Their paths
        // are gathered and filled once, together.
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
    // Full-screen, placed as the whole background region of the after-game package.
    const TPicture table = TableBackground();
    t.WholeRegion(O, zel::regions::office_message_after_game::kBackground, 0, table);
}

} // namespace contentgen
