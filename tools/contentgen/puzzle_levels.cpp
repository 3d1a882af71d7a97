// The demo game's picture and letter puzzles: the museum's cut-up harbour painting and its chart of
// turned tiles (mosaics, stage08), the Lantern Theatre's signboard and the harbour master's slate
// (anagrams, stage09). Each level file is written together with the pictures it names, so their
// sizes always agree, and each anagram's phrase is checked against its letter grid.
#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

#include "tessel/common/error.h"
#include "tessel/common/tixml.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"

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

void Fill(cairo_t* cr, const TColour& c) {
    SetColour(cr, c);
    cairo_fill(cr);
}

// ---- mosaics ----

// Both boards lie left of the minigame panel; the picture is centred on its board.
constexpr int kBoardX = 32, kBoardY = 44, kBoardW = 800, kBoardH = 680;

// The painting: the harbour at night seen from the water, lighthouse, ship, town and moon.
TPicture HarbourPainting(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, w, h, 120, 808);
    DrawMoon(cr, w * 0.8, h * 0.17, 30);
    TRandom rnd(808);
    // Hills behind the town, then the town along the right shore.
    cairo_move_to(cr, 0, h * 0.62);
    for (int x = 0; x <= w; x += 20)
        cairo_line_to(cr, x, h * 0.56 - 22 * std::sin(x / 70.0) - 12 * std::sin(x / 23.0 + 1));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x1b2542));
    DrawRooftops(cr, rnd, w * 0.42, w, h * 0.66, 30, 110, Rgb(0x10162b), Rgb(palette::kLamp, 0.9), 0.3);
    DrawWater(cr, rnd, h * 0.66, w, h * 0.34, {w * 0.15, w * 0.6, w * 0.86});
    // The lighthouse on its rocks, with its beam over the water.
    const double lx = w * 0.15, base = h * 0.7, top = h * 0.3;
    cairo_move_to(cr, lx, top + 8);
    cairo_line_to(cr, w * 0.95, top - 40);
    cairo_line_to(cr, w * 0.95, top + 70);
    cairo_close_path(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(lx, 0, w * 0.95, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.9, 0.6, 0.45);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.9, 0.6, 0.0);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    cairo_move_to(cr, lx - 70, h * 0.78);
    cairo_curve_to(cr, lx - 60, base - 30, lx - 20, base - 16, lx, base - 20);
    cairo_curve_to(cr, lx + 30, base - 24, lx + 70, base - 6, lx + 90, h * 0.78);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x0c0f1a));
    for (int band = 0; band < 5; ++band) {
        const double y0 = top + 30 + band * (base - 20 - top - 30) / 5.0;
        const double y1 = y0 + (base - 20 - top - 30) / 5.0;
        const double half0 = 12 + (y0 - top) * 0.09, half1 = 12 + (y1 - top) * 0.09;
        cairo_move_to(cr, lx - half0, y0);
        cairo_line_to(cr, lx + half0, y0);
        cairo_line_to(cr, lx + half1, y1);
        cairo_line_to(cr, lx - half1, y1);
        cairo_close_path(cr);
        Fill(cr, band % 2 == 0 ? Rgb(0xd9d2c4) : Rgb(0x9c2a2a));
    }
    cairo_rectangle(cr, lx - 16, top + 6, 32, 24);
    Fill(cr, Rgb(palette::kLampHot));
    Glow(cr, lx, top + 18, 46, Rgb(palette::kLampHot, 0.7), 1.3);
    cairo_move_to(cr, lx - 20, top + 6);
    cairo_line_to(cr, lx, top - 10);
    cairo_line_to(cr, lx + 20, top + 6);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x2a1a14));
    // A schooner in the middle of the harbour.
    const double sx = w * 0.47, sy = h * 0.72;
    cairo_move_to(cr, sx - 70, sy - 14);
    cairo_line_to(cr, sx + 80, sy - 14);
    cairo_line_to(cr, sx + 58, sy + 8);
    cairo_line_to(cr, sx - 56, sy + 8);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x2b1b12));
    cairo_rectangle(cr, sx - 70, sy - 18, 150, 4);
    Fill(cr, Rgb(palette::kBrass, 0.8));
    for (const double mx : {sx - 25.0, sx + 30.0}) {
        cairo_rectangle(cr, mx - 2, sy - 150, 4, 136);
        Fill(cr, Rgb(0x1a120c));
        cairo_move_to(cr, mx + 4, sy - 144);
        cairo_curve_to(cr, mx + 40, sy - 110, mx + 44, sy - 60, mx + 4, sy - 24);
        cairo_close_path(cr);
        Fill(cr, Rgb(0xe8dcc0));
        cairo_move_to(cr, mx - 4, sy - 130);
        cairo_curve_to(cr, mx - 30, sy - 100, mx - 32, sy - 60, mx - 4, sy - 30);
        cairo_close_path(cr);
        Fill(cr, Rgb(0xcbbd9c));
    }
    cairo_rectangle(cr, sx + 40, sy - 30, 6, 8);
    Fill(cr, Rgb(palette::kLampHot));
    Glow(cr, sx + 43, sy - 26, 14, Rgb(palette::kLamp, 0.6));
    // Gulls over the water and a varnish that warms the whole picture like old paint.
    cairo_set_line_width(cr, 2);
    for (int g = 0; g < 5; ++g) {
        const double gx = w * (0.3 + 0.09 * g), gy = h * (0.2 + 0.05 * (g % 3));
        cairo_move_to(cr, gx - 9, gy);
        cairo_curve_to(cr, gx - 5, gy - 6, gx - 2, gy - 5, gx, gy);
        cairo_curve_to(cr, gx + 2, gy - 5, gx + 5, gy - 6, gx + 9, gy);
        SetColour(cr, Rgb(0xe0e4f0, 0.8));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, Rgb(0x8a5a20, 0.12));
    cairo_fill(cr);
    Grain(c, 809, 7);
    return c.Picture();
}

