// The demo game's minigame levels: memory cards in Madame Orsolya's parlour (stage05), the professor's
// combination locks (stage06) and the collector's tables of curios (stage07). Each level file is
// written together with the pictures it names, so their sizes always agree.
#include <cmath>
#include <string>
#include <vector>

#include "game/packages/regions/minigames.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {

namespace {

std::string Attr(const char* name, int value) {
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

void WriteMinigameLevel(TGenerator& gen, const std::string& name, const std::string& type,
                        const std::string& options, const std::string& children) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"" + type +
                            "\">\n  <options" + options + ">\n" + children + "  </options>\n</level>\n";
    gen.WriteGameFile("levels/stages/" + name + ".rata2lev", xml);
}

// ---- cards ----

struct TCardsLevel {
    const char* mName;    // level file name
    const char* mTheme;   // picture names: cards/<theme>_table, <theme>_back
    uint32_t mCloth;      // table colour
    uint32_t mBackColour; // card back colour
    int mRows, mColumns;
    int mCardWidth, mCardHeight;
    int mLeft, mTop, mRight, mBottom;             // card area from the table's corner
    std::vector<std::pair<uint32_t, int>> mFaces; // emoji and pairs_num
};

// The card table fills the screen left of the minigame panel; the frame's border runs 13 to 27
// pixels outside it and is a whole number of its 10-pixel tiles long.
constexpr int kTableX = 40, kTableY = 44, kTableW = 784, kTableH = 680;

TPicture CardTable(uint32_t cloth, uint32_t seed) {
    TCanvas c(kTableW, kTableH);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, kTableW, kTableH, Rgb(cloth), Rgb(cloth, 1.0));
    Glow(cr, kTableW / 2.0, kTableH / 2.0, kTableW * 0.62, Rgb(0xffffff, 0.12), 1.0);
    // Darker edges like felt under a lamp.
    cairo_pattern_t* p = cairo_pattern_create_radial(kTableW / 2.0, kTableH / 2.0, kTableH * 0.3,
                                                     kTableW / 2.0, kTableH / 2.0, kTableW * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(palette::kBrass, 0.55));
    RoundedRect(cr, 14, 14, kTableW - 28, kTableH - 28, 18);
    cairo_stroke(cr);
    // The four suits in the corners, in brass.
    const char* suits[] = {"\u2660", "\u2665", "\u2666", "\u2663"};
    for (int k = 0; k < 4; ++k) {
        const double x = k % 2 == 0 ? 38 : kTableW - 38, y = k < 2 ? 50 : kTableH - 26;
        DrawText(cr, fonts::kDejaVuSans, 26, suits[k], x, y, Rgb(palette::kBrass, 0.7), true);
    }
    Grain(c, seed, 6);
    return c.Picture();
}

void CardShape(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
}

// The card itself: ivory board with a thin brass line, under every back and face.
TPicture CardBody(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    CardShape(cr, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.95, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.8, 0.68);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    RoundedRect(cr, 7, 7, w - 14, h - 14, 6);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb(palette::kBrass, 0.8));
    cairo_stroke(cr);
    return c.Picture();
}

// The back: a lattice in the deck's colour with a lamp in the middle.
TPicture CardBack(int w, int h, uint32_t colour) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 6, 6, w - 12, h - 12, 6);
    SetColour(cr, Rgb(colour));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(palette::kBrass, 0.45));
    for (int d = -h; d < w + h; d += 12) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d + h, 0);
        cairo_line_to(cr, d, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // A brass lozenge with a lamp-lit heart and a pearl at each point.
    const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.26, ry = h * 0.24;
    Glow(cr, cx, cy, w * 0.34, Rgb(palette::kLamp, 0.55), 0.8);
    auto lozenge = [cr, cx, cy](double a, double b) {
        cairo_move_to(cr, cx, cy - b);
        cairo_line_to(cr, cx + a, cy);
        cairo_line_to(cr, cx, cy + b);
        cairo_line_to(cr, cx - a, cy);
        cairo_close_path(cr);
    };
    lozenge(rx, ry);
    SetColour(cr, Rgb(colour));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    lozenge(rx * 0.45, ry * 0.45);
    SetColour(cr, Rgb(palette::kLampHot));
    cairo_fill(cr);
    for (const auto& p : {std::pair<double, double>{0, -ry}, {rx, 0}, {0, ry}, {-rx, 0}}) {
        cairo_arc(cr, cx + p.first, cy + p.second, 4, 0, 2 * M_PI);
        SetColour(cr, Rgb(palette::kIvory));
        cairo_fill(cr);
    }
    RoundedRect(cr, 6, 6, w - 12, h - 12, 6);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    return c.Picture();
}

