// The detective's office and its sub-screens (mailbox, letters, notebook, close view), and the
// portraits of the people of the story.
#include <cmath>
#include <initializer_list>
#include <utility>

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
    // The theatre's front: pediment, columns and its lit doors.
    cairo_move_to(cr, 16, 24);
    cairo_line_to(cr, 46, 12);
    cairo_line_to(cr, 76, 24);
    cairo_close_path(cr);
    cairo_rectangle(cr, 18, 24, 56, 37);
    SetColour(cr, Rgb(0x8a8494));
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        cairo_rectangle(cr, 22 + k * 11, 28, 4, 30);
        SetColour(cr, Rgb(0xc8c2d0));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 40, 44, 12, 17);
    SetColour(cr, Rgb(palette::kLampHot));
    cairo_fill(cr);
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

// A radial gradient from (x0, y0) outwards to radius r through the given colours.
void FillRadial(cairo_t* cr, double x0, double y0, double r,
                std::initializer_list<std::pair<double, TColour>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x0, y0, 0, x0, y0, r);
    for (const auto& [at, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The founder's portrait on the wall, an oil painting in a carved gilt frame: a grey-haired man in a
// dark coat against a brown ground lit from the upper left, like the room. Its eyes are at (49, 342)
// and (75, 338), where the office draws the pupils that follow the cursor.
void DrawPortraitPainting(cairo_t* cr) {
    const double x = 12, y = 296, w = 100, h = 126;
    // The frame: a gilt moulding with a dark inner lip.
    RoundedRect(cr, x, y, w, h, 3);
    SetGilt(cr, x, y, x + w, y + h);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb(0xfff0b0, 0.5));
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
    SetColour(cr, Rgb(0x2a1c0c));
    cairo_fill(cr);
    const double ix = x + 9, iy = y + 9, iw = w - 18, ih = h - 18;
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    // The ground: warm brown, lighter behind the head on the lit side.
    cairo_rectangle(cr, ix, iy, iw, ih);
    FillRadial(cr, 50, 330, 70, {{0, Rgb(0x6a5434)}, {0.55, Rgb(0x3a2c1a)}, {1, Rgb(0x1a120a)}});
    TRandom rnd(29);
    for (int k = 0; k < 60; ++k) {
        const double bx = rnd.Uniform(ix, ix + iw), by = rnd.Uniform(iy, iy + ih),
                     a = rnd.Uniform(-0.9, -0.3);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 9 * std::cos(a), by + 9 * std::sin(a));
        cairo_set_line_width(cr, rnd.Uniform(1.5, 3));
        SetColour(cr, rnd.Uniform(0, 1) < 0.5 ? Rgb(0x8a7048, 0.12) : Rgb(0x100a04, 0.15));
        cairo_stroke(cr);
    }
    // Shoulders in a dark coat, its lapels, a white collar and a dark cravat.
    cairo_move_to(cr, 18, 416);
    cairo_curve_to(cr, 22, 392, 36, 382, 50, 378);
    cairo_line_to(cr, 76, 374);
    cairo_curve_to(cr, 92, 376, 104, 386, 108, 416);
    cairo_close_path(cr);
    FillRadial(cr, 40, 384, 70, {{0, Rgb(0x3a3230)}, {0.6, Rgb(0x1e1816)}, {1, Rgb(0x0e0a08)}});
    const double lapels[2][3][2] = {{{58, 380}, {46, 378}, {54, 416}}, {{66, 380}, {78, 378}, {70, 416}}};
    const double collar[6][2] = {{50, 372}, {62, 386}, {76, 368}, {72, 380}, {62, 394}, {53, 382}};
    const double cravat[3][2] = {{58, 386}, {67, 384}, {63, 398}};
    Polygon(cr, lapels[0], 3);
    SetColour(cr, Rgb(0x4a4240));
    cairo_fill(cr);
    Polygon(cr, lapels[1], 3);
    SetColour(cr, Rgb(0x161210));
    cairo_fill(cr);
    Polygon(cr, collar, 6);
    SetColour(cr, Rgb(0xe8e0cc));
    cairo_fill(cr);
    Polygon(cr, cravat, 3);
    SetColour(cr, Rgb(0x4a1a1c));
    cairo_fill(cr);
    // The neck and the head, turned a little, lit from the upper left.
    cairo_rectangle(cr, 54, 360, 16, 16);
    SetColour(cr, Rgb(0x9a6a4c));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, 346);
    cairo_rotate(cr, -0.15);
    for (double dir : {-1.0, 1.0}) { // ears
        cairo_save(cr);
        cairo_translate(cr, dir * 21, 2);
        cairo_scale(cr, 0.45, 1.0);
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, dir < 0 ? Rgb(0xc08e6c) : Rgb(0x8a5e44));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1.0, 1.25);
    cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
    cairo_restore(cr);
    FillRadial(cr, -8, -8, 34, {{0, Rgb(0xecc29c)}, {0.5, Rgb(0xcc9a74)}, {1, Rgb(0x7a5038)}});
    // Grey hair at the temples, a high forehead, grey side whiskers.
    for (double dir : {-1.0, 1.0}) {
        cairo_move_to(cr, dir * 20, -8);
        cairo_curve_to(cr, dir * 22, -22, dir * 12, -27, dir * 4, -26);
        cairo_curve_to(cr, dir * 12, -20, dir * 16, -12, dir * 17, 0);
        cairo_curve_to(cr, dir * 18, 8, dir * 16, 14, dir * 14, 18);
        cairo_curve_to(cr, dir * 22, 10, dir * 22, 2, dir * 20, -8);
        cairo_close_path(cr);
        SetColour(cr, dir < 0 ? Rgb(0xb8b4ac) : Rgb(0x8a8680));
        cairo_fill(cr);
    }
    // Brows, the nose's light side and shadow, the moustache and the mouth.
    for (double dir : {-1.0, 1.0}) {
        cairo_move_to(cr, dir * 5, -9);
        cairo_curve_to(cr, dir * 9, -12, dir * 14, -12, dir * 17, -8);
        cairo_set_line_width(cr, 2.2);
        SetColour(cr, Rgb(0x6a625a));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -1, -4);
    cairo_curve_to(cr, -3, 4, -5, 9, -3, 11);
    cairo_line_to(cr, 3, 11);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Rgb(0x7a4c34, 0.45));
    cairo_stroke(cr);
    cairo_move_to(cr, -3, -2);
    cairo_line_to(cr, -4, 8);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgb(0xf8dcc0, 0.7));
    cairo_stroke(cr);
    cairo_move_to(cr, -13, 19);
    cairo_curve_to(cr, -8, 12, 8, 12, 13, 19);
    cairo_curve_to(cr, 8, 16, 4, 17, 0, 16);
    cairo_curve_to(cr, -4, 17, -8, 16, -13, 19);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0xa8a49c));
    cairo_fill(cr);
    cairo_move_to(cr, -6, 21);
    cairo_curve_to(cr, -2, 22.5, 2, 22.5, 6, 21);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgb(0x6a3a2a));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Shadowed eye sockets, under the eye whites the office draws.
    for (const auto& eye : {std::pair<double, double>{49, 342}, {75, 338}}) {
        cairo_arc(cr, eye.first, eye.second, 7, 0, 2 * M_PI);
        FillRadial(cr, eye.first, eye.second, 7,
                   {{0, Rgb(0x6a4430)}, {0.7, Rgb(0x9a6a50, 0.8)}, {1, Rgb(0xb08064, 0.0)}});
    }
    // Old varnish: a warm glaze, darker towards the edges.
    cairo_rectangle(cr, ix, iy, iw, ih);
    FillRadial(cr, 56, 348, 72,
               {{0, Rgb(0xd8a040, 0.06)}, {0.7, Rgb(0x3a2008, 0.12)}, {1, Rgb(0x140a02, 0.5)}});
    cairo_restore(cr);
    // A small brass name plate on the frame's foot.
    RoundedRect(cr, 44, y + h - 8, 36, 7, 1.5);
    SetGilt(cr, 44, y + h - 8, 80, y + h - 1);
    cairo_fill(cr);
}