// The museum wall with the empty gilt frame the painting's squares hang in, and its brass plaque.
TPicture MuseumWall(int pictureW, int pictureH) {
    TCanvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, kBoardW, kBoardH, Rgb(0x4a1824), Rgb(0x240a12));
    // Damask: rows of small lozenges.
    for (int y = 20; y < kBoardH; y += 46)
        for (int x = (y / 46) % 2 * 30; x < kBoardW; x += 60) {
            cairo_move_to(cr, x, y - 12);
            cairo_line_to(cr, x + 9, y);
            cairo_line_to(cr, x, y + 12);
            cairo_line_to(cr, x - 9, y);
            cairo_close_path(cr);
            Fill(cr, Rgb(0xd09a50, 0.1));
        }
    Glow(cr, kBoardW / 2.0, 0, kBoardW * 0.7, Rgb(palette::kLamp, 0.25), 1.0);
    const double left = (kBoardW - pictureW) / 2.0, top = (kBoardH - pictureH) / 2.0;
    // The gilt frame: a broad moulding with a bright inner lip, and a dark slip against the picture.
    const double f = 34;
    cairo_rectangle(cr, left - f - 10, top - f - 6, pictureW + 2 * f + 20, pictureH + 2 * f + 24);
    Fill(cr, Rgb(0x000000, 0.35));
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top - f, 0, top + pictureH + f);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.93, 0.78, 0.43);
    cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.62, 0.45, 0.18);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.85, 0.66, 0.32);
    cairo_rectangle(cr, left - f, top - f, pictureW + 2 * f, pictureH + 2 * f);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 3);
    for (double inset : {4.0, 14.0, 26.0}) {
        cairo_rectangle(cr, left - f + inset, top - f + inset, pictureW + 2 * (f - inset),
                        pictureH + 2 * (f - inset));
        SetColour(cr, inset == 14.0 ? Rgb(0xfff0b8, 0.7) : Rgb(0x5a3c12, 0.8));
        cairo_stroke(cr);
    }
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 == 0 ? left - f / 2 : left + pictureW + f / 2;
        const double cy = corner < 2 ? top - f / 2 : top + pictureH + f / 2;
        cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
        Fill(cr, Rgb(0xfff0b8, 0.85));
        cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
        Fill(cr, Rgb(0x7a5418));
    }
    cairo_rectangle(cr, left - 4, top - 4, pictureW + 8, pictureH + 8);
    Fill(cr, Rgb(0x120a06));
    // The plaque under the frame.
    const double py = top + pictureH + f + 10;
    RoundedRect(cr, kBoardW / 2.0 - 130, py, 260, 30, 4);
    Fill(cr, Rgb(palette::kBrass));
    DrawText(cr, fonts::kLibertineBold, 16, "THE HARBOUR AT NIGHT", kBoardW / 2.0, py + 21, Rgb(0x2a1a08),
             true);
    Grain(c, 811, 5);
    return c.Picture();
}

