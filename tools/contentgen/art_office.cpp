// The detective's office and its sub-screens (mailbox, letters, notebook, close view), and the
// portraits of the people of the story.
#include <cmath>

#include "game/packages/regions/room_office.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/widgets.h"

namespace contentgen {
namespace {

namespace ro = zel::regions::room_office;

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
    VerticalGradient(cr, 500, 262, 300, 12, Rgb(0x5a3a22), Rgb(0x3a2414));
    DrawEmoji(cr, 0x1F4DA, 512, 196, 70); // books
    DrawEmoji(cr, 0x1F570, 600, 204, 60); // mantel clock
    DrawEmoji(cr, 0x1F3FA, 690, 200, 64); // amphora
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
    DrawEmoji(cr, 0x1F5BC, 30, 320, 90);   // picture frame behind the portrait
    DrawEmoji(cr, 0x1F56F, 556, 486, 64); // candle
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

TPicture Mailbox() {
    TCanvas c(1024, 768);
    cairo_t* cr = c.Cr();
    VerticalGradient(cr, 0, 0, 1024, 768, Rgb(0x2b1d12), Rgb(0x120c08));
    RoundedRect(cr, 240, 160, 480, 460, 20);
    SetColour(cr, Rgb(0x4a3a2a));
    cairo_fill(cr);
    RoundedRect(cr, 270, 190, 420, 400, 12);
    SetColour(cr, Rgb(0x1a120c));
    cairo_fill(cr);
    return c.Picture();
}

TPicture SmallPortrait() {
    TCanvas c(64, 80);
    c.Paint(Panel(64, 80, 6, true), 0, 0);
    DrawEmoji(c.Cr(), 0x1F474, 6, 14, 52); // an old man
    return c.Picture();
}

TPicture Pupil(bool gleam) {
    TCanvas c(32, 24);
    if (gleam)
        Glow(c.Cr(), 14, 10, 3, Rgb(0xffffff, 0.9));
    else {
        cairo_arc(c.Cr(), 16, 12, 3.5, 0, 2 * M_PI);
        SetColour(c.Cr(), Rgb(0x101010));
        cairo_fill(c.Cr());
    }
    return c.Picture();
}

TPicture VideoFrame(int k) {
    TCanvas c(160, 120);
    cairo_t* cr = c.Cr();
    DrawNightSky(cr, 160, 120, 200, 13);
    TRandom rnd(101);
    DrawRooftops(cr, rnd, 0, 160, 120, 20, 60, Rgb(0x0a0f20), Rgb(palette::kLamp, 0.8), 0.2);
    const double x = 20 + k * 7.5;
    Glow(cr, x, 90, 10, Rgb(palette::kLampHot, 0.9)); // the lantern moving on the quay
    return c.Picture();
}

} // namespace

void DrawOffice(TGenerator& gen) {
    TTextureSet& t = gen.mTextures;
    TPackage& R = gen.mRoomOffice;
    const TPicture room = Room();
    t.WholeRegion(R, ro::kRoom, ro::kTexOffice, room);
    const TPicture blur = Blurred(room, 512, 384);
    t.WholeRegion(R, ro::kCloseViewBack, ro::kTexOfficeBlur, blur);

    // The close view: a photograph on the desk, blurred and sharp.
    TCanvas photo(240, 180);
    photo.Paint(Panel(240, 180, 4, true), 0, 0);
    DrawEmoji(photo.Cr(), 0x1F3AD, 70, 40, 100);
    const TPicture sharp = photo.Picture();
    t.Region(R, ro::kCloseViewSharp, ro::kTexSmallElements, sharp, true);
    t.Region(R, ro::kCloseViewObject, ro::kTexSmallElements, Blurred(sharp, 240, 180));
    t.Region(R, ro::kPortrait, ro::kTexSmallElements, SmallPortrait());
    t.Region(R, ro::kPupil, ro::kTexSmallElements, Pupil(false));
    t.Region(R, ro::kPupilGleam, ro::kTexSmallElements, Pupil(true));
    t.Region(R, ro::kLampLight, ro::kTexSmallElements, SoftGlow(220, 160, Rgb(palette::kLamp, 0.6)));
    {
        TCanvas sw(40, 40);
        RoundedRect(sw.Cr(), 5, 3, 30, 34, 4);
        SetColour(sw.Cr(), Rgb(palette::kLampHot));
        cairo_fill(sw.Cr());
        Glow(sw.Cr(), 20, 20, 20, Rgb(palette::kLamp, 0.5));
        t.Region(R, ro::kLightSwitch, ro::kTexSmallElements, sw.Picture());
    }
    const uint32_t floaters[6] = {0x1F98B, 0x2728, 0x1F342, 0x1F4AB, 0x2B50, 0x1F319};
    for (int i = 0; i < 6; ++i)
        t.Region(R, ro::kFloater0 + i, ro::kTexSmallElements, EmojiPicture(floaters[i], 32));

    TCanvas code(200, 120);
    code.Paint(Panel(200, 120, 8, true), 0, 0);
    DrawText(code.Cr(), fonts::kSevenSegment, 40, "4 7 1", 100, 80, Rgb(0x3a2414), true);
    t.Region(R, ro::kOfficeCode, ro::kTexOfficeCode, code.Picture(), true);

    // Full-screen overlays.
    t.Region(R, ro::kForeground, ro::kTexLettersGhost, Overlay([](cairo_t* cr) {
                 cairo_pattern_t* p = cairo_pattern_create_radial(512, 384, 380, 512, 384, 680);
                 cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
                 cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.03, 0.45);
                 cairo_set_source(cr, p);
                 cairo_paint(cr);
                 cairo_pattern_destroy(p);
             }));
    t.Region(R, ro::kPackageBox, ro::kTexLettersGhost,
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
    t.Region(R, ro::kHighlightNotebook, ro::kTexHighlite, highlight(notebook, 6));
    t.Region(R, ro::kHighlightMailbox, ro::kTexHighlite, highlight(mailbox, 4));
    t.Region(R, ro::kHighlightPackageBox, ro::kTexHighlite, highlight(box, 6));
    t.Region(R, ro::kHighlightDoor, ro::kTexHighlite, highlight(door, 4));
    for (int i = 0; i < ro::kLetterCount; ++i) {
        // Letter i lying on the desk.
        const TPicture env = Envelope(60, 38, -0.3 + 0.15 * i);
        TCanvas onDesk(1024, 768);
        onDesk.Paint(env, 530 + i * 44, 570 + (i % 2) * 18);
        t.Region(R, ro::kRoomLetter0 + i, ro::kTexMail, onDesk.Picture());
        const double(*poly)[2] = kMailPolygons[i];
        t.Region(R, ro::kMailLetter0 + i, ro::kTexLettersStart, Overlay([poly](cairo_t* cr) {
                     Polygon(cr, poly, 6);
                     SetColour(cr, Rgb(0xefe3c8));
                     cairo_fill_preserve(cr);
                     cairo_set_line_width(cr, 2);
                     SetColour(cr, Rgb(0x8a7650));
                     cairo_stroke(cr);
                 }));
        TCanvas lit(512, 384);
        Polygon(lit.Cr(), poly, 6, 0.5);
        cairo_set_source_rgba(lit.Cr(), 1.0, 0.85, 0.5, 0.5);
        cairo_fill(lit.Cr());
        t.Region(R, ro::kMailLetterLit0 + i, ro::kTexMailSelect, lit.Picture());
    }

    const TPicture open = Mailbox();
    t.WholeRegion(R, ro::kMailboxOpen, ro::kTexMailRear, open);
    const TPicture paper = LetterPaper();
    t.WholeRegion(R, ro::kLetterPaper, ro::kTexMailDoor, paper);
    const TPicture screen = NotebookScreen();
    t.WholeRegion(R, ro::kNotebookScreen, ro::kTexNotebook, screen);

    t.Region(R, ro::kNotebookLamp, ro::kTexKeyBack, SoftGlow(1024, 384, Rgb(palette::kLamp, 0.25)), true);
    t.Region(R, ro::kNotebookBack1, ro::kTexKeyBack, SoftGlow(190, 99, Rgb(0x7fc8ff, 0.5)));
    t.Region(R, ro::kNotebookBack2, ro::kTexKeyBack, SoftGlow(190, 99, Rgb(0xffffff, 0.4)));
    t.Atlas(R.mTextures[ro::kTexScrollBarline], 16);
    {
        TCanvas line(12, 282);
        RoundedRect(line.Cr(), 3, 0, 6, 282, 3);
        SetColour(line.Cr(), Rgb(0x5a7da8, 0.8));
        cairo_fill(line.Cr());
        t.Region(R, ro::kScrollLine, ro::kTexScrollBarline, line.Picture(), true);
    }
    t.Region(R, ro::kVideoMarker, ro::kTexNotebookVideo, SoftGlow(12, 12, Rgb(0xff5040, 1.0)));
    t.Region(R, ro::kVideoFrame, ro::kTexNotebookVideo, Panel(200, 160, 6));
    for (int k = 0; k < ro::kVideoFrameCount; ++k)
        t.Region(R, ro::kVideoFrame0 + k, ro::kTexNotebookVideo, VideoFrame(k));
}

void DrawPortraits(TGenerator& gen) {
    const uint32_t faces[] = {0x1F9D4, 0x1F475, 0x1F474, 0x1F9D9, 0x1F575};
    int i = 0;
    for (const std::string& name : gen.mPortraits) {
        TCanvas c(300, 420);
        cairo_t* cr = c.Cr();
        Glow(cr, 150, 230, 170, Rgb(palette::kLamp, 0.25), 1.0);
        const TPicture face = EmojiPicture(faces[i++ % 5], 260);
        c.Paint(face, 20, 150);
        const TPicture pic = c.Picture();
        WriteIfChanged(gen.mGameDir + "/textures/characters/" + name + ".mjp",
                       EncodeTexture(name + ".mjp", pic));
    }
}

} // namespace contentgen