// Lines of small print: word-long strokes of ink filling (x, y, w, h), one every 'step' pixels.
void SmallPrint(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, double step = 8) {
    for (double ly = y; ly + 3 <= y + h; ly += step) {
        const bool last = rnd.Uniform(0, 1) < 0.12;
        const double end = last ? x + w * rnd.Uniform(0.3, 0.8) : x + w;
        for (double wx = x; wx < end;) {
            const double word = std::min(rnd.Uniform(6, 22), end - wx);
            cairo_rectangle(cr, wx, ly, word, 2.6);
            wx += word + 3;
        }
    }
    cairo_set_source_rgba(cr, 0.28, 0.24, 0.2, 0.55);
    cairo_fill(cr);
}

void Rule(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    SetColour(cr, Rgb(0x2a221a));
    cairo_stroke(cr);
}

// A four-cornered path.
void Quad(cairo_t* cr, const double (&corners)[4][2]) {
    Polygon(cr, corners, 4);
}

// Furniture and things of the room, all of one time (brass, oak, paper and an electric desk lamp) and
// one scale: the door is two metres at about 200 pixels a metre, the desk in front of it a little larger.
void Shelf(cairo_t* cr) {
    VerticalGradient(cr, 500, 150, 300, 12, Rgb(0x5a3a22), Rgb(0x3a2414));
    // Books standing and one lying.
    static const uint32_t kSpines[] = {0x6b2436, 0x24365e, 0x3a5a3a, 0x7a5a28, 0x5a2a1a, 0x2a3a5a, 0x6b4a2a};
    TRandom rnd(17);
    double x = 512;
    for (int i = 0; i < 9; ++i) {
        const double w = rnd.Uniform(10, 16), h = rnd.Uniform(44, 60);
        cairo_rectangle(cr, x, 150 - h, w, h);
        SetColour(cr, Rgb(kSpines[i % 7]));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 1, 150 - h + 6, w - 2, 2);
        cairo_rectangle(cr, x + 1, 150 - 10, w - 2, 2);
        SetColour(cr, Rgb(palette::kBrass, 0.8));
        cairo_fill(cr);
        x += w + 1;
    }
    // A mantel clock: an arched oak case and a white face.
    cairo_move_to(cr, 628, 150);
    cairo_line_to(cr, 628, 112);
    cairo_curve_to(cr, 628, 84, 692, 84, 692, 112);
    cairo_line_to(cr, 692, 150);
    cairo_close_path(cr);
    FillAndOutline(cr, Rgb(0x5a341c), Rgb(0x2a180c), 1.5);
    cairo_arc(cr, 660, 116, 19, 0, 2 * M_PI);
    FillAndOutline(cr, Rgb(0xf2ead6), Rgb(palette::kBrass), 3);
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        cairo_move_to(cr, 660 + 14 * std::cos(a), 116 + 14 * std::sin(a));
        cairo_line_to(cr, 660 + 17 * std::cos(a), 116 + 17 * std::sin(a));
    }
    cairo_move_to(cr, 660, 116);
    cairo_line_to(cr, 660, 103);
    cairo_move_to(cr, 660, 116);
    cairo_line_to(cr, 669, 120);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Rgb(0x201810));
    cairo_stroke(cr);
    // A ship in a bottle.
    EllipsePath(cr, 745, 136, 26, 0.55);
    SetColour(cr, Rgb(0x8ab8b0, 0.35));
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb(0xd8f0e8, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 770, 132, 14, 8);
    SetColour(cr, Rgb(0x7a5a3a));
    cairo_fill(cr);
    Quad(cr, {{730, 140}, {760, 140}, {755, 146}, {735, 146}});
    SetColour(cr, Rgb(0x5a2a1a));
    cairo_fill(cr);
    cairo_move_to(cr, 745, 140);
    cairo_line_to(cr, 745, 122);
    cairo_line_to(cr, 756, 138);
    cairo_close_path(cr);
    SetColour(cr, Rgb(0xefe3c8));
    cairo_fill(cr);
}