// The chart: the harbour of Veltrane on old paper, full of writing and marks that show which way is up.
TPicture HarbourChart(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* paper =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.1, w / 2.0, h / 2.0, w * 0.75);
    cairo_pattern_add_color_stop_rgb(paper, 0, 0.93, 0.87, 0.72);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.72, 0.6, 0.4);
    cairo_set_source(cr, paper);
    cairo_paint(cr);
    cairo_pattern_destroy(paper);
    TRandom rnd(909);
    for (int i = 0; i < 18; ++i) // stains
        Glow(cr, rnd.Uniform(0, w), rnd.Uniform(0, h), rnd.Uniform(20, 60), Rgb(0x8a6a3a, 0.12), 1.0);
    // The sea, tinted, and the land of the bay along the top and the right.
    cairo_move_to(cr, 0, h * 0.38);
    cairo_curve_to(cr, w * 0.2, h * 0.3, w * 0.3, h * 0.46, w * 0.48, h * 0.4);
    cairo_curve_to(cr, w * 0.62, h * 0.35, w * 0.64, h * 0.58, w * 0.78, h * 0.62);
    cairo_curve_to(cr, w * 0.86, h * 0.66, w * 0.84, h * 0.86, w, h * 0.92);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    cairo_path_t* land = cairo_copy_path(cr);
    Fill(cr, Rgb(0xb89a62, 0.55));
    cairo_append_path(cr, land);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(0x4a3418));
    cairo_stroke(cr);
    cairo_path_destroy(land);
    // Wave marks in the sea, hatching on the land.
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.Uniform(10, w * 0.75), y = rnd.Uniform(h * 0.55, h - 10);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y - 4, x + 8, y - 4, x + 12, y);
        cairo_curve_to(cr, x + 16, y + 4, x + 20, y + 4, x + 24, y);
        SetColour(cr, Rgb(0x2a4a6a, 0.45));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) { // hills as little tents
        const double x = rnd.Uniform(w * 0.55, w - 20), y = rnd.Uniform(20, h * 0.3);
        cairo_move_to(cr, x - 10, y + 8);
        cairo_line_to(cr, x, y - 6);
        cairo_line_to(cr, x + 10, y + 8);
        SetColour(cr, Rgb(0x4a3418, 0.7));
        cairo_stroke(cr);
    }
    // Soundings: depths in fathoms, upright numbers all over the water.
    for (int i = 0; i < 22; ++i) {
        const double x = rnd.Uniform(20, w * 0.7), y = rnd.Uniform(h * 0.55, h - 14);
        DrawText(cr, fonts::kGaramondItalic, 13, std::to_string(rnd.Int(3, 24)), x, y, Rgb(0x2a3a50, 0.85));
    }
    // Names.
    DrawText(cr, fonts::kGaramondBold, 30, "VELTRANE", w * 0.7, h * 0.16, Rgb(0x3a220e), true);
    DrawText(cr, fonts::kGaramondItalic, 20, "The Old Quay", w * 0.5, h * 0.33, Rgb(0x3a220e), true);
    DrawText(cr, fonts::kGaramondItalic, 24, "North Sea", w * 0.3, h * 0.8, Rgb(0x23405e), true);
    DrawText(cr, fonts::kGaramond, 14, "Lantern Rock", w * 0.18, h * 0.27, Rgb(0x3a220e), true);
    // The lighthouse mark with its light's arc.
    const double lx = w * 0.18, ly = h * 0.33;
    cairo_move_to(cr, lx - 6, ly + 10);
    cairo_line_to(cr, lx - 3, ly - 12);
    cairo_line_to(cr, lx + 3, ly - 12);
    cairo_line_to(cr, lx + 6, ly + 10);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x8a2a20));
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, lx, ly - 10, 60, 0.2, 1.4);
    SetColour(cr, Rgb(0x8a2a20, 0.6));
    cairo_stroke(cr);
    // A compass rose in the sea, its north point lilied.
    const double cx = w * 0.2, cy = h * 0.62, r = 62;
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 16; ++k) { // rhumb lines
        const double a = k * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * w, cy + std::sin(a) * w);
        SetColour(cr, Rgb(0x4a3418, 0.25));
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Fill(cr, Rgb(0xf0e4c4, 0.8));
    for (int k = 0; k < 8; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 4, len = k % 2 == 0 ? r * 0.95 : r * 0.6;
        const double side = 0.22;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - side) * len * 0.3, cy + std::sin(a - side) * len * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_line_to(cr, cx + std::cos(a + side) * len * 0.3, cy + std::sin(a + side) * len * 0.3);
        cairo_close_path(cr);
        Fill(cr, k == 0 ? Rgb(0x9a2a22) : (k % 2 == 0 ? Rgb(0x2a3a50) : Rgb(0xb8964e)));
    }
    DrawText(cr, fonts::kGaramondBold, 18, "N", cx, cy - r - 6, Rgb(0x9a2a22), true);
    // A ship under sail and a cartouche with the scale.
    const double sx = w * 0.56, sy = h * 0.78;
    cairo_move_to(cr, sx - 22, sy);
    cairo_line_to(cr, sx + 24, sy);
    cairo_line_to(cr, sx + 16, sy + 9);
    cairo_line_to(cr, sx - 16, sy + 9);
    cairo_close_path(cr);
    Fill(cr, Rgb(0x3a220e));
    cairo_move_to(cr, sx, sy - 2);
    cairo_line_to(cr, sx, sy - 38);
    cairo_line_to(cr, sx + 20, sy - 8);
    cairo_close_path(cr);
    Fill(cr, Rgb(0xf4ead0));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, sx, sy - 2);
    cairo_line_to(cr, sx, sy - 38);
    SetColour(cr, Rgb(0x3a220e));
    cairo_stroke(cr);
    RoundedRect(cr, w * 0.66, h * 0.86, w * 0.3, h * 0.1, 6);
    Fill(cr, Rgb(0xf4ead0, 0.85));
    DrawText(cr, fonts::kGaramondItalic, 13, "Scale of cables", w * 0.81, h * 0.9, Rgb(0x3a220e), true);
    for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, w * 0.7 + k * w * 0.044, h * 0.925, w * 0.044, 5);
        Fill(cr, k % 2 == 0 ? Rgb(0x3a220e) : Rgb(0xf4ead0));
    }
    // A double rule round the edge.
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    SetColour(cr, Rgb(0x3a220e));
    cairo_stroke(cr);
    Grain(c, 910, 6);
    return c.Picture();
}

