// The detective's office and its sub-screens (mailbox, letters, notebook, close view), and the
// portraits of the people of the story.
#include <cmath>

#include "game/packages/regions/room_office.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace room_office = zel::regions::room_office;

// The letter-selection areas of the open mailbox (letter i lies inside polygon i).
const double kMailPolygons[5][6][2] = {
    {{589, 368}, {354, 456}, {284, 299}, {525, 208}, {525, 208}, {525, 208}},
    {{650, 453}, {363, 552}, {293, 362}, {584, 257}, {584, 257}, {584, 257}},
    {{568, 519}, {353, 552}, {309, 285}, {556, 244}, {551, 266}, {594, 505}},
    {{631, 501}, {391, 571}, {325, 415}, {572, 337}, {572, 337}, {572, 337}},
    {{625, 587}, {381, 557}, {417, 298}, {416, 282}, {659, 317}, {659, 317}},
};

void Polygon(cairo_t* cr, const double (*points)[2], int count, double scale = 1.0) {
    cairo_move_to(cr, points[0][0] * scale, points[0][1] * scale);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i][0] * scale, points[i][1] * scale);
    cairo_close_path(cr);
}

// The close view's object: a notice board with pinned clippings. The close view shows the room moved
// by (-16, -32), as its lens does, so the board hangs at (508, 242) and appears at (492, 210) there.
constexpr int kCloseShiftX = 16, kCloseShiftY = 32;
constexpr int kBoardX = 492 + kCloseShiftX, kBoardY = 210 + kCloseShiftY, kBoardW = 240, kBoardH = 180;

TPicture NoticeBoard() {
    TCanvas c(kBoardW, kBoardH);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 0, 0, kBoardW, kBoardH, 6);
    SetColour(cr, Rgb(0x4a3020));
    cairo_fill(cr);
    RoundedRect(cr, 8, 8, kBoardW - 16, kBoardH - 16, 3);
    SetColour(cr, Rgb(0xa07848));
    cairo_fill(cr);
    TRandom rnd(57);
    for (int i = 0; i < 400; ++i) { // cork grain
        cairo_arc(cr, rnd.Uniform(10, kBoardW - 10), rnd.Uniform(10, kBoardH - 10), rnd.Uniform(0.5, 1.6), 0,
                  2 * M_PI);
        cairo_set_source_rgba(cr, 0.3, 0.18, 0.08, rnd.Uniform(0.2, 0.5));
        cairo_fill(cr);
    }
    // A photograph of the theatre's masks.
    cairo_save(cr);
    cairo_translate(cr, 22, 20);
    cairo_rotate(cr, -0.06);
    cairo_rectangle(cr, 0, 0, 92, 76);
    SetColour(cr, Rgb(0xf4eee0));
    cairo_fill(cr);
    cairo_rectangle(cr, 5, 5, 82, 56);
    SetColour(cr, Rgb(0x202a3a));
    cairo_fill(cr);
    DrawEmoji(cr, 0x1F3AD, 22, 8, 48);
    cairo_restore(cr);
    // A newspaper clipping and a note in small print: readable only through the lens.
    cairo_save(cr);
    cairo_translate(cr, 124, 18);
    cairo_rotate(cr, 0.04);
    cairo_rectangle(cr, 0, 0, 96, 84);
    SetColour(cr, Rgb(0xe8e0cc));
    cairo_fill(cr);
    DrawText(cr, fonts::kLibertineBold, 9, "LANTERN THEATRE", 48, 14, Rgb(0x201810), true);
    for (int l = 0; l < 6; ++l) {
        cairo_rectangle(cr, 8, 22 + l * 9, l == 5 ? 50 : 80, 3);
        SetColour(cr, Rgb(0x6a6458));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 60, 108);
    cairo_rotate(cr, 0.05);
    cairo_rectangle(cr, 0, 0, 120, 50);
    SetColour(cr, Rgb(0xf2e6a8));
    cairo_fill(cr);
    DrawText(cr, fonts::kGaramondItalic, 15, "where the tide turns", 60, 22, Rgb(0x2a2018), true);
    DrawText(cr, fonts::kGaramondItalic, 15, "- midnight -", 60, 40, Rgb(0x2a2018), true);
    cairo_restore(cr);
    for (const auto& pin : {std::pair<double, double>{68, 22}, {172, 20}, {120, 112}}) {
        cairo_arc(cr, pin.first, pin.second, 3.5, 0, 2 * M_PI);
        SetColour(cr, Rgb(palette::kWine));
        cairo_fill(cr);
    }
    return c.Picture();
}

