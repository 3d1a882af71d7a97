// The contact sheet's scenes mode: every hidden-object scene of a game folder put together from its
// items data and the level texture pack, its searchable items outlined in red and the pieces that
// swallow clicks in blue, on one sheet (and each scene at full size into a folder).
#include "tools/contentgen/contact_sheet_scenes.h"

#include <tinyxml.h>

#include <algorithm>
#include <dirent.h>
#include <set>

#include "game/resources/level_texture_source.h"
#include "game/scene/items_data.h"
#include "tessel/common/error.h"
#include "tessel/common/os_fs.h"
#include "tessel/image/image.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/textures.h"

namespace contentgen {

namespace {

// One level that passed ReadLevel's filter: mName is the file name without its ".rata2lev" suffix,
// mType is the root's game_type, mFile is the options' file attribute that names the items data,
// and mKeys holds the object names with their last extension cut off.
struct TLevelInfo {
    std::string mName;
    std::string mType;
    std::string mFile;
    std::set<std::string> mKeys; // object keys of the objects list
};

// Throws if the file can't be loaded. Returns false, leaving info untouched, when there is no root
// or game_type doesn't start with "by_", so only those levels reach the sheet. The name must end
// in the nine-character ".rata2lev", which DrawSceneSheet's filter guarantees.
bool ReadLevel(const std::string& game, const std::string& name, TLevelInfo& info) {
    TiXmlDocument doc;
    if (!doc.LoadFile((game + "/levels/stages/" + name).c_str()))
        tessel::ThrowError("can't read level '%s'", name.c_str());
    const TiXmlElement* root = doc.RootElement();
    const char* type = root ? root->Attribute("game_type") : nullptr;
    if (!type || std::string(type).rfind("by_", 0) != 0)
        return false;
    // Cuts the nine characters of ".rata2lev", so "park.rata2lev" becomes "park".
    info.mName = name.substr(0, name.size() - 9);
    info.mType = type;
    const TiXmlElement* options = root->FirstChildElement("options");
    info.mFile = options && options->Attribute("file") ? options->Attribute("file") : "";
    if (const TiXmlElement* objects = root->FirstChildElement("objects"))
        for (const TiXmlElement* o = objects->FirstChildElement("obj"); o; o = o->NextSiblingElement("obj")) {
            std::string key = o->Attribute("name") ? o->Attribute("name") : "";
            // Only the last dot is cut: "vase.red.png" becomes "vase.red", and a name with no dot
            // is kept whole.
            const size_t dot = key.rfind('.');
            if (dot != std::string::npos)
                key.resize(dot);
            info.mKeys.insert(key);
        }
    return true;
}

// Drops the folder part (either slash) and the last extension, so "gfx/items/vase.png" becomes
// "vase". With no slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
// path.
std::string BaseName(const std::string& path) {
    std::string s = path.substr(path.find_last_of("/\\") + 1);
    const size_t dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

// A layer-1 picture of the pack, cut to the record's size, as a straight-alpha picture.
TPicture ItemPicture(const zel::TLevelTexturePack& pack, const zel::TItemRecord& item) {
    // The bytes are looked up in the pack by the record's name, then decoded into an image whose
    // size can differ from the record's.
    const std::string& name = item.Name();
    const zel::TByteRange bytes = pack.FindImage(name.c_str());
    tessel::d3d::TImageRoundedToPow2 image;
    tessel::d3d::image::LoadByPath(name.c_str(), bytes.mData, bytes.mSize, image);
    // The output takes the first layer's size, and the loops stop at the smaller of it and the
    // decoded image. A 100 x 60 item in a 128 x 64 image copies 100 x 60; pixels beyond the image
    // are left as TPicture's constructor made them.
    const int w = item.mLayers[0].mPicture.mWidth, h = item.mLayers[0].mPicture.mHeight;
    TPicture out(w, h);
    for (int y = 0; y < h && y < image.mHeight; ++y)
        for (int x = 0; x < w && x < image.mWidth; ++x) {
            const uint8_t* p = image.Pixel(x, y); // blue, green, red, alpha
            uint8_t* o = out.At(x, y);
            // Swaps the first and third bytes to turn blue-green-red-alpha into
            // red-green-blue-alpha.
            o[0] = p[2], o[1] = p[1], o[2] = p[0], o[3] = p[3];
        }
    return out;
}

// Gives a copy in one colour with alpha forced to all or nothing: 0xff2020 gives 255, 32, 32, and
// alpha above 64 becomes 255, else 0.
TPicture Solid(const TPicture& p, uint32_t rgb) {
    TPicture s = p;
    for (size_t i = 0; i < s.mRgba.size(); i += 4) {
        s.mRgba[i] = (rgb >> 16) & 255, s.mRgba[i + 1] = (rgb >> 8) & 255, s.mRgba[i + 2] = rgb & 255;
        s.mRgba[i + 3] = s.mRgba[i + 3] > 64 ? 255 : 0;
    }
    return s;
}

// The scene as the game shows it in a single view, outlines added.
TPicture Compose(const std::string& game, const zel::TLevelTexturePack& pack, const TLevelInfo& level,
                 int& listed) {
    // Reads the whole file game/levels/data/<mFile><ext> in 64 KiB chunks, and throws if it can't
    // be opened.
    auto file = [&](const std::string& ext) {
        std::FILE* f = std::fopen((game + "/levels/data/" + level.mFile + ext).c_str(), "rb");
        if (!f)
            tessel::ThrowError("can't open the items data of '%s'", level.mName.c_str());
        zel::TByteVector bytes;
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
        return bytes;
    };
    const zel::TItemsData data =
        zel::ParseItemsData(file(".dat_rata"), file(".fix_rata"), level.mFile.c_str());
    // The background record's translation (transform entries 12 and 13) is the origin for every
    // other item's position.
    const zel::TItemRecord& back = data.mItems[static_cast<size_t>(data.mBackItem)];
    TCanvas canvas(1024, 768);
    listed = 0;
    // Items are painted from the last record to the first, so earlier records land on top. Each
    // outline is painted before its item, so the item covers the inside and only a rim shows.
    for (size_t k = data.mItems.size(); k-- > 0;) {
        const zel::TItemRecord& item = data.mItems[k];
        const TPicture picture = ItemPicture(pack, item);
        const double x = item.mTransform[12] - back.mTransform[12];
        // Transform y grows upward from the back item and canvas y grows downward. Subtracting the
        // height gives the top edge: an offset of 100 and a height of 50 give 768 - 100 - 50 =
        // 618.
        const double y = 768.0 - (item.mTransform[13] - back.mTransform[13]) - picture.mHeight;
        // Items in a group (size > 1) match the level's keys by group name; others match by their
        // picture's base name.
        const std::string key = item.mGroupSize > 1 ? item.mGroupName : BaseName(item.Name());
        // Background items never count as searchable, even when their key is listed.
        const bool isListed = !item.mBackground && level.mKeys.count(key) > 0;
        const bool marked = isListed || item.mClickAbsorbing;
        if (marked) {
            const TPicture outline = Solid(picture, isListed ? 0xff2020 : 0x30a0ff);
            // Eight copies shifted by 2 pixels (dx and dy in -2, 0, 2, but not both 0) make a rim
            // 2 pixels wide: red and opaque for searchable items, blue at 0.6 for click-absorbing
            // ones.
            for (int dx = -2; dx <= 2; dx += 2)
                for (int dy = -2; dy <= 2; dy += 2)
                    if (dx || dy)
                        canvas.Paint(outline, x + dx, y + dy, 1.0, isListed ? 1.0 : 0.6);
        }
        // Counts records, so a key matched by several items adds one for each.
        listed += isListed ? 1 : 0;
        canvas.Paint(picture, x, y);
    }
    return canvas.Picture();
}

} // namespace

void DrawSceneSheet(const std::string& game, const std::string& out, const std::string& fullDir) {
    // Both path roots are set to the game folder before the pack on the next line is built.
    tessel::fs::SetPathsForTesting((game + "/").c_str(), (game + "/").c_str());
    const zel::TLevelTexturePack pack("");
    std::vector<std::string> names;
    // If the stages folder can't be opened, there are no names and the sheet is a single empty
    // row.
    if (DIR* d = opendir((game + "/levels/stages").c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            // The suffix test needs more than nine characters, so a bare ".rata2lev" is skipped.
            if (n.size() > 9 && n.compare(n.size() - 9, 9, ".rata2lev") == 0)
                names.push_back(n);
        }
        closedir(d);
    }
    // Sorting makes the sheet's order alphabetical, whatever order readdir returns.
    std::sort(names.begin(), names.end());
    std::vector<TLevelInfo> levels;
    for (const std::string& n : names) {
        TLevelInfo info;
        if (ReadLevel(game, n, info))
            levels.push_back(info);
    }
    // A cell holds a half-size 1024 x 768 scene under a caption band 22 pixels high.
    const int columns = 3, cellW = 512, cellH = 384 + 22;
    // Rounds up: 7 levels give 3 rows. The max below still gives one row when no level qualifies.
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    TCanvas sheet(columns * cellW, std::max(1, rows) * cellH);
    SetColour(sheet.Cr(), Rgb(0x202028));
    cairo_paint(sheet.Cr());
    for (size_t i = 0; i < levels.size(); ++i) {
        int listed = 0;
        const TPicture scene = Compose(game, pack, levels[i], listed);
        // Full-size scenes are written only when a folder is given.
        if (!fullDir.empty())
            WriteIfChanged(fullDir + "/" + levels[i].mName + ".png", EncodeTexture(".png", scene));
        // Cell i is at column i % 3 and row i / 3, so i = 4 lands at (512, 406).
        const double x = static_cast<double>(i % columns) * cellW,
                     y = static_cast<double>(i / columns) * cellH;
        sheet.Paint(scene, x, y + 22, 0.5);
        DrawText(
            sheet.Cr(), fonts::kDejaVuSansCondensed, 14,
            tessel::Format("%s  %s  %d searchable", levels[i].mName.c_str(), levels[i].mType.c_str(), listed),
            x + 6, y + 16, Rgb(0xe8e8f0));
    }
    WriteIfChanged(out, EncodeTexture(".png", sheet.Picture()));
}

} // namespace contentgen