// The chart table: dark wood under a lamp, the glass plate the chart lies beneath, brass corners.
TPicture ChartTable(int pictureW, int pictureH) {
    TCanvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, kBoardW, kBoardH, Rgb(0x3a2416), Rgb(0x1a0e08));
    TRandom rnd(912);
    for (int i = 0; i < 260; ++i) {
        cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, rnd.Uniform(0.05, 0.2));
        cairo_rectangle(cr, 0, rnd.Uniform(0, kBoardH), kBoardW, rnd.Uniform(0.6, 2.4));
        cairo_fill(cr);
    }
    Glow(cr, kBoardW * 0.5, kBoardH * 0.45, kBoardW * 0.6, Rgb(palette::kLamp, 0.2), 1.0);
    const double left = (kBoardW - pictureW) / 2.0, top = (kBoardH - pictureH) / 2.0;
    cairo_rectangle(cr, left - 16, top - 10, pictureW + 36, pictureH + 34);
    Fill(cr, Rgb(0x000000, 0.45));
    cairo_rectangle(cr, left - 14, top - 14, pictureW + 28, pictureH + 28);
    Fill(cr, Rgb(0x2a1a0e));
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, left - 14, top - 14, pictureW + 28, pictureH + 28);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? left - 14 : left + pictureW + 14;
        const double y = corner < 2 ? top - 14 : top + pictureH + 14;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (corner % 2 == 0 ? 30 : -30), y);
        cairo_line_to(cr, x, y + (corner < 2 ? 30 : -30));
        cairo_close_path(cr);
        Fill(cr, Rgb(palette::kBrass));
    }
    // Dividers lying beside the chart.
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 40, 600);
    cairo_line_to(cr, 100, 470);
    cairo_line_to(cr, 128, 610);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    cairo_arc(cr, 100, 470, 8, 0, 2 * M_PI);
    Fill(cr, Rgb(palette::kBrassDark));
    Grain(c, 913, 5);
    return c.Picture();
}