// The founder's portrait on the wall; its eyes are at (49, 342) and (75, 338), where the office
// draws the pupils that follow the cursor.
void DrawPortraitPainting(cairo_t* cr) {
    const double x = 12, y = 296, w = 100, h = 126;
    RoundedRect(cr, x, y, w, h, 4);
    cairo_pattern_t* gold = cairo_pattern_create_linear(x, y, x + w, y + h);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.86, 0.7, 0.36);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.45, 0.32, 0.12);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 8, y + 8, w - 16, h - 16);
    SetColour(cr, Rgb(0x1e2a24));
    cairo_fill(cr);
    // Coat, face, hair, moustache.
    cairo_move_to(cr, 26, 414);
    cairo_curve_to(cr, 30, 380, 94, 380, 98, 414);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0x2a1c16));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, 346);
    cairo_rotate(cr, -0.15);
    cairo_scale(cr, 1.0, 1.25);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Rgb(0xd9b08c));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 60, 322);
    cairo_rotate(cr, -0.15);
    cairo_scale(cr, 1.0, 0.5);
    cairo_arc(cr, 0, 0, 23, M_PI, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Rgb(0x8a8a8a));
    cairo_fill(cr);
    cairo_move_to(cr, 50, 362);
    cairo_curve_to(cr, 58, 356, 70, 354, 78, 358);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Rgb(0x7a7a7a));
    cairo_stroke(cr);
    // Eye sockets, under the eye whites the office draws.
    for (const auto& eye : {std::pair<double, double>{49, 342}, {75, 338}}) {
        cairo_arc(cr, eye.first, eye.second, 6, 0, 2 * M_PI);
        SetColour(cr, Rgb(0xb08a6c));
        cairo_fill(cr);
    }
}

TPicture Room() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    // Wall with panelling, floor boards.
    VerticalGradient(cr, 0, 0, 1024, 560, Rgb(0x2b2436), Rgb(0x1a1622));
    for (double x = 0; x < 1024; x += 64) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_rectangle(cr, x, 0, 2, 560);
        cairo_fill(cr);
    }
    VerticalGradient(cr, 0, 560, 1024, 208, Rgb(0x3a2a1c), Rgb(0x1c130c));
    for (double y = 575; y < 768; y += 28) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_rectangle(cr, 0, y, 1024, 2);
        cairo_fill(cr);
    }
    // The window onto the harbour.
    cairo_save(cr);
    RoundedRect(cr, 150, 70, 300, 260, 6);
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, -40, 9);
    DrawMoon(cr, 380, 140, 26);
    TRandom rnd(91);
    DrawRooftops(cr, rnd, 150, 450, 330, 30, 90, Rgb(0x222c50), Rgb(palette::kLamp, 0.8), 0.12);
    cairo_restore(cr);
    cairo_set_line_width(cr, 10);
    SetColour(cr, Rgb(0x3b2616));
    cairo_rectangle(cr, 150, 70, 300, 260);
    cairo_move_to(cr, 300, 70);
    cairo_line_to(cr, 300, 330);
    cairo_move_to(cr, 150, 200);
    cairo_line_to(cr, 450, 200);
    cairo_stroke(cr);
    // A rug, a shelf with books and a clock, a chair.
    cairo_save(cr);
    cairo_translate(cr, 300, 690);
    cairo_scale(cr, 2.6, 1.0);
    cairo_arc(cr, 0, 0, 60, 0, 2 * M_PI);
    cairo_pattern_t* rug = cairo_pattern_create_radial(0, 0, 10, 0, 0, 60);
    cairo_pattern_add_color_stop_rgba(rug, 0, 0.52, 0.2, 0.26, 0.9);
    cairo_pattern_add_color_stop_rgba(rug, 0.8, 0.36, 0.12, 0.18, 0.9);
    cairo_pattern_add_color_stop_rgba(rug, 0.86, 0.79, 0.64, 0.36, 0.9);
    cairo_pattern_add_color_stop_rgba(rug, 0.9, 0.36, 0.12, 0.18, 0.9);
    cairo_pattern_add_color_stop_rgba(rug, 1, 0.28, 0.1, 0.14, 0.9);
    cairo_set_source(cr, rug);
    cairo_fill(cr);
    cairo_pattern_destroy(rug);
    cairo_restore(cr);
    VerticalGradient(cr, 500, 150, 300, 12, Rgb(0x5a3a22), Rgb(0x3a2414));
    DrawEmoji(cr, 0x1F4DA, 512, 84, 70); // books
    DrawEmoji(cr, 0x1F570, 600, 92, 60); // mantel clock
    DrawEmoji(cr, 0x1F3FA, 690, 88, 64); // amphora
    // The notice board the lens brings into focus (the close view's object lies exactly on it).
    c.Paint(NoticeBoard(), kBoardX, kBoardY);
    DrawPortraitPainting(cr);
    DrawEmoji(cr, 0x1FA91, 440, 560, 110); // chair
    // Desk.
    VerticalGradient(cr, 520, 560, 440, 30, Rgb(0x5a3a22), Rgb(0x3a2414));
    VerticalGradient(cr, 540, 590, 400, 150, Rgb(0x2e1d10), Rgb(0x1a1008));
    // Door on the right, mailbox on the wall beside it.
    VerticalGradient(cr, 880, 170, 80, 350, Rgb(0x4a2e1a), Rgb(0x2e1c10));
    cairo_arc(cr, 895, 350, 5, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_fill(cr);
    DrawEmoji(cr, 0x1F4EB, 830, 366, 80);  // mailbox
    DrawEmoji(cr, 0x1F4BB, 650, 440, 150); // notebook on the desk
    DrawEmoji(cr, 0x1F50D, 850, 540, 50);  // lens
    DrawEmoji(cr, 0x1F56F, 556, 486, 64);  // candle
    // Light switch.
    RoundedRect(cr, 995, 268, 30, 34, 4);
    SetColour(cr, Rgb(0xcdbc9d));
    cairo_fill(cr);
    Glow(cr, 560, 520, 260, Rgb(palette::kLamp, 0.18), 1.0);
    Grain(c, 93, 4);
    return c.Picture();
}