// The door out, with the navy-and-brass letterbox mounted on it over the mailbox's hot spot.
void DoorAndMailbox(cairo_t* cr) {
    cairo_rectangle(cr, 814, 142, 156, 420);
    SetColour(cr, Rgb(0x24160c));
    cairo_fill(cr);
    VerticalGradient(cr, 822, 150, 140, 410, Rgb(0x5a3820), Rgb(0x3a2414));
    for (const double py : {170.0, 300.0, 470.0}) {
        const double ph = py == 300.0 ? 150 : 72;
        for (const double px : {836.0, 896.0}) {
            cairo_rectangle(cr, px, py, 52, ph);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_rectangle(cr, px + 2, py + 2, 52, ph);
            cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.08);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    // Knob and escutcheon.
    RoundedRect(cr, 940, 372, 10, 30, 4);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_fill(cr);
    cairo_arc(cr, 945, 382, 6, 0, 2 * M_PI);
    cairo_pattern_t* knob = cairo_pattern_create_radial(943, 380, 1, 945, 382, 6);
    cairo_pattern_add_color_stop_rgb(knob, 0, 1.0, 0.92, 0.7);
    cairo_pattern_add_color_stop_rgb(knob, 1, 0.6, 0.44, 0.18);
    cairo_set_source(cr, knob);
    cairo_fill(cr);
    cairo_pattern_destroy(knob);
    // The letterbox: a navy box with a brass rim, a slot under a hood and a name plate.
    cairo_rectangle(cr, 830, 368, 84, 96);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    RoundedRect(cr, 826, 362, 86, 96, 6);
    SetGilt(cr, 826, 362, 912, 458);
    cairo_fill(cr);
    RoundedRect(cr, 831, 367, 76, 86, 4);
    VerticalGradient(cr, 831, 367, 76, 86, Rgb(palette::kPanelLight), Rgb(palette::kPanel));
    RoundedRect(cr, 838, 380, 62, 12, 3);
    SetGilt(cr, 838, 380, 900, 392);
    cairo_fill(cr);
    cairo_rectangle(cr, 842, 385, 54, 4);
    SetColour(cr, Rgb(0x05070e));
    cairo_fill(cr);
    RoundedRect(cr, 844, 408, 50, 18, 2);
    SetColour(cr, Rgb(palette::kIvory));
    cairo_fill(cr);
    DrawText(cr, fonts::kLibertineBold, 11, "LETTERS", 869, 421, Rgb(0x2a1a10), true);
    // A letter sticking out of the slot.
    Quad(cr, {{850, 386}, {853, 372}, {883, 374}, {882, 386}});
    SetColour(cr, Rgb(0xf2e8d0));
    cairo_fill(cr);
    for (const double bx : {836.0, 902.0}) {
        cairo_arc(cr, bx, 442, 2.2, 0, 2 * M_PI);
        SetColour(cr, Rgb(palette::kBrass));
        cairo_fill(cr);
    }
}

// A wooden chair beside the desk, turned towards it: seat 90 pixels above the floor.
void Chair(cairo_t* cr) {
    const TColour oak = Rgb(0x5a361c), dark = Rgb(0x2e1c0e);
    auto bar = [&](double x0, double y0, double x1, double y1, double w, const TColour& c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, c);
        cairo_stroke(cr);
    };
    // Far legs, then the seat, the back and the near legs.
    bar(446, 668, 446, 742, 7, dark);
    bar(508, 664, 510, 738, 7, dark);
    Quad(cr, {{420, 648}, {500, 640}, {528, 656}, {444, 668}});
    FillAndOutline(cr, Rgb(0x6b2436), Rgb(0x3a1420), 2); // leather seat
    cairo_rectangle(cr, 420, 656, 108, 12);
    bar(424, 662, 446, 674, 8, oak);
    bar(446, 674, 528, 662, 8, oak);
    bar(426, 648, 420, 520, 9, oak);
    bar(446, 660, 440, 530, 9, oak);
    bar(420, 528, 442, 536, 8, oak);
    bar(421, 570, 442, 578, 6, oak);
    bar(421, 610, 442, 618, 6, oak);
    bar(426, 670, 424, 750, 8, oak);
    bar(446, 676, 448, 752, 8, oak);
    bar(528, 664, 530, 748, 8, oak);
}