struct TMosaicLevel {
    const char* mName;  // level file
    const char* mBoard; // picture names: mosaic/<board>, mosaic/<crop>
    const char* mCrop;
    bool mMovable;
    int mRows, mColumns, mPieceSize;
    int mDifficulty;
};

void MosaicLevel(TGenerator& gen, const TMosaicLevel& level, const TPicture& board, const TPicture& crop) {
    if (crop.mWidth != level.mColumns * level.mPieceSize || crop.mHeight != level.mRows * level.mPieceSize)
        tessel::ThrowError("mosaic '%s': the picture does not cut into its squares", level.mName);
    gen.mTextures.Whole(std::string("minigames/mosaic/") + level.mBoard + ".jpg", board);
    gen.mTextures.Whole(std::string("minigames/mosaic/") + level.mCrop + ".jpg", crop);
    const std::string options = Attr("MovableMosaic", level.mMovable ? 1 : 0) + Attr("BackPosX", kBoardX) +
                                Attr("BackPosY", kBoardY) + Attr("RowsSize", level.mRows) +
                                Attr("ColSize", level.mColumns) + " RotateTime=\"0.25\"" +
                                Attr("Difficulty", level.mDifficulty) + Attr("Sensitivity", 5) +
                                " level_timeout=\"300\"";
    WriteLevel(gen, level.mName, "minigame_mosaic", options,
               std::string("    <Background file=\"") + level.mBoard + "\"/>\n    <CropImage file=\"" +
                   level.mCrop + "\"/>\n");
}

// ---- anagrams ----

struct TAnagramLevel {
    const char* mName;   // level file and picture names: anagrams/<name>, anagrams/<name>_number
    const char* mPhrase; // the text "_anagram_<phrase>" of strings.xml
    int mId;
    int mCenterX, mTopY, mTopLine, mColumns, mLines, mCellWidth, mCellHeight;
    int mNumberX, mNumberY;
};

// The text of a phrase id in content/strings.xml, as UTF-8.
std::string PhraseText(const TGenerator& gen, const std::string& id) {
    TiXmlDocument doc;
    tessel::xml::ParseString(doc, gen.ReadContent("strings.xml").c_str());
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        if (id == e->Value())
            return tessel::xml::RequireAttribute(e, "t");
    tessel::ThrowError("strings.xml: the anagram text '%s' is missing", id.c_str());
}

// The phrase must lie on its grid: every word on one line, no more lines than the grid has, and
// only letters of the tiles' font (plain printable characters).
void CheckPhrase(const TAnagramLevel& level, const std::string& text) {
    std::vector<int> words;
    int letters = 0;
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
            tessel::ThrowError("anagram '%s': only plain letters lie on the tiles", level.mPhrase);
        if (ch == ' ' && letters > 0) {
            words.push_back(letters);
            letters = 0;
        } else {
            ++letters;
        }
    }
    if (letters > 0)
        words.push_back(letters);
    int lines = 0, length = -1;
    for (int n : words) {
        if (n > level.mColumns)
            tessel::ThrowError("anagram '%s': a word of %d letters is wider than the grid", level.mPhrase, n);
        if (length + 1 + n > level.mColumns) {
            ++lines;
            length = -1;
        }
        length += 1 + n;
    }
    if (length >= 0)
        ++lines;
    if (level.mTopLine + lines > level.mLines)
        tessel::ThrowError("anagram '%s': %d lines do not fit the grid", level.mPhrase, lines);
}

struct TBox {
    double mLeft, mTop, mRight, mBottom;
};

// Where the tiles of a full grid lie: a word's position is the centre of its first letter, so the
// tiles stand half a cell left of the grid's nominal span.
TBox TileBox(const TAnagramLevel& l) {
    const double left = l.mCenterX - l.mCellWidth * l.mColumns / 2.0 - l.mCellWidth / 2.0;
    const double top = l.mTopY + (l.mTopLine - 0.5) * l.mCellHeight;
    return {left, top, left + l.mCellWidth * l.mColumns, l.mTopY + (l.mLines - 0.5) * l.mCellHeight};
}