TPicture Blurred(const TPicture& p, int w, int h) {
    TCanvas c(w, h);
    for (int k = 0; k < 9; ++k)
        c.Paint(p, (k % 3 - 1) * 1.5, (k / 3 - 1) * 1.5, static_cast<double>(w) / p.mWidth, 0.25);
    return c.Picture();
}

// A full-screen overlay: transparent except for what 'draw' paints.
template <typename F> TPicture Overlay(F draw) {
    TCanvas c(1024, 768);
    draw(c.Cr());
    return c.Picture();
}

TPicture Envelope(double w, double h, double angle) {
    const int size = static_cast<int>(std::max(w, h) * 1.5);
    TCanvas c(size, size);
    cairo_t* cr = c.Cr();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    SetColour(cr, Rgb(0xefe3c8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(0x8a7650));
    cairo_stroke(cr);
    cairo_move_to(cr, -w / 2, -h / 2);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, w / 2, -h / 2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, h * 0.12, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
    return c.Picture();
}

TPicture NotebookScreen() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1a1622), Rgb(0x0c0a10));
    const double laptop[8][2] = {{213, 19},   {989, 20}, {984, 575}, {1023, 644},
                                 {1023, 732}, {84, 731}, {60, 707},  {213, 573}};
    Polygon(cr, laptop, 8);
    SetColour(cr, Rgb(0x2c2e36));
    cairo_fill(cr);
    RoundedRect(cr, 240, 44, 720, 500, 8);
    SetColour(cr, Rgb(0x0a1a2e));
    cairo_fill(cr);
    VerticalGradient(cr, 372, 188, 466, 326, Rgb(0x11304e), Rgb(0x0a1a2e));
    RoundedRect(cr, 257, 84, 190, 98, 6);
    SetColour(cr, Rgb(0x1d3f66));
    cairo_fill(cr);
    DrawText(cr, fonts::kBiolinumBold, 26, "\xE2\x86\x90 Back", 300, 142, Rgb(palette::kIvory));
    DrawText(cr, fonts::kLibertineBold, 30, "Harbour Gazette", 520, 150, Rgb(palette::kLampHot));
    for (double y = 600; y < 720; y += 22)
        for (double x = 150; x < 940; x += 40) {
            RoundedRect(cr, x, y, 34, 18, 3);
            SetColour(cr, Rgb(0x1d1e24));
            cairo_fill(cr);
        }
    return c.Picture();
}