// The desk: its top seen from above from y 556 (back) to 604 (front), the front 146 pixels high.
void Desk(cairo_t* cr) {
    Quad(cr, {{540, 556}, {958, 556}, {984, 604}, {514, 604}});
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 556, 0, 604);
    cairo_pattern_add_color_stop_rgb(top, 0, 0.3, 0.19, 0.1);
    cairo_pattern_add_color_stop_rgb(top, 1, 0.42, 0.27, 0.15);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    // A green leather writing pad.
    Quad(cr, {{632, 566}, {860, 566}, {872, 598}, {622, 598}});
    FillAndOutline(cr, Rgb(0x1e3a2a), Rgb(0x7a5a28), 1.5);
    VerticalGradient(cr, 514, 604, 470, 10, Rgb(0x5a3a22), Rgb(0x3a2414));
    VerticalGradient(cr, 522, 614, 454, 134, Rgb(0x3a2414), Rgb(0x22140a));
    // Two drawer pedestals and the knee hole between them.
    cairo_rectangle(cr, 660, 626, 180, 122);
    SetColour(cr, Rgb(0x0e0804));
    cairo_fill(cr);
    for (const double px : {532.0, 850.0})
        for (int d = 0; d < 3; ++d) {
            const double py = 624 + d * 40;
            cairo_rectangle(cr, px, py, 118, 34);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            RoundedRect(cr, px + 47, py + 14, 24, 6, 3);
            SetColour(cr, Rgb(palette::kBrass));
            cairo_fill(cr);
        }
}