// The Lantern Theatre's signboard: a black board in a frame of lamps between the curtains.
TPicture TheatreSignboard(const TAnagramLevel& l) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1a0a10), Rgb(0x0a0408));
    // Curtains at both sides, in folds.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 7; ++k) {
            const double x = side == 0 ? k * 14.0 : 864 - 100 + k * 14.0;
            cairo_pattern_t* fold = cairo_pattern_create_linear(x, 0, x + 14, 0);
            cairo_pattern_add_color_stop_rgb(fold, 0, 0.35, 0.05, 0.09);
            cairo_pattern_add_color_stop_rgb(fold, 0.5, 0.6, 0.12, 0.16);
            cairo_pattern_add_color_stop_rgb(fold, 1, 0.3, 0.04, 0.08);
            cairo_rectangle(cr, x, 0, 14, 768);
            cairo_set_source(cr, fold);
            cairo_fill(cr);
            cairo_pattern_destroy(fold);
        }
    // The board spans the tiles with a margin; its rim carries the lamps.
    const TBox tiles = TileBox(l);
    const double left = tiles.mLeft - 16, right = tiles.mRight + 16;
    const double top = tiles.mTop - 40, bottom = tiles.mBottom + 40;
    const double middle = (tiles.mLeft + tiles.mRight) / 2;
    RoundedRect(cr, left - 26, top - 26, right - left + 52, bottom - top + 52, 16);
    Fill(cr, Rgb(0x6a4a1a));
    RoundedRect(cr, left - 26, top - 26, right - left + 52, bottom - top + 52, 16);
    cairo_set_line_width(cr, 4);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    RoundedRect(cr, left, top, right - left, bottom - top, 8);
    Fill(cr, Rgb(0x141418));
    for (double x = left - 8; x <= right + 8; x += 34)
        for (double y : {top - 13, bottom + 13}) {
            Glow(cr, x, y, 14, Rgb(palette::kLampHot, 0.7), 1.2);
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
            Fill(cr, Rgb(0xfff4d0));
        }
    for (double y = top + 20; y <= bottom - 10; y += 34)
        for (double x : {left - 13, right + 13}) {
            Glow(cr, x, y, 14, Rgb(palette::kLampHot, 0.7), 1.2);
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
            Fill(cr, Rgb(0xfff4d0));
        }
    DrawText(cr, fonts::kLibertineDisplay, 44, "LANTERN THEATRE", middle, top - 50, Rgb(palette::kLampHot),
             true);
    DrawText(cr, fonts::kGaramondItalic, 24, "tonight only", middle, bottom + 70, Rgb(palette::kIvory, 0.8),
             true);
    Grain(c, 921, 4);
    return c.Picture();
}

// The harbour master's slate by the door: chalk board in a wooden frame, the tide table beside it.
TPicture HarbourSlate(const TAnagramLevel& l) {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x3a2c22), Rgb(0x1e1610));
    for (int x = 0; x < 864; x += 72) { // wall planks
        cairo_rectangle(cr, x, 0, 2, 768);
        Fill(cr, Rgb(0x000000, 0.35));
    }
    const TBox tiles = TileBox(l);
    const double left = tiles.mLeft - 16, right = tiles.mRight + 16;
    const double top = tiles.mTop - 50, bottom = tiles.mBottom + 30;
    const double middle = (tiles.mLeft + tiles.mRight) / 2;
    cairo_rectangle(cr, left - 22, top - 22, right - left + 44, bottom - top + 44);
    Fill(cr, Rgb(0x6a4426));
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    Fill(cr, Rgb(0x26302c));
    TRandom rnd(931);
    for (int i = 0; i < 30; ++i) // old chalk smudges
        Glow(cr, rnd.Uniform(left, right), rnd.Uniform(top, bottom), rnd.Uniform(20, 60), Rgb(0xffffff, 0.05),
             1.0);
    DrawText(cr, fonts::kGaramondItalic, 26, "Harbour Master - notices", middle, top + 34,
             Rgb(0xe8ece4, 0.75), true);
    // The tide table pinned below.
    const double ty = bottom + 200;
    cairo_rectangle(cr, middle - 250, ty, 500, 130);
    Fill(cr, Rgb(0xe8dcc0));
    DrawText(cr, fonts::kGaramondBold, 20, "TIDES OF VELTRANE", middle, ty + 30, Rgb(0x2a1a0e), true);
    const char* rows[] = {"Mon   high 5:12    low 11:30", "Tue   high 5:55    low 12:14",
                          "Wed   high 6:40    low 12:58"};
    for (int k = 0; k < 3; ++k)
        DrawText(cr, fonts::kGaramond, 18, rows[k], middle, ty + 60 + k * 24, Rgb(0x2a1a0e), true);
    Grain(c, 932, 4);
    return c.Picture();
}

