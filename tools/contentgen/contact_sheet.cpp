// Renders every region of a package of a game folder ("Global" unless named) into one PNG, each in
// a numbered cell, to look the pictures over at a glance; with --menu also a still of the main menu
// put together from the Global regions and fonts (a preview, not the game's renderer):
//   contact_sheet <game folder> <out.png> [--package <Name>] [--menu <menu.png>]
// With --scenes the sheet shows every hidden-object scene instead (see contact_sheet_scenes.h):
//   contact_sheet <game folder> <out.png> --scenes <folder for the full-size scenes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/packages/package.h"
#include "game/packages/packbin_layout.h"
#include "game/packages/regions/global.h"
#include "game/resources/fontbin_layout.h"
#include "tessel/common/error.h"
#include "tessel/image/image.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/contact_sheet_scenes.h"
#include "tools/contentgen/textures.h"

namespace {

namespace global = zel::regions::global;
using namespace contentgen;

// Reads the whole file into memory; an empty file gives an empty vector, and a file that cannot be
// opened throws.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        tessel::ThrowError("can't open '%s'", path.c_str());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A region of a decoded texture as a straight-alpha picture.
TPicture Cut(const tessel::d3d::TImageRoundedToPow2& image, const zel::TPackbinRecord& r) {
    // UVs are fractions of the decoded image size, rounded to the nearest pixel, e.g. mLeftU 0.25
    // on a 1024-wide image gives x0 = 256. Source pixels outside the image are skipped, leaving
    // those output pixels transparent.
    const int x0 = static_cast<int>(r.mLeftU * image.mWidth + 0.5f);
    const int y0 = static_cast<int>(r.mTopV * image.mHeight + 0.5f);
    TPicture out(r.mWidth, r.mHeight);
    for (int y = 0; y < r.mHeight; ++y)
        for (int x = 0; x < r.mWidth; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= image.mWidth || sy >= image.mHeight)
                continue;
            const uint8_t* p = image.Pixel(sx, sy); // blue, green, red, alpha
            uint8_t* o = out.At(x, y);
            // Swaps the image's blue-green-red-alpha order into the picture's
            // red-green-blue-alpha.
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            o[3] = p[3];
        }
    return out;
}

// Draws text with a generated font the way the game places glyphs (pen position plus the glyph's
// offsets, advance A + B + C + spacing); returns the width.
double DrawFontText(TCanvas& canvas, const std::string& game, const TPicture& page, const char* font,
                    const std::string& text, double x, double y, bool centred) {
    // The font file is laid out as a 4-byte glyph count, that many 16-byte glyph records, then a
    // 4-byte spacing; it is read again on every call.
    const std::vector<uint8_t> bytes = ReadFile(game + "/data/gfx/fonts/" + font + ".fontbin");
    uint32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    std::vector<zel::TFontbinGlyph> glyphs(count);
    std::memcpy(glyphs.data(), bytes.data() + 4, 16ull * count);
    int32_t spacing = 0;
    std::memcpy(&spacing, bytes.data() + 4 + 16ull * count, 4);
    // A linear search by byte value; characters with no glyph are left out of both the measured
    // width and the drawing.
    auto find = [&glyphs](char c) -> const zel::TFontbinGlyph* {
        for (const auto& g : glyphs)
            if (g.mCode == static_cast<uint8_t>(c))
                return &g;
        return nullptr;
    };
    // Advances are in 1/256 pixel, e.g. A + B + C = 2560 with spacing 1 adds 11 pixels; the whole
    // line is measured first so a centred line can start at x - width/2.
    double width = 0;
    for (char c : text)
        if (const auto* g = find(c))
            width += (g->mA + g->mB + g->mC) / 256.0 + spacing;
    double pen = centred ? x - width / 2 : x;
    for (char c : text) {
        const auto* g = find(c);
        if (g == nullptr)
            continue;
        // Zero-width glyphs, such as a space, only move the pen.
        if (g->mWidth > 0) {
            TPicture glyph(g->mWidth, g->mHeight);
            // Each glyph is copied row by row from the font page, which is already straight-alpha
            // RGBA, so whole rows can be copied byte for byte.
            for (int row = 0; row < g->mHeight; ++row)
                std::memcpy(glyph.At(0, row), page.At(g->mX, g->mY + row),
                            static_cast<size_t>(g->mWidth) * 4);
            // The pen is floored to a whole pixel for drawing while its fractional part carries on
            // to the next glyph.
            canvas.Paint(glyph, std::floor(pen) + g->mXOffset, y + g->mYOffset);
        }
        pen += (g->mA + g->mB + g->mC) / 256.0 + spacing;
    }
    return width;
}