// The banker's lamp that the light switch turns on: brass stand, green glass shade.
void DeskLamp(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -8); // towards the back of the desk, clear of the letters in front
    EllipsePath(cr, 586, 584, 30, 0.3);
    SetGilt(cr, 556, 575, 616, 593);
    cairo_fill(cr);
    cairo_rectangle(cr, 583, 520, 6, 62);
    SetGilt(cr, 583, 520, 589, 582);
    cairo_fill(cr);
    cairo_move_to(cr, 540, 526);
    cairo_curve_to(cr, 546, 498, 626, 498, 632, 526);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 500, 0, 526);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.24, 0.56, 0.36);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.08, 0.28, 0.16);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    cairo_move_to(cr, 540, 526);
    cairo_line_to(cr, 632, 526);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, Rgb(palette::kBrass));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The evening paper on a reading stand: the notebook's hot spot, opening the newspaper archive.
void NewspaperStand(cairo_t* cr) {
    // The stand's slanted board and its foot.
    Quad(cr, {{664, 592}, {838, 592}, {826, 580}, {676, 580}});
    SetColour(cr, Rgb(0x3a2414));
    cairo_fill(cr);
    Quad(cr, {{666, 584}, {690, 448}, {812, 448}, {836, 584}});
    FillAndOutline(cr, Rgb(0x5a3820), Rgb(0x2a180c), 2);
    // The paper on it, its masthead, columns and a photograph.
    Quad(cr, {{676, 578}, {698, 442}, {806, 446}, {826, 580}});
    FillAndOutline(cr, Rgb(0xe8e0c8), Rgb(0x8a7a5a), 1);
    const TColour ink = Rgb(0x221a12);
    DrawText(cr, fonts::kLibertineBold, 17, "GAZETTE", 752, 464, ink, true);
    cairo_rectangle(cr, 708, 469, 88, 1.5);
    SetColour(cr, ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 708, 476, 38, 30);
    SetColour(cr, Rgb(0x3a3a44));
    cairo_fill(cr);
    TRandom rnd(5);
    SmallPrint(cr, rnd, 752, 478, 44, 30, 6);
    SmallPrint(cr, rnd, 706, 512, 92, 58, 6);
}

// The magnifying glass lying on the desk over the lens object's hot spot.
void Magnifier(cairo_t* cr) {
    cairo_move_to(cr, 842, 584);
    cairo_line_to(cr, 872, 576);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb(0x2a160a));
    cairo_stroke(cr);
    EllipsePath(cr, 894, 574, 24, 0.45);
    cairo_set_source_rgba(cr, 0.75, 0.88, 0.92, 0.45);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetGilt(cr, 870, 563, 918, 585);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 888, 571);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, 10, M_PI * 1.1, M_PI * 1.6);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb(0xffffff, 0.7));
    cairo_stroke(cr);
}