TPicture LetterPaper() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1a1622), Rgb(0x0c0a10));
    cairo_save(cr);
    cairo_translate(cr, 512, 384);
    cairo_rotate(cr, -0.015);
    RoundedRect(cr, -300, -360, 600, 720, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -360, 0, 360);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.90, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.77, 0.60);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    Grain(c, 97, 8);
    return c.Picture();
}

// A letter lying in the open mailbox: paper in its selection outline, lines of handwriting running
// along its upper edge, and a seal or a stamp.
void DrawMailLetter(cairo_t* cr, const double (*poly)[2], int index) {
    static const uint32_t kPaper[5] = {0xefe3c8, 0xe8ddc4, 0xf2e8cf, 0xe4d6b8, 0xf0e4c0};
    cairo_save(cr);
    Polygon(cr, poly, 6);
    cairo_clip_preserve(cr);
    SetColour(cr, Rgb(kPaper[index]));
    cairo_fill(cr);
    // The writing runs along the outline's edge that is closest to level.
    double angle = 0, best = 10;
    for (int k = 0; k < 4; ++k) {
        const double dx = poly[(k + 1) % 4][0] - poly[k][0], dy = poly[(k + 1) % 4][1] - poly[k][1];
        double a = std::atan2(dy, dx);
        if (a > M_PI / 2)
            a -= M_PI;
        else if (a < -M_PI / 2)
            a += M_PI;
        if (std::fabs(a) < best)
            best = std::fabs(a), angle = a;
    }
    double cx = 0, cy = 0;
    for (int k = 0; k < 4; ++k)
        cx += poly[k][0] / 4, cy += poly[k][1] / 4;
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    TRandom rnd(300 + index);
    for (int line = -7; line <= 7; ++line) {
        const double y = line * 13.0;
        double x = -110 + rnd.Uniform(0, 12);
        while (x < 100) {
            const double word = rnd.Uniform(10, 34);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + word * 0.3, y - 2, x + word * 0.6, y + 2, x + word, y);
            x += word + rnd.Uniform(5, 9);
        }
    }
    cairo_set_line_width(cr, 1.3);
    SetColour(cr, Rgb(0x3a3040, 0.55));
    cairo_stroke(cr);
    cairo_restore(cr);
    Polygon(cr, poly, 6);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0x8a7650));
    cairo_stroke(cr);
    // A wax seal near the lower corner.
    const double sx = poly[0][0] * 0.75 + poly[1][0] * 0.25, sy = poly[0][1] * 0.75 + poly[1][1] * 0.25;
    cairo_arc(cr, sx - 18, sy - 6, 11, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
}

TPicture Mailbox() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x2b1d12), Rgb(0x120c08));
    // The mailbox's door swung open on the left, its inside dark oak, a brass rim round the slot.
    RoundedRect(cr, 200, 150, 40, 480, 8);
    SetColour(cr, Rgb(0x3a2818));
    cairo_fill(cr);
    RoundedRect(cr, 240, 150, 480, 480, 20);
    cairo_pattern_t* rim = cairo_pattern_create_linear(240, 150, 720, 630);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.86, 0.7, 0.4);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.46, 0.33, 0.14);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    RoundedRect(cr, 262, 172, 436, 436, 12);
    SetColour(cr, Rgb(0x2a1a0e));
    cairo_fill(cr);
    TRandom rnd(77);
    for (int i = 0; i < 120; ++i) {
        cairo_set_source_rgba(cr, 0.05, 0.02, 0.0, rnd.Uniform(0.1, 0.3));
        cairo_rectangle(cr, 264, rnd.Uniform(174, 604), 432, rnd.Uniform(0.6, 2.0));
        cairo_fill(cr);
    }
    Glow(cr, 480, 220, 260, Rgb(palette::kLamp, 0.12), 1.0);
    DrawText(cr, fonts::kLibertineBold, 22, "R. MARSHAL - INQUIRIES", 480, 670, Rgb(palette::kBrass, 0.9),
             true);
    Grain(c, 78, 4);
    return c.Picture();
}