// A face: the motif in the middle of an otherwise clear card, with a small one in two corners.
TPicture CardFace(int w, int h, uint32_t emoji) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double big = w * 0.66;
    Glow(cr, w / 2.0, h / 2.0, big * 0.62, Rgb(palette::kLamp, 0.35), 1.0);
    DrawEmoji(cr, emoji, (w - big) / 2.0, (h - big) / 2.0, big);
    const double small = w * 0.2;
    DrawEmoji(cr, emoji, 10, 10, small);
    DrawEmoji(cr, emoji, w - 10 - small, h - 10 - small, small);
    return c.Picture();
}

void CardsLevel(TGenerator& gen, const TCardsLevel& level) {
    const std::string folder = "minigames/cards/";
    const std::string theme = level.mTheme;
    gen.mTextures.Whole(folder + theme + "_table.jpg", CardTable(level.mCloth, 300 + level.mRows));
    gen.mTextures.Whole(folder + theme + "_card.mjp", CardBody(level.mCardWidth, level.mCardHeight));
    gen.mTextures.Whole(folder + theme + "_back.mjp",
                        CardBack(level.mCardWidth, level.mCardHeight, level.mBackColour));
    std::string children = "    <CardBack file=\"" + theme + "_back\"/>\n    <Background file=\"" + theme +
                           "_table\"/>\n    <Card file=\"" + theme + "_card\"/>\n";
    for (size_t i = 0; i < level.mFaces.size(); ++i) {
        const std::string face = theme + "_face" + std::to_string(i + 1);
        gen.mTextures.Whole(folder + face + ".mjp",
                            CardFace(level.mCardWidth, level.mCardHeight, level.mFaces[i].first));
        children += "    <CardFace file=\"" + face + "\"";
        if (level.mFaces[i].second != 1)
            children += Attr("pairs_num", level.mFaces[i].second);
        children += "/>\n";
    }
    const std::string options = Attr("BackPosX", kTableX) + Attr("BackPosY", kTableY) +
                                Attr("TopMargin", level.mTop) + Attr("LeftMargin", level.mLeft) +
                                Attr("BottomMargin", level.mBottom) + Attr("RightMargin", level.mRight) +
                                Attr("RowsSize", level.mRows) + Attr("ColSize", level.mColumns) +
                                " RotateTime=\"0.15\" PauseTime=\"0.8\" level_timeout=\"300\"";
    WriteMinigameLevel(gen, level.mName, "minigame_cards", options, children);
}

// ---- digital lock ----

struct TLockPlace {
    int mX, mY;
    const char* mCode;
};

// Where the wheels of a lock and their buttons lie (the lock task's geometry: 68-pixel buttons,
// digit windows of 146 pixels, wheels 85 pixels apart and a pixel more for each further wheel).
double WheelLeft(const TLockPlace& lock, int i) {
    return lock.mX + 85 * i + i * (i - 1);
}

TPicture LockBackground(const std::vector<TLockPlace>& locks, uint32_t seed, const char* engraving) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    // A dark study wall and the steel door of the safe in front of it.
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x2a2018), Rgb(0x120c08));
    RoundedRect(cr, 70, 60, 740, 650, 26);
    cairo_pattern_t* steel = cairo_pattern_create_linear(70, 60, 810, 710);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.42, 0.45, 0.5);
    cairo_pattern_add_color_stop_rgb(steel, 0.5, 0.25, 0.27, 0.31);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.14, 0.15, 0.18);
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    cairo_set_line_width(cr, 6);
    SetColour(cr, Rgb(0x0a0b0e));
    cairo_stroke(cr);
    // Rivets round the door.
    for (int k = 0; k < 18; ++k) {
        const double x = 100 + k * 40;
        for (double y : {88.0, 682.0}) {
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
            SetColour(cr, Rgb(0x8a9098));
            cairo_fill(cr);
        }
    }
    // A brass plate behind each lock, sunk a little into the door.
    for (const TLockPlace& lock : locks) {
        const int n = static_cast<int>(std::string(lock.mCode).size());
        const double left = lock.mX - 22, right = WheelLeft(lock, n - 1) + 68 + 22;
        const double top = lock.mY - 24, bottom = lock.mY + 48 + 146 + 48 + 24;
        BrassPlate(cr, {left, top, right, bottom, 14, 0.7, 0.5, {0.86, 0.7, 0.4, 1}, {0.48, 0.35, 0.16, 1}});
        // A dark slot behind each wheel's digit window.
        for (int i = 0; i < n; ++i) {
            RoundedRect(cr, WheelLeft(lock, i) + 8, lock.mY + 44, 52, 154, 8);
            SetColour(cr, Rgb(0x1a1208));
            cairo_fill(cr);
        }
    }
    DrawText(cr, fonts::kLibertineBold, 26, engraving, 440, 140, Rgb(0xd8dce4, 0.85), true);
    Grain(c, seed, 5);
    return c.Picture();
}