// The parcel standing on the floor once it has come: brown paper, twine and a label.
void Parcel(cairo_t* cr) {
    EllipsePath(cr, 108, 650, 52, 0.25);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    // Front, side and top faces.
    const double front[4][2] = {{66, 600}, {130, 606}, {130, 648}, {66, 640}};
    const double side[4][2] = {{130, 606}, {152, 594}, {152, 634}, {130, 648}};
    const double top[4][2] = {{66, 600}, {90, 588}, {152, 594}, {130, 606}};
    Polygon(cr, front, 4);
    FillAndOutline(cr, Rgb(0xa07a4a), Rgb(0x4a3420), 1.2);
    Polygon(cr, side, 4);
    FillAndOutline(cr, Rgb(0x7a5a34), Rgb(0x4a3420), 1.2);
    Polygon(cr, top, 4);
    FillAndOutline(cr, Rgb(0xbc9460), Rgb(0x4a3420), 1.2);
    // Twine round it.
    cairo_move_to(cr, 98, 603);
    cairo_line_to(cr, 98, 644);
    cairo_move_to(cr, 78, 594);
    cairo_line_to(cr, 141, 600);
    cairo_move_to(cr, 121, 591);
    cairo_line_to(cr, 98, 603);
    cairo_move_to(cr, 66, 620);
    cairo_line_to(cr, 130, 627);
    cairo_line_to(cr, 152, 614);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Rgb(0xe8dcb8));
    cairo_stroke(cr);
    // Address label with a wax seal.
    Quad(cr, {{104, 610}, {126, 612}, {126, 624}, {104, 622}});
    SetColour(cr, Rgb(0xf2ead4));
    cairo_fill(cr);
    cairo_arc(cr, 98, 603, 4, 0, 2 * M_PI);
    SetColour(cr, Rgb(palette::kWine));
    cairo_fill(cr);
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
    Shelf(cr);
    // The notice board the lens brings into focus (the close view's object lies exactly on it).
    c.Paint(NoticeBoard(), kBoardX, kBoardY);
    DrawPortraitPainting(cr);
    DoorAndMailbox(cr);
    Desk(cr);
    Chair(cr);
    DeskLamp(cr);
    NewspaperStand(cr);
    Magnifier(cr);
    // Light switch.
    RoundedRect(cr, 995, 268, 30, 34, 4);
    SetColour(cr, Rgb(0xcdbc9d));
    cairo_fill(cr);
    Glow(cr, 586, 560, 200, Rgb(palette::kLamp, 0.12), 1.0);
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