// The reward: a paper label with a few words in ink, pinned with a brass tack.
TPicture RewardLabel(const char* text, uint32_t paper) {
    TCanvas c(300, 120);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 6, 8, 288, 106, 6);
    Fill(cr, Rgb(0x000000, 0.35));
    RoundedRect(cr, 2, 2, 288, 106, 6);
    Fill(cr, Rgb(paper));
    RoundedRect(cr, 2, 2, 288, 106, 6);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_stroke(cr);
    DrawText(cr, fonts::kLibertineDisplay, 54, text, 146, 78, Rgb(0x2a1206), true);
    cairo_arc(cr, 146, 14, 6, 0, 2 * M_PI);
    Fill(cr, Rgb(palette::kBrass));
    return c.Picture();
}

void AnagramLevel(TGenerator& gen, const TAnagramLevel& level, const TPicture& background,
                  const TPicture& number) {
    CheckPhrase(level, PhraseText(gen, std::string("_anagram_") + level.mPhrase));
    const std::string base = std::string("anagrams/") + level.mName;
    gen.mTextures.Whole("minigames/" + base + ".jpg", background);
    gen.mTextures.Whole("minigames/" + base + "_number.mjp", number);
    const std::string options = std::string(" Phrase=\"") + level.mPhrase + "\"" + Attr("Id", level.mId) +
                                Attr("TopLine", level.mTopLine) + Attr("PosCenterX", level.mCenterX) +
                                Attr("PosTopY", level.mTopY) + Attr("LinesX", level.mColumns) +
                                Attr("LinesY", level.mLines) + Attr("CellWidth", level.mCellWidth) +
                                Attr("CellHeight", level.mCellHeight) + Attr("NumberPosX", level.mNumberX) +
                                Attr("NumberPosY", level.mNumberY) + " level_timeout=\"300\"";
    WriteLevel(gen, level.mName, "minigame_anagram", options,
               "    <Background file=\"" + base + "\"/>\n    <Number file=\"" + base + "_number\"/>\n");
}

} // namespace

void WritePuzzleLevels(TGenerator& gen) {
    // The painting: 5 x 4 squares of 120 pixels, five pairs swapped; the chart: 4 x 4 squares of 120,
    // nine of them turned.
    const TMosaicLevel painting{"stage08_painting", "museum_wall", "harbour_painting", true, 4, 5, 120, 60};
    MosaicLevel(gen, painting, MuseumWall(600, 480), HarbourPainting(600, 480));
    const TMosaicLevel chart{"stage08_chart", "chart_table", "harbour_chart", false, 4, 4, 120, 60};
    MosaicLevel(gen, chart, ChartTable(480, 480), HarbourChart(480, 480));

    // Letter tiles of 54 x 66 cells, twelve to a line: the tiles stand between x 108 and 756, left of
    // the minigame panel, and the phrases' lines leave an even number of cells free.
    const TAnagramLevel signboard{"stage09_signboard", "signboard", 1, 459, 150, 1, 12, 4, 54, 66, 282, 520};
    // Each reward is a clue of the parcel in the office: the professor's seat and the hour of the tide.
    AnagramLevel(gen, signboard, TheatreSignboard(signboard), RewardLabel("SEAT 471", 0xf0e2c0));
    const TAnagramLevel tide{"stage09_tide", "tide", 2, 459, 130, 1, 12, 4, 54, 66, 282, 420};
    AnagramLevel(gen, tide, HarbourSlate(tide), RewardLabel("TIDE 9.05", 0xe8ecf0));
}

} // namespace contentgen