void LockLevel(TGenerator& gen, const char* name, const char* picture, const std::vector<TLockPlace>& locks,
               uint32_t seed, const char* engraving) {
    gen.mTextures.Whole(std::string("minigames/digital_lock/") + picture + ".jpg",
                        LockBackground(locks, seed, engraving));
    std::string children;
    for (const TLockPlace& lock : locks)
        children += "    <lock" + Attr("pos_x", lock.mX) + Attr("pos_y", lock.mY) + " code=\"" + lock.mCode +
                    "\"/>\n";
    WriteMinigameLevel(gen, name, "minigame_digitallock",
                       std::string(" Background=\"digital_lock/") + picture + "\" level_timeout=\"300\"",
                       children);
}

// The wheel buttons are as wide as a wheel, so the arrow sits over the digit window's middle.
TPicture WheelButton(bool up, int state) {
    const int w = 68, h = 48;
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    const double shift = state == kPressed ? 1 : 0;
    if (state == kHighlighted)
        Glow(cr, w / 2.0, h / 2.0, w / 2.0, Rgb(palette::kLamp, 0.55), 0.5);
    RoundedRect(cr, 6, 8 + shift, w - 12, h - 16, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h - 8);
    const double b =
        state == kDisabled ? 0.55 : (state == kHighlighted ? 1.12 : (state == kPressed ? 0.8 : 1.0));
    cairo_pattern_add_color_stop_rgb(p, 0, 0.33 * b, 0.4 * b, 0.55 * b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1 * b, 0.13 * b, 0.22 * b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrass, state == kDisabled ? 0.5 : 1.0));
    cairo_stroke(cr);
    const double cx = w / 2.0, cy = h / 2.0 + shift, s = up ? -1 : 1;
    cairo_move_to(cr, cx - 11, cy - 5 * s);
    cairo_line_to(cr, cx + 11, cy - 5 * s);
    cairo_line_to(cr, cx, cy + 7 * s);
    cairo_close_path(cr);
    SetColour(cr, state == kDisabled ? Rgb(0x8a8a8a) : Rgb(palette::kIvory));
    cairo_fill(cr);
    return c.Picture();
}

// ---- table items ----

struct TTableLevel {
    const char* mName;
    const char* mPicture;
    int mX, mY, mWidth, mHeight; // the grid on the table
    int mRows, mColumns;
    std::vector<std::vector<const char*>> mGroups;
    uint32_t mWood;
};

TPicture TableTop(const TTableLevel& level, uint32_t seed) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1c1612), Rgb(0x0a0806));
    Glow(cr, level.mX + level.mWidth / 2.0, level.mY - 120, 560, Rgb(palette::kLamp, 0.22), 1.0);
    // The table top, a margin round the grid, with the planks running across.
    const double x = level.mX - 30, y = level.mY - 30, w = level.mWidth + 60, h = level.mHeight + 60;
    RoundedRect(cr, x, y, w, h, 16);
    SetColour(cr, Rgb(level.mWood));
    cairo_fill(cr);
    TRandom rnd(seed);
    for (double py = y + 40; py < y + h - 10; py += 70) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, x + 4, py, w - 8, 2);
        cairo_fill(cr);
    }
    for (int i = 0; i < 220; ++i) {
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, rnd.Uniform(0.04, 0.16));
        cairo_rectangle(cr, x + 4, rnd.Uniform(y + 4, y + h - 6), w - 8, rnd.Uniform(0.6, 2.2));
        cairo_fill(cr);
    }
    Glow(cr, level.mX + level.mWidth / 2.0, level.mY + level.mHeight / 2.0, level.mWidth * 0.6,
         Rgb(palette::kLampHot, 0.12), 1.0);
    RoundedRect(cr, x, y, w, h, 16);
    cairo_set_line_width(cr, 5);
    SetColour(cr, Rgb(0x1a0e06));
    cairo_stroke(cr);
    // A faint felt pad under each place.
    const int cw = level.mWidth / level.mColumns, ch = level.mHeight / level.mRows;
    for (int r = 0; r < level.mRows; ++r)
        for (int col = 0; col < level.mColumns; ++col) {
            cairo_arc(cr, level.mX + cw / 2 + cw * col, level.mY + ch / 2 + ch * r, 40, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
            cairo_fill(cr);
        }
    Grain(c, seed + 1, 5);
    return c.Picture();
}