// The notebook shows the archive of the harbour's newspaper: a printed page whose main column (x 389
// to 838, y 229 to 466) is left blank for the article or the list, the photograph's frame (259, 196)
// for the moving picture, and a boxed notice for the back area (257, 84) to (447, 182).
TPicture NotebookScreen() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    // The page lies on the dark desk.
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x2a1c12), Rgb(0x120c08));
    constexpr double kLeft = 226, kTop = 20, kRight = 984, kBottom = 748;
    cairo_rectangle(cr, kLeft + 6, kTop + 8, kRight - kLeft, kBottom - kTop);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, kTop, 0, kBottom);
    cairo_pattern_add_color_stop_rgb(paper, 0, 0.93, 0.9, 0.82);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.87, 0.82, 0.7);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    // Yellowed edges.
    cairo_pattern_t* edge = cairo_pattern_create_radial(605, 384, 300, 605, 384, 560);
    cairo_pattern_add_color_stop_rgba(edge, 0, 0.6, 0.45, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(edge, 1, 0.6, 0.45, 0.2, 0.25);
    cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);

    const TColour ink = Rgb(0x221a12);
    // Masthead and the date line between two rules.
    DrawText(cr, fonts::kLibertineDisplay, 50, "The Harbour Gazette", 605, 70, ink, true);
    Rule(cr, 240, 84, 970, 84, 2.2);
    Rule(cr, 458, 104, 970, 104, 0.8);
    DrawText(cr, fonts::kLibertine, 12, "VELTRANE  \xC2\xB7  EVENING EDITION  \xC2\xB7  ONE PENNY", 714, 98,
             ink, true);
    // The back area: a boxed notice.
    cairo_rectangle(cr, 262, 92, 180, 84);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, 266, 96, 172, 76);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    DrawText(cr, fonts::kLibertineBold, 26, "\xE2\x86\x90 Back", 352, 142, ink, true);
    DrawText(cr, fonts::kGaramondItalic, 13, "to the index", 352, 162, Rgb(0x4a3e30), true);
    // Beside it, the weather and the tides.
    DrawText(cr, fonts::kLibertineBold, 15, "TIDES & WEATHER", 714, 126, ink, true);
    TRandom rnd(211);
    SmallPrint(cr, rnd, 470, 136, 480, 40, 8);
    Rule(cr, 240, 186, 970, 186, 1.4);
    // Column rules.
    Rule(cr, 382, 194, 382, 734, 0.8);
    Rule(cr, 846, 194, 846, 734, 0.8);
    // Left column: the photograph's caption and a story in small print.
    DrawText(cr, fonts::kGaramondItalic, 13, "The old quay, midnight", 315, 306, Rgb(0x3a3024), true);
    DrawText(cr, fonts::kLibertineBold, 15, "Ships in port", 311, 334, ink, true);
    SmallPrint(cr, rnd, 244, 344, 130, 390, 8);
    // The main column: its heading above the article, a second story below it.
    DrawText(cr, fonts::kLibertineBold, 14, "\xE2\x80\x94  HARBOUR NEWS  \xE2\x80\x94", 614, 214, ink, true);
    // Below the eleven headlines of the full archive (the last ends near y 530), a second story.
    Rule(cr, 392, 550, 838, 550, 1.2);
    DrawText(cr, fonts::kLibertineBold, 22, "Fog warning for the night ferries", 614, 578, ink, true);
    for (int col = 0; col < 3; ++col)
        SmallPrint(cr, rnd, 394 + col * 150, 590, 140, 144, 8);
    Rule(cr, 541, 590, 541, 734, 0.6);
    Rule(cr, 691, 590, 691, 734, 0.6);
    // Right column: shipping news and a chandler's advertisement.
    DrawText(cr, fonts::kLibertineBold, 15, "SHIPPING", 911, 212, ink, true);
    SmallPrint(cr, rnd, 854, 222, 116, 260, 8);
    cairo_rectangle(cr, 856, 496, 112, 124);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, ink);
    cairo_stroke(cr);
    DrawText(cr, fonts::kLibertineBold, 16, "BREDE", 912, 524, ink, true);
    DrawText(cr, fonts::kGaramondItalic, 13, "& Sons", 912, 542, ink, true);
    DrawText(cr, fonts::kLibertine, 11, "Ship chandlers", 912, 566, ink, true);
    DrawText(cr, fonts::kLibertine, 11, "Rope \xC2\xB7 Lamps \xC2\xB7 Oil", 912, 584, ink, true);
    DrawText(cr, fonts::kLibertine, 11, "Old Quay 4", 912, 604, ink, true);
    SmallPrint(cr, rnd, 854, 634, 116, 100, 8);
    Grain(c, 213, 6);
    return c.Picture();
}

// The letter's sheet: x 222 to 802 and y 40 to 590, sized to the letters so that their text fills it
// with even margins and the narration box below it stays on the dark desk.
TPicture LetterPaper() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x1a1622), Rgb(0x0c0a10));
    cairo_save(cr);
    cairo_translate(cr, 512, 315);
    cairo_rotate(cr, -0.012);
    cairo_rectangle(cr, -284, -267, 580, 550);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_rectangle(cr, -290, -275, 580, 550);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -275, 0, 275);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.90, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.87, 0.8, 0.64);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The creases of a letter folded in three: a shadow under a lit edge.
    for (const double y : {-92.0, 92.0}) {
        cairo_rectangle(cr, -290, y, 580, 2);
        cairo_set_source_rgba(cr, 0.45, 0.35, 0.2, 0.18);
        cairo_fill(cr);
        cairo_rectangle(cr, -290, y + 2, 580, 2);
        cairo_set_source_rgba(cr, 1, 1, 0.95, 0.35);
        cairo_fill(cr);
    }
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
        // Painted whites, small and warm as in an oil portrait (the pupils move 1.5 pixels at most).
        cairo_scale(c.Cr(), 1.0, 0.68);
        cairo_arc(c.Cr(), 0, 0, 4, 0, 2 * M_PI);
        cairo_restore(c.Cr());
        SetColour(c.Cr(), Rgb(0xddd2bc));
        cairo_fill(c.Cr());
    }
    return c.Picture();
}

