// The office's playable content: the package box's three combination locks (on the box's lid) and
// the three table puzzles behind them, and the puzzle a letter starts. The parcel's letter says where
// each code is found: the professor's theatre seat (its card lies in the letter, and the theatre's
// signboard shows it), the shelf on the archive key's tag, and the hour of the tide on the tide slate.
#include <cmath>
#include <string>
#include <vector>

#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {

namespace {

std::string Attr(const char* name, int value) {
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

void WriteLevel(TGenerator& gen, const std::string& name, const std::string& type, const std::string& options,
                const std::string& children) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"" + type +
                            "\">\n  <options" + options + ">\n" + children + "  </options>\n</level>\n";
    gen.WriteGameFile("levels/stages/" + name + ".rata2lev", xml);
}

// One three-wheel lock centred over the three selectors at (492..542, 426) of the package box.
constexpr int kLockX = 397, kLockY = 132;
constexpr int kWheels = 3;

double WheelLeft(int i) {
    return kLockX + 85 * i + i * (i - 1);
}

TPicture BoxLid(int lock, uint32_t seed) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1c130c), Rgb(0x0a0604));
    // The open box seen from above: walls of dark oak and the lid's inside.
    RoundedRect(cr, 150, 40, 724, 680, 18);
    cairo_pattern_t* oak = cairo_pattern_create_linear(150, 40, 874, 720);
    cairo_pattern_add_color_stop_rgb(oak, 0, 0.42, 0.27, 0.15);
    cairo_pattern_add_color_stop_rgb(oak, 1, 0.2, 0.12, 0.06);
    cairo_set_source(cr, oak);
    cairo_fill(cr);
    cairo_pattern_destroy(oak);
    TRandom rnd(seed);
    for (int i = 0; i < 160; ++i) {
        const double y = rnd.Uniform(46, 712);
        cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, rnd.Uniform(0.05, 0.18));
        cairo_rectangle(cr, 158, y, 708, rnd.Uniform(0.6, 2.0));
        cairo_fill(cr);
    }
    RoundedRect(cr, 150, 40, 724, 680, 18);
    cairo_set_line_width(cr, 8);
    SetColour(cr, Rgb(0x140b05));
    cairo_stroke(cr);
    // Brass corner guards: an L bent round each corner of the box, with two rivets.
    for (const double sx : {1.0, -1.0})
        for (const double sy : {1.0, -1.0}) {
            const double cx = sx > 0 ? 150 : 874, cy = sy > 0 ? 40 : 720;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + sx * 64, cy);
            cairo_line_to(cr, cx + sx * 64, cy + sy * 16);
            cairo_line_to(cr, cx + sx * 16, cy + sy * 16);
            cairo_line_to(cr, cx + sx * 16, cy + sy * 64);
            cairo_line_to(cr, cx, cy + sy * 64);
            cairo_close_path(cr);
            SetGilt(cr, cx, cy, cx + sx * 64, cy + sy * 64);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            SetColour(cr, Rgb(0x3a2408));
            cairo_stroke(cr);
            cairo_arc(cr, cx + sx * 40, cy + sy * 8, 3, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + sx * 8, cy + sy * 40, 3, 0, 2 * M_PI);
            SetColour(cr, Rgb(0x5a3a10));
            cairo_fill(cr);
        }
    // The brass plate of the lock, with a slot behind each wheel's digit window.
    const double left = kLockX - 26, right = WheelLeft(kWheels - 1) + 68 + 26;
    const double top = kLockY - 26, bottom = 458;
    BrassPlate(cr, {left, top, right, bottom, 16, 0.75, 0.55, {0.88, 0.72, 0.42, 1}, {0.5, 0.36, 0.16, 1}});
    for (int i = 0; i < kWheels; ++i) {
        RoundedRect(cr, WheelLeft(i) + 8, kLockY + 44, 52, 154, 8);
        SetColour(cr, Rgb(0x1a1208));
        cairo_fill(cr);
    }
    // The three lamps of the selectors sit in a dark groove under the wheels.
    RoundedRect(cr, 470, 410, 94, 32, 16);
    SetColour(cr, Rgb(0x1a1208));
    cairo_fill(cr);
    const std::string roman[3] = {"I", "II", "III"};
    DrawText(cr, fonts::kLibertineBold, 34, roman[lock], 517, 560, Rgb(palette::kBrass, 0.9), true);
    DrawText(cr, fonts::kLibertine, 20, "Three locks, one secret", 517, 600, Rgb(palette::kIvory, 0.6), true);
    Grain(c, seed + 3, 5);
    return c.Picture();
}