void TableLevel(TGenerator& gen, const TTableLevel& level) {
    gen.mTextures.Whole(std::string("minigames/table_items/") + level.mPicture + ".jpg",
                        TableTop(level, 500 + level.mRows));
    std::string children = std::string("    <Background file=\"table_items/") + level.mPicture + "\"/>\n";
    for (const auto& group : level.mGroups) {
        children += "    <group>";
        for (const char* item : group)
            children += std::string(" <item file=\"table_items/") + item + "\"/>";
        children += " </group>\n";
    }
    const std::string options =
        Attr("BackPosX", level.mX) + Attr("BackPosY", level.mY) + Attr("TopMargin", 0) +
        Attr("LeftMargin", 0) + Attr("BottomMargin", level.mHeight) + Attr("RightMargin", level.mWidth) +
        Attr("RowsSize", level.mRows) + Attr("ColSize", level.mColumns) + " level_timeout=\"300\"";
    WriteMinigameLevel(gen, level.mName, "minigame_items_table", options, children);
}

} // namespace

void WriteMinigameLevels(TGenerator& gen) {
    // Madame Orsolya's two decks: six faces on twelve cards, then a larger deck in which some faces
    // come twice and the last ones are left out.
    CardsLevel(gen, {"stage05_parlour",
                     "parlour",
                     0x1f4a36,
                     palette::kWine,
                     3,
                     4,
                     120,
                     160,
                     92,
                     60,
                     692,
                     620,
                     {{0x1F319, 1}, {0x2B50, 1}, {0x1F52E, 1}, {0x1F5DD, 1}, {0x1F989, 1}, {0x1F339, 1}}});
    CardsLevel(gen, {"stage05_tarot",
                     "tarot",
                     0x4a1c24,
                     palette::kPanelLight,
                     4,
                     5,
                     100,
                     132,
                     82,
                     34,
                     702,
                     646,
                     {{0x1F3AD, 1},
                      {0x1F451, 2},
                      {0x1F48E, 1},
                      {0x1F56F, 1},
                      {0x2693, 2},
                      {0x1F3BB, 1},
                      {0x1F514, 3},
                      {0x1F408, 1}}});

    namespace minigame_digital_lock = zel::regions::minigame_digital_lock;
    for (int s = 0; s < 4; ++s) {
        gen.mTextures.Region(gen.mDigitalLock, minigame_digital_lock::kUpButton0 + s, 0,
                             WheelButton(true, s));
        gen.mTextures.Region(gen.mDigitalLock, minigame_digital_lock::kDownButton0 + s, 0,
                             WheelButton(false, s));
    }
    LockLevel(gen, "stage06_safe", "safe", {{276, 250, "2719"}}, 611, "PROF. A. HALVORSEN");
    // The shelf on the archive key's tag, and the year the harbour lantern was first lit.
    LockLevel(gen, "stage06_vault", "vault", {{130, 270, "480"}, {450, 270, "1852"}}, 612, "CITY ARCHIVE");
    // The lantern's display case in the museum's sea room: the year the Meridian was lost.
    LockLevel(gen, "stage18_case", "case", {{276, 250, "1874"}}, 613, "MARITIME MUSEUM");

    TableLevel(gen, {"stage07_desk",
                     "desk",
                     110,
                     190,
                     700,
                     420,
                     3,
                     5,
                     {{"clock_012", "clock_022", "clock_023"},
                      {"office_004", "office_006", "office_014", "office_017"},
                      {"instrument_018", "instrument_025", "instrument_038", "instrument_044"},
                      {"musicinst_005", "musicinst_010", "musicinst_013"},
                      {"candle_010"}},
                     0x5a3a22});
    TableLevel(gen, {"stage07_chest",
                     "chest",
                     96,
                     120,
                     720,
                     560,
                     4,
                     6,
                     {{"amulet_023", "amulet_034", "amulet_035", "amulet_041"},
                      {"food_001", "food_018", "food_031", "food_034"},
                      {"cloth_009", "cloth_016", "cloth_021", "cloth_027", "cloth_041"},
                      {"device_004", "device_024", "device_038", "device_043", "device_050"},
                      {"bag_002", "bag_004", "bag_020"},
                      {"statue_032", "statue_033"},
                      {"paper_007"}},
                     0x4a2c1a});
}

} // namespace contentgen