// A pupil (or its gleam) centred at (16, 12) of its picture, which the office places at the eye.
TPicture Pupil(bool gleam) {
    TCanvas c(32, 24);
    if (gleam) {
        cairo_arc(c.Cr(), 15, 11, 0.8, 0, 2 * M_PI);
        SetColour(c.Cr(), Rgb(0xffffff, 0.85));
    } else {
        cairo_arc(c.Cr(), 16, 12, 2.1, 0, 2 * M_PI);
        SetColour(c.Cr(), Rgb(0x2a1a10));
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
    // A photograph printed on the page: an ink border round the picture.
    cairo_rectangle(cr, 1, 1, 110, 94);
    SetColour(cr, Rgb(0x221a12));
    cairo_fill(cr);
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
    cairo_set_source_rgb(cr, 0.34 * b, 0.22 * b, 0.12 * b);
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
    SetColour(c.Cr(), highlighted ? Rgb(palette::kWine) : Rgb(palette::kBrassDark));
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
             Overlay([](cairo_t* cr) { Parcel(cr); }));
    // The highlights trace the things drawn over the hot spots: the newspaper stand, the letterbox,
    // the parcel and the door round the letterbox.
    const double notebook[4][2] = {{662, 594}, {688, 444}, {814, 444}, {840, 594}};
    const double mailbox[4][2] = {{911, 361}, {913, 461}, {826, 462}, {825, 361}};
    const double box[6][2] = {{151, 638}, {114, 646}, {66, 624}, {66, 588}, {100, 584}, {149, 595}};
    const double door[10][2] = {{822, 150}, {962, 150}, {962, 558}, {822, 558}, {822, 464},
                                {914, 464}, {914, 359}, {824, 359}, {824, 464}, {822, 464}};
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
    t.Region(R, room_office::kHighlightNotebook, room_office::kTexHighlite, highlight(notebook, 4));
    t.Region(R, room_office::kHighlightMailbox, room_office::kTexHighlite, highlight(mailbox, 4));
    t.Region(R, room_office::kHighlightPackageBox, room_office::kTexHighlite, highlight(box, 6));
    t.Region(R, room_office::kHighlightDoor, room_office::kTexHighlite, highlight(door, 10));
    for (int i = 0; i < room_office::kLetterCount; ++i) {
        // Letter i lying on the desk's front left corner, flattened by the view from above.
        t.Region(R, room_office::kRoomLetter0 + i, room_office::kTexMail, Overlay([i](cairo_t* cr) {
                     cairo_save(cr);
                     cairo_translate(cr, 556 + i * 16, 596 - (i % 2) * 3);
                     cairo_scale(cr, 1.0, 0.5);
                     cairo_rotate(cr, -0.25 + 0.12 * i);
                     DrawEnvelope(cr, 52, 32, 4, Rgb(0xefe3c8));
                     cairo_restore(cr);
                 }));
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
    t.Region(R, room_office::kNotebookBack1, room_office::kTexKeyBack,
             SoftGlow(190, 99, Rgb(palette::kLamp, 0.45)));
    t.Region(R, room_office::kNotebookBack2, room_office::kTexKeyBack, SoftGlow(190, 99, Rgb(0xfff4d0, 0.4)));
    t.Atlas(R.mTextures[room_office::kTexScrollBarline], 16);
    {
        // Drawn at x 813: its stroke runs under the middle of the arrows and the knob (x 818).
        TCanvas line(8, 282);
        cairo_rectangle(line.Cr(), 4, 0, 2, 282);
        SetColour(line.Cr(), Rgb(0x221a12, 0.6));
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