// The whites of the portrait's eyes, drawn at (36, 327): the eyes sit at (13, 15) and (39, 11).
TPicture EyeWhites() {
    TCanvas c(56, 28);
    for (const auto& eye : {std::pair<double, double>{13, 15}, {39, 11}}) {
        cairo_save(c.Cr());
        cairo_translate(c.Cr(), eye.first, eye.second);
        cairo_scale(c.Cr(), 1.0, 0.7);
        cairo_arc(c.Cr(), 0, 0, 5, 0, 2 * M_PI);
        cairo_restore(c.Cr());
        SetColour(c.Cr(), Rgb(0xf0ece0));
        cairo_fill(c.Cr());
    }
    return c.Picture();
}

// A pupil (or its gleam) centred at (16, 12) of its picture, which the office places at the eye.
TPicture Pupil(bool gleam) {
    TCanvas c(32, 24);
    if (gleam) {
        cairo_arc(c.Cr(), 15, 11, 1.0, 0, 2 * M_PI);
        SetColour(c.Cr(), Rgb(0xffffff, 0.95));
    } else {
        cairo_arc(c.Cr(), 16, 12, 2.6, 0, 2 * M_PI);
        SetColour(c.Cr(), Rgb(0x1a120c));
    }
    cairo_fill(c.Cr());
    return c.Picture();
}

// The notebook's video: 88 x 66 frames of a lantern moving along the quay.
constexpr int kVideoW = 88, kVideoH = 66;

TPicture VideoFrame(int k) {
    TCanvas c(kVideoW, kVideoH);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, kVideoW, kVideoH, 200, 13);
    TRandom rnd(101);
    DrawRooftops(cr, rnd, 0, kVideoW, kVideoH - 8, 10, 34, Rgb(0x0a0f20), Rgb(palette::kLamp, 0.8), 0.2);
    cairo_rectangle(cr, 0, kVideoH - 8, kVideoW, 8);
    SetColour(cr, Rgb(0x0a1a2a));
    cairo_fill(cr);
    Glow(cr, 8 + k * 4.5, kVideoH - 12, 7, Rgb(palette::kLampHot, 0.9)); // the lantern on the quay
    return c.Picture();
}

// The play button over the video's first frame.
TPicture VideoPlay(int state) {
    TCanvas c(kVideoW, kVideoH);
    c.Paint(VideoFrame(0), 0, 0, 1.0, state == kDisabled ? 0.4 : 0.75);
    const TPicture arrow = ArrowButton(34, 0, state);
    c.Paint(arrow, (kVideoW - 34) / 2.0, (kVideoH - 34) / 2.0 + (state == kPressed ? 1 : 0));
    return c.Picture();
}

// The frame round the video: 112 x 96 from (259, 196); the picture shows from (271, 205).
TPicture VideoBezel() {
    TCanvas c(112, 96);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 1, 110, 94, 8);
    SetColour(cr, Rgb(0x101820));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0x5a7da8, 0.9));
    cairo_stroke(cr);
    cairo_rectangle(cr, 12, 9, kVideoW, kVideoH);
    SetColour(cr, Rgb(0x000000));
    cairo_fill(cr);
    return c.Picture();
}

// Scroll bar pieces: arrows as tabs and the knob, 26 pixels wide from x 801 like their widgets, with
// their visible part at the right (x 810 to 826), clear of the article's longest lines.
constexpr double kTabLeft = 9, kTabWidth = 16;

TPicture ScrollTab(bool up, int state) {
    TCanvas c(26, 13);
    cairo_t* cr = c.Cr();
    const double b =
        state == kDisabled ? 0.45 : (state == kHighlighted ? 1.2 : (state == kPressed ? 0.8 : 1.0));
    RoundedRect(cr, kTabLeft, 1, kTabWidth, 11, 4);
    cairo_set_source_rgb(cr, 0.16 * b, 0.3 * b, 0.5 * b);
    cairo_fill(cr);
    const double cx = kTabLeft + kTabWidth / 2, y0 = up ? 9.5 : 3.5, y1 = up ? 3.5 : 9.5;
    cairo_move_to(cr, cx - 4.5, y0);
    cairo_line_to(cr, cx, y1);
    cairo_line_to(cr, cx + 4.5, y0);
    cairo_set_line_width(cr, 2);
    SetColour(cr, state == kDisabled ? Rgb(0x7a8088) : Rgb(palette::kIvory));
    cairo_stroke(cr);
    return c.Picture();
}

TPicture ScrollKnob(bool highlighted) {
    TCanvas c(26, 11);
    RoundedRect(c.Cr(), kTabLeft, 1, kTabWidth, 9, 4);
    SetColour(c.Cr(), highlighted ? Rgb(palette::kLampHot) : Rgb(0x9ab8dc));
    cairo_fill(c.Cr());
    return c.Picture();
}

} // namespace