void BoxLock(TGenerator& gen, int lock, const char* code) {
    const std::string picture = "package_box_lock" + std::to_string(lock + 1);
    gen.mTextures.Whole("minigames/digital_lock/" + picture + ".jpg", BoxLid(lock, 700 + lock));
    WriteLevel(gen, "office_minigame_digitallock" + std::to_string(lock + 1), "minigame_digitallock",
               " Background=\"digital_lock/" + picture + "\"",
               "    <lock" + Attr("pos_x", kLockX) + Attr("pos_y", kLockY) + " code=\"" + code + "\"/>\n");
}

// A table puzzle on one of the demo tables ("desk": 3 x 5 at (110, 190), "chest": 4 x 6 at (96, 120)).
void BoxTable(TGenerator& gen, int puzzle, bool chest, const std::vector<std::vector<const char*>>& groups) {
    const int x = chest ? 96 : 110, y = chest ? 120 : 190, w = chest ? 720 : 700, h = chest ? 560 : 420;
    const int rows = chest ? 4 : 3, columns = chest ? 6 : 5;
    std::string children =
        std::string("    <Background file=\"table_items/") + (chest ? "chest" : "desk") + "\"/>\n";
    for (const auto& group : groups) {
        children += "    <group>";
        for (const char* item : group)
            children += std::string(" <item file=\"table_items/") + item + "\"/>";
        children += " </group>\n";
    }
    const std::string options = Attr("BackPosX", x) + Attr("BackPosY", y) + Attr("TopMargin", 0) +
                                Attr("LeftMargin", 0) + Attr("BottomMargin", h) + Attr("RightMargin", w) +
                                Attr("RowsSize", rows) + Attr("ColSize", columns);
    WriteLevel(gen, "office_minigame_table" + std::to_string(puzzle + 1), "minigame_items_table", options,
               children);
}

} // namespace

void WriteOfficeLevels(TGenerator& gen) {
    BoxLock(gen, 0, "471");
    BoxLock(gen, 1, "480");
    BoxLock(gen, 2, "905");
    BoxTable(gen, 0, false,
             {{"fan_019", "fan_023", "fan_027", "fan_028", "fan_029"},
              {"home_004", "home_005", "home_013", "home_017"},
              {"undefined_010", "undefined_013", "undefined_018"},
              {"musicinst_005", "musicinst_010", "musicinst_013"}});
    BoxTable(gen, 1, true,
             {{"fan_030", "fan_031", "fan_033", "fan_034"},
              {"home_025", "home_026", "home_032", "home_037", "home_046"},
              {"undefined_021", "undefined_023", "undefined_029", "undefined_036"},
              {"office_019", "office_022", "office_032", "office_040"},
              {"instrument_051", "instrument_075", "instrument_079"},
              {"interrior_028", "interrior_038"},
              {"device_052", "device_056"}});
    BoxTable(gen, 2, false,
             {{"clock_012", "clock_022", "clock_023"},
              {"amulet_023", "amulet_034", "amulet_035", "amulet_041"},
              {"bag_002", "bag_004", "bag_020"},
              {"home_049", "home_064"},
              {"statue_032", "statue_033"},
              {"weapon_002"}});
    // Madame Orsolya's letter: her parlour deck, played from the mailbox.
    WriteLevel(gen, "mail_orsolya_cards", "minigame_cards",
               " BackPosX=\"40\" BackPosY=\"44\" TopMargin=\"60\" LeftMargin=\"92\" BottomMargin=\"620\" "
               "RightMargin=\"692\" RowsSize=\"3\" ColSize=\"4\" RotateTime=\"0.15\" PauseTime=\"0.8\"",
               "    <CardBack file=\"parlour_back\"/>\n    <Background file=\"parlour_table\"/>\n"
               "    <Card file=\"parlour_card\"/>\n"
               "    <CardFace file=\"parlour_face1\"/>\n    <CardFace file=\"parlour_face2\"/>\n"
               "    <CardFace file=\"parlour_face3\"/>\n    <CardFace file=\"parlour_face4\"/>\n"
               "    <CardFace file=\"parlour_face5\"/>\n    <CardFace file=\"parlour_face6\"/>\n");
}

} // namespace contentgen