// Matches the name against every package id in turn and returns the first match; an unknown name
// throws.
const zel::TPackageInfo& FindPackage(const std::string& name) {
    for (int id = 0; id < zel::PKG_COUNT; ++id)
        if (name == zel::PackageInfo(static_cast<zel::TPackageId>(id)).mName)
            return zel::PackageInfo(static_cast<zel::TPackageId>(id));
    tessel::ThrowError("no package '%s'", name.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string packageName = "Global", menuPath, scenesPath;
    bool scenes = false;
    // Options are read in pairs from argv[3]; unknown options are ignored and a repeated option
    // keeps its last value.
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--package") == 0)
            packageName = argv[i + 1];
        else if (std::strcmp(argv[i], "--menu") == 0)
            menuPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--scenes") == 0)
            scenes = true, scenesPath = argv[i + 1];
    }
    // A trailing option without its value makes argc even, e.g. "contact_sheet g out.png --menu"
    // has argc 4 and gets the usage text.
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: %s <game folder> <out.png> [--package <Name>] [--menu <menu.png>]\n"
                     "       %s <game folder> <out.png> --scenes <folder for full-size scenes>\n",
                     argv[0], argv[0]);
        return 2;
    }
    tessel::TExpectedErrorsScope quiet;
    try {
        const std::string game = argv[1];
        // The scene sheet takes over entirely; package and menu options are not used on this path.
        if (scenes) {
            DrawSceneSheet(game, argv[2], scenesPath);
            return 0;
        }
        const zel::TPackageInfo& info = FindPackage(packageName);
        const int regionCount = info.mRegionCount;
        const std::vector<uint8_t> pack = ReadFile(game + "/package_info/" + packageName + ".packbin");
        // The .packbin must hold exactly one record per region of the package, otherwise its byte
        // count is reported.
        if (pack.size() != sizeof(zel::TPackbinRecord) * regionCount)
            tessel::ThrowError("%s.packbin has %zu bytes", packageName.c_str(), pack.size());
        std::vector<zel::TPackbinRecord> records(regionCount);
        std::memcpy(records.data(), pack.data(), pack.size());
        // Decoded textures are kept by texture index, so each is loaded once here and reused by
        // the menu and scene stills.
        std::map<int, tessel::d3d::TImageRoundedToPow2> textures;

        // At most 22 columns; cells are 96 pixels when there are more than 40 regions, else 200,
        // with a 14-pixel label strip. For 50 regions: 22 columns, 3 rows, a 2112 by 330 sheet.
        const int columns = std::min(22, regionCount), cell = regionCount > 40 ? 96 : 200, label = 14;
        const int rows = (regionCount + columns - 1) / columns;
        TCanvas sheet(columns * cell, rows * (cell + label));
        cairo_t* cr = sheet.Cr();
        SetColour(cr, Rgb(0x202028));
        cairo_paint(cr);
        for (int i = 0; i < regionCount; ++i) {
            const zel::TPackbinRecord& r = records[i];
            // Checked before indexing mTextures, so a bad record throws instead of reading past
            // the list.
            if (r.mTextureIndex >= info.mTextures.size())
                tessel::ThrowError("region %d names texture %u of %zu", i, r.mTextureIndex,
                                   info.mTextures.size());
            auto it = textures.find(static_cast<int>(r.mTextureIndex));
            if (it == textures.end()) {
                const std::string path = TextureFilePath(info.mTextures[r.mTextureIndex]);
                const std::vector<uint8_t> bytes = ReadFile(game + "/textures/" + path);
                tessel::d3d::TImageRoundedToPow2 image;
                tessel::d3d::image::LoadByPath(path.c_str(), bytes.data(), bytes.size(), image);
                it = textures.emplace(static_cast<int>(r.mTextureIndex), std::move(image)).first;
            }
            const TPicture picture = Cut(it->second, r);
            const double x = (i % columns) * cell, y = (i / columns) * (cell + label);
            // Checks behind, so transparency shows.
            for (int k = 0; k < 16; ++k) {
                // A 4 by 4 checkerboard inset 2 pixels; adding k / 4 shifts the pattern by one
                // square on each row.
                SetColour(cr, ((k + k / 4) % 2) ? Rgb(0x3a3a46) : Rgb(0x2c2c36));
                cairo_rectangle(cr, x + 2 + (k % 4) * (cell - 4) / 4.0, y + 2 + (k / 4) * (cell - 4) / 4.0,
                                (cell - 4) / 4.0, (cell - 4) / 4.0);
                cairo_fill(cr);
            }
            // Only ever scales down, leaving 3 pixels each side, e.g. a 400 by 100 region in a 200
            // cell gets min(194/400, 194/100) = 0.485.
            const double scale =
                std::min(1.0, std::min((cell - 6.0) / picture.mWidth, (cell - 6.0) / picture.mHeight));
            sheet.Paint(picture, x + (cell - picture.mWidth * scale) / 2,
                        y + (cell - picture.mHeight * scale) / 2, scale);
            // Index and size in pixels, with the baseline 11 pixels below the cell.
            DrawText(cr, fonts::kDejaVuSansCondensed, 11, tessel::Format("%d  %dx%d", i, r.mWidth, r.mHeight),
                     x + 3, y + cell + 11, Rgb(0xd8d8e0));
        }
        const TPicture out = sheet.Picture();
        WriteIfChanged(argv[2], EncodeTexture(".png", out));
        // The stills use the global region numbering, so they are only drawn for the Global
        // package.
        if (!menuPath.empty() && packageName == "Global") {
            // textures.at relies on the sheet loop above having loaded every texture a Global
            // region names.
            auto region = [&](int i) {
                return Cut(textures.at(static_cast<int>(records[i].mTextureIndex)), records[i]);
            };
            TCanvas menu(1024, 768);
            // Painted back to front: sky, clouds, moon glow, mist, silhouette, backdrop, lights,
            // then fog on top.
            menu.Paint(region(global::kMenuSky), 0, 0);
            menu.Paint(region(global::kMenuClouds), -300, 0, 2.0);
            menu.Paint(region(global::kMenuClouds), 1748, 0, 2.0);
            menu.Paint(region(global::kMenuMoonGlow), 481, -10, 1.0, 0.3);
            menu.Paint(region(global::kMenuMistFrame0 + 3), 250, -115, 3.0, 0.8);
            menu.Paint(region(global::kMenuMistFrame0 + 9), 318, -43, 2.4, 0.8);
            menu.Paint(region(global::kMenuMistFrame0 + 17), 350, 2, 2.0, 0.8);
            menu.Paint(region(global::kSilhouette1), 200, 70);
            menu.Paint(region(global::kMenuBackdropUpper), 0, 0);
            menu.Paint(region(global::kMenuBackdropLower), 0, 308);
            const double flicker[4][2] = {{372, 174}, {456, 202}, {286, 402}, {417, 369}};
            for (int k = 0; k < 4; ++k)
                menu.Paint(region(global::kMenuFlickerLight0 + k), flicker[k][0], flicker[k][1]);
            const double group[6][2] = {{244, 290}, {477, 308}, {691, 348},
                                        {721, 453}, {529, 510}, {557, 430}};
            for (int k = 0; k < 4; ++k)
                menu.Paint(region(global::kMenuGroupLight0 + k), group[k][0], group[k][1]);
            const TPicture fog1 = region(global::kMenuFogLower), fog2 = region(global::kMenuFogUpper);
            // Each fog layer is drawn twice, 1024 pixels apart.
            for (int k = 0; k < 2; ++k) {
                menu.Paint(fog1, -200 + k * 1024, 516, 2.0);
                menu.Paint(fog2, -400 + k * 1024, 596, 2.0);
            }
            // The menu frame and its buttons.
            const TPicture back = region(global::kDialogFrameBackground);
            {
                TCanvas stretched(270, 400);
                stretched.Paint(back, 0, 0, 270.0 / 64, 1.0);
                TPicture s = stretched.Picture();
                TCanvas tall(270, 400);
                // Paint keeps the context's existing transform, so this vertical scale of 400/64
                // applies on top of the first pass's horizontal 270/64 stretch.
                cairo_scale(tall.Cr(), 1.0, 400.0 / 64);
                tall.Paint(s, 0, 0);
                menu.Paint(tall.Picture(), 650, 220);
            }
            const TPicture edge = region(global::kDialogFrameEdge),
                           corner = region(global::kDialogFrameCorner);
            // 27 edge pieces at 10-pixel steps span x 650 to 910, along the top at y 206 and the
            // bottom at y 620.
            for (int k = 0; k < 27; ++k) {
                menu.Paint(edge, 650 + k * 10, 220 - 14);
                menu.Paint(edge, 650 + k * 10, 620);
            }
            // Corners go down after the edges so they cover the ends of both runs.
            menu.Paint(corner, 636, 206);
            menu.Paint(corner, 920, 206);
            menu.Paint(corner, 636, 620);
            menu.Paint(corner, 920, 620);
            const TPicture candra = region(global::kFontPageCandraMainMenu);
            const TPicture glow = region(global::kButtonGlow);
            menu.Paint(glow, 650, 268);
            const char* captions[] = {"Play", "Options", "Credits", "Quit"};
            // Each caption is centred at x 777, rows 80 pixels apart from y 270.
            for (int k = 0; k < 4; ++k)
                DrawFontText(menu, game, candra, "candra_main_menu", captions[k], 675 + 102, 270 + 80 * k,
                             true);
            const TPicture t2 = region(global::kFontPageTitleB2), t1 = region(global::kFontPageTitleB1),
                           t0 = region(global::kFontPageTitle);
            // The same line in three font pages at one point, b2, then b1, then the plain face on
            // top, so the layers build up in that order.
            DrawFontText(menu, game, t2, "title_b2", "Veltrane Chronicle", 780, 150, true);
            DrawFontText(menu, game, t1, "title_b1", "Veltrane Chronicle", 780, 150, true);
            DrawFontText(menu, game, t0, "title", "Veltrane Chronicle", 780, 150, true);
            // The button picture is scaled uniformly so its width becomes 385 pixels.
            menu.Paint(region(global::kWideButton0 + 2), 60, 680,
                       385.0 / region(global::kWideButton0 + 2).mWidth);
            const TPicture ingame = region(global::kFontPageIngameButton);
            DrawFontText(menu, game, ingame, "ingame_button", "Not you? Choose a player", 252, 696, true);
            menu.Paint(region(global::kFadeButton0), 40, 40);
            // The same three-layer order as the title, for the button caption.
            DrawFontText(menu, game, region(global::kFontPageArialButtonB2), "arial_button_b2", "OK", 130, 52,
                         true);
            DrawFontText(menu, game, region(global::kFontPageArialButtonB1), "arial_button_b1", "OK", 130, 52,
                         true);
            DrawFontText(menu, game, region(global::kFontPageArialButton), "arial_button", "OK", 130, 52,
                         true);
            DrawFontText(menu, game, region(global::kFontPageClockDigits), "clock_digits", "12:34", 300, 52,
                         false);
            menu.Paint(region(global::kCursor), 500, 500);
            WriteIfChanged(menuPath, EncodeTexture(".png", menu.Picture()));

            // A still of a scene with a speech bubble and a narration box over the city map.
            TCanvas scene(1024, 768);
            scene.Paint(region(global::kMapBackground), 0, 0);
            // Fills the inside inset 12 pixels, tiles the edges between the corners, then paints
            // the corners last so they cover where edge tiles meet them. Regions from 'first' run
            // top-left, bottom-left, top-right, bottom-right, top, bottom, left, right.
            auto box = [&](int first, double x, double y, double w, double h, uint32_t fill) {
                cairo_t* c = scene.Cr();
                SetColour(c, Rgb(fill));
                cairo_rectangle(c, x + 12, y + 12, w - 24, h - 24);
                cairo_fill(c);
                const TPicture tl = region(first), bl = region(first + 1), tr = region(first + 2),
                               br = region(first + 3), top = region(first + 4), bottom = region(first + 5),
                               left = region(first + 6), right = region(first + 7);
                for (double ex = x + tl.mWidth; ex < x + w - tr.mWidth; ex += top.mWidth) {
                    scene.Paint(top, ex, y);
                    scene.Paint(bottom, ex, y + h - bottom.mHeight);
                }
                for (double ey = y + tl.mHeight; ey < y + h - bl.mHeight; ey += left.mHeight) {
                    scene.Paint(left, x, ey);
                    scene.Paint(right, x + w - right.mWidth, ey);
                }
                scene.Paint(tl, x, y);
                scene.Paint(tr, x + w - tr.mWidth, y);
                scene.Paint(bl, x, y + h - bl.mHeight);
                scene.Paint(br, x + w - br.mWidth, y + h - br.mHeight);
            };
            // The speech bubble frame with its lilac fill behind the two dialogue lines.
            box(global::kSpeechFrame0, 330, 300, 642, 234, 0xbca0cb);
            const TPicture book = region(global::kFontPageBookmanDialog);
            DrawFontText(scene, game, book, "bookman_dialog",
                         "The lighthouse keeper saw a lantern on the old", 355, 325, false);
            DrawFontText(scene, game, book, "bookman_dialog",
                         "quay at midnight, where nobody walks any more.", 355, 355, false);
            // The narration frame sits below the speech bubble and uses the same dialogue font.
            box(global::kNarrationFrame0, 230, 560, 642, 181, 0xcdbc9d);
            DrawFontText(scene, game, book, "bookman_dialog",
                         "Fog rolls in from the harbour. Somewhere a bell rings.", 305, 585, false);
            scene.Paint(region(global::kHudListPanel), 868, 106);
            scene.Paint(region(global::kHudTopPanel), 855, 0);
            scene.Paint(region(global::kHudCornerPanel), 853, 598);
            scene.Paint(region(global::kHudHintButton), 867, 416);
            DrawFontText(scene, game, region(global::kFontPageClockDigits), "clock_digits", "04:59", 900, 14,
                         false);
            const TPicture names = region(global::kFontPageObjectName);
            const char* items[] = {"Anchor", "Lantern", "Old key", "Compass", "Bottle"};
            // Object names centred in the list panel, 36 pixels apart.
            for (int k = 0; k < 5; ++k)
                DrawFontText(scene, game, names, "object_name", items[k], 946, 160 + 36 * k, true);
            DrawFontText(scene, game, region(global::kFontPageObjectCountNum), "object_count_num", "12", 934,
                         650, true);
            // Derived from the menu path, e.g. "out/menu.png" gives "out/menu_scene.png"; a path
            // with no dot is kept whole before the suffix.
            const std::string scenePath = menuPath.substr(0, menuPath.rfind('.')) + "_scene.png";
            WriteIfChanged(scenePath, EncodeTexture(".png", scene.Picture()));
        }
    } catch (const std::exception& e) {
        // Any failure is reported with the tool's name and exit code 1; bad arguments exit with 2
        // instead.
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