void DrawOffice(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& R = gen.mRoomOffice;
    const TPicture room = Room();
    t.WholeRegion(R, room_office::kRoom, room_office::kTexOffice, room);
    TCanvas shifted(1024, 768);
    // What the shift uncovers at the right and bottom edges is plain wall and floor.
    VerticalGradient(shifted.Cr(), 0, 0, 1024, 560, Rgb(0x2b2436), Rgb(0x1a1622));
    VerticalGradient(shifted.Cr(), 0, 560, 1024, 208, Rgb(0x3a2a1c), Rgb(0x1c130c));
    shifted.Paint(room, -kCloseShiftX, -kCloseShiftY);
    const TPicture blur = Blurred(shifted.Picture(), 512, 384);
    t.WholeRegion(R, room_office::kCloseViewBack, room_office::kTexOfficeBlur, blur);

    // The close view: the notice board, out of focus and sharp through the lens.
    const TPicture sharp = NoticeBoard();
    t.Region(R, room_office::kCloseViewSharp, room_office::kTexSmallElements, sharp, true);
    {
        TCanvas soft(kBoardW, kBoardH);
        soft.Paint(Blurred(sharp, kBoardW / 2, kBoardH / 2), 0, 0, 2.0);
        t.Region(R, room_office::kCloseViewObject, room_office::kTexSmallElements, soft.Picture());
    }
    t.Region(R, room_office::kPortrait, room_office::kTexSmallElements, EyeWhites());
    t.Region(R, room_office::kPupil, room_office::kTexSmallElements, Pupil(false));
    t.Region(R, room_office::kPupilGleam, room_office::kTexSmallElements, Pupil(true));
    t.Region(R, room_office::kLampLight, room_office::kTexSmallElements,
             SoftGlow(220, 160, Rgb(palette::kLamp, 0.6)));
    {
        TCanvas sw(40, 40);
        RoundedRect(sw.Cr(), 5, 3, 30, 34, 4);
        SetColour(sw.Cr(), Rgb(palette::kLampHot));
        cairo_fill(sw.Cr());
        Glow(sw.Cr(), 20, 20, 20, Rgb(palette::kLamp, 0.5));
        t.Region(R, room_office::kLightSwitch, room_office::kTexSmallElements, sw.Picture());
    }
    const uint32_t floaters[6] = {0x1F98B, 0x2728, 0x1F342, 0x1F4AB, 0x2B50, 0x1F319};
    for (int i = 0; i < 6; ++i)
        t.Region(R, room_office::kFloater0 + i, room_office::kTexSmallElements,
                 EmojiPicture(floaters[i], 32));

    TCanvas code(200, 120);
    code.Paint(Panel(200, 120, 8, true), 0, 0);
    DrawText(code.Cr(), fonts::kSevenSegment, 40, "4 7 1", 100, 80, Rgb(0x3a2414), true);
    t.Region(R, room_office::kOfficeCode, room_office::kTexOfficeCode, code.Picture(), true);

    // Full-screen overlays.
    t.Region(R, room_office::kForeground, room_office::kTexLettersGhost, Overlay([](cairo_t* cr) {
                 cairo_pattern_t* p = cairo_pattern_create_radial(512, 384, 380, 512, 384, 680);
                 cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
                 cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.03, 0.45);
                 cairo_set_source(cr, p);
                 cairo_paint(cr);
                 cairo_pattern_destroy(p);
             }));
    t.Region(R, room_office::kPackageBox, room_office::kTexLettersGhost,
             Overlay([](cairo_t* cr) { DrawEmoji(cr, 0x1F4E6, 64, 566, 88); }));
    const double notebook[6][2] = {{625, 453}, {645, 571}, {739, 598}, {852, 559}, {776, 533}, {752, 439}};
    const double mailbox[4][2] = {{911, 361}, {913, 461}, {826, 462}, {825, 361}};
    const double box[6][2] = {{151, 638}, {114, 646}, {66, 624}, {66, 588}, {100, 584}, {149, 595}};
    const double door[4][2] = {{961, 165}, {958, 458}, {872, 512}, {889, 174}};
    auto highlight = [](const double(*pts)[2], int n) {
        return Overlay([pts, n](cairo_t* cr) {
            Polygon(cr, pts, n);
            cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.22);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgba(cr, 1.0, 0.9, 0.6, 0.8);
            cairo_stroke(cr);
        });
    };
    t.Region(R, room_office::kHighlightNotebook, room_office::kTexHighlite, highlight(notebook, 6));
    t.Region(R, room_office::kHighlightMailbox, room_office::kTexHighlite, highlight(mailbox, 4));
    t.Region(R, room_office::kHighlightPackageBox, room_office::kTexHighlite, highlight(box, 6));
    t.Region(R, room_office::kHighlightDoor, room_office::kTexHighlite, highlight(door, 4));
    for (int i = 0; i < room_office::kLetterCount; ++i) {
        // Letter i lying on the desk.
        const TPicture env = Envelope(60, 38, -0.3 + 0.15 * i);
        TCanvas onDesk(1024, 768);
        onDesk.Paint(env, 530 + i * 44, 570 + (i % 2) * 18);
        t.Region(R, room_office::kRoomLetter0 + i, room_office::kTexMail, onDesk.Picture());
        const double(*poly)[2] = kMailPolygons[i];
        t.Region(R, room_office::kMailLetter0 + i, room_office::kTexLettersStart,
                 Overlay([poly, i](cairo_t* cr) { DrawMailLetter(cr, poly, i); }));
        TCanvas lit(512, 384);
        Polygon(lit.Cr(), poly, 6, 0.5);
        cairo_set_source_rgba(lit.Cr(), 1.0, 0.85, 0.5, 0.5);
        cairo_fill(lit.Cr());
        t.Region(R, room_office::kMailLetterLit0 + i, room_office::kTexMailSelect, lit.Picture());
    }

    const TPicture open = Mailbox();
    t.WholeRegion(R, room_office::kMailboxOpen, room_office::kTexMailRear, open);
    const TPicture paper = LetterPaper();
    t.WholeRegion(R, room_office::kLetterPaper, room_office::kTexMailDoor, paper);
    const TPicture screen = NotebookScreen();
    t.WholeRegion(R, room_office::kNotebookScreen, room_office::kTexNotebook, screen);

    t.Region(R, room_office::kNotebookLamp, room_office::kTexKeyBack,
             SoftGlow(1024, 384, Rgb(palette::kLamp, 0.25)), true);
    t.Region(R, room_office::kNotebookBack1, room_office::kTexKeyBack, SoftGlow(190, 99, Rgb(0x7fc8ff, 0.5)));
    t.Region(R, room_office::kNotebookBack2, room_office::kTexKeyBack, SoftGlow(190, 99, Rgb(0xffffff, 0.4)));
    t.Atlas(R.mTextures[room_office::kTexScrollBarline], 16);
    {
        // Drawn at x 813: its stroke runs under the middle of the arrows and the knob (x 818).
        TCanvas line(8, 282);
        cairo_rectangle(line.Cr(), 4, 0, 2, 282);
        SetColour(line.Cr(), Rgb(0x5a7da8, 0.8));
        cairo_fill(line.Cr());
        t.Region(R, room_office::kScrollLine, room_office::kTexScrollBarline, line.Picture(), true);
    }
    for (int s = 0; s < 4; ++s) {
        t.Region(R, room_office::kScrollUp0 + s, room_office::kTexButtons, ScrollTab(true, s));
        t.Region(R, room_office::kScrollDown0 + s, room_office::kTexButtons, ScrollTab(false, s));
        t.Region(R, room_office::kVideoPlay0 + s, room_office::kTexButtons, VideoPlay(s));
    }
    t.Region(R, room_office::kScrollKnob, room_office::kTexButtons, ScrollKnob(false));
    t.Region(R, room_office::kScrollKnob + 1, room_office::kTexButtons, ScrollKnob(true));
    // The marker rides the bar under the video; its centre is 13 pixels right of where it is drawn.
    t.Region(R, room_office::kVideoMarker, room_office::kTexNotebookVideo,
             SoftGlow(26, 26, Rgb(0xff5040, 1.0)));
    t.Region(R, room_office::kVideoFrame, room_office::kTexNotebookVideo, VideoBezel());
    for (int k = 0; k < room_office::kVideoFrameCount; ++k)
        t.Region(R, room_office::kVideoFrame0 + k, room_office::kTexNotebookVideo, VideoFrame(k));
}

} // namespace contentgen
