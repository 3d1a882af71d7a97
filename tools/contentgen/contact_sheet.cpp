// Renders every region of the "Global" package of a game folder into one PNG, each in a numbered
// cell, to look the interface pictures over at a glance:
//   contact_sheet <game folder> <out.png>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/packages/packbin_layout.h"
#include "game/packages/regions/global.h"
#include "tessel/common/error.h"
#include "tessel/image/image.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/textures.h"

namespace {

namespace g = zel::regions::global;
using namespace contentgen;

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
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            o[3] = p[3];
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <out.png>\n", argv[0]);
        return 2;
    }
    tessel::TExpectedErrorsScope quiet;
    try {
        const std::string game = argv[1];
        const std::vector<uint8_t> pack = ReadFile(game + "/package_info/Global.packbin");
        if (pack.size() != sizeof(zel::TPackbinRecord) * g::kRegionCount)
            tessel::ThrowError("Global.packbin has %zu bytes", pack.size());
        std::vector<zel::TPackbinRecord> records(g::kRegionCount);
        std::memcpy(records.data(), pack.data(), pack.size());
        std::map<int, tessel::d3d::TImageRoundedToPow2> textures;

        const int columns = 22, cell = 96, label = 14;
        const int rows = (g::kRegionCount + columns - 1) / columns;
        TCanvas sheet(columns * cell, rows * (cell + label));
        cairo_t* cr = sheet.Cr();
        SetColour(cr, Rgb(0x202028));
        cairo_paint(cr);
        for (int i = 0; i < g::kRegionCount; ++i) {
            const zel::TPackbinRecord& r = records[i];
            auto it = textures.find(static_cast<int>(r.mTextureIndex));
            if (it == textures.end()) {
                const std::string path = TextureFilePath(g::kTextures[r.mTextureIndex]);
                const std::vector<uint8_t> bytes = ReadFile(game + "/textures/" + path);
                tessel::d3d::TImageRoundedToPow2 image;
                tessel::d3d::image::LoadByPath(path.c_str(), bytes.data(), bytes.size(), image);
                it = textures.emplace(static_cast<int>(r.mTextureIndex), std::move(image)).first;
            }
            const TPicture picture = Cut(it->second, r);
            const double x = (i % columns) * cell, y = (i / columns) * (cell + label);
            // Checks behind, so transparency shows.
            for (int k = 0; k < 16; ++k) {
                SetColour(cr, ((k + k / 4) % 2) ? Rgb(0x3a3a46) : Rgb(0x2c2c36));
                cairo_rectangle(cr, x + 2 + (k % 4) * (cell - 4) / 4.0, y + 2 + (k / 4) * (cell - 4) / 4.0,
                                (cell - 4) / 4.0, (cell - 4) / 4.0);
                cairo_fill(cr);
            }
            const double scale =
                std::min(1.0, std::min((cell - 6.0) / picture.mWidth, (cell - 6.0) / picture.mHeight));
            sheet.Paint(picture, x + (cell - picture.mWidth * scale) / 2, y + (cell - picture.mHeight * scale) / 2,
                        scale);
            DrawText(cr, fonts::kDejaVuSansCondensed, 11,
                     tessel::Format("%d  %dx%d", i, r.mWidth, r.mHeight), x + 3, y + cell + 11, Rgb(0xd8d8e0));
        }
        const TPicture out = sheet.Picture();
        WriteIfChanged(argv[2], EncodeTexture(".png", out));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
