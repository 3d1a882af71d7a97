#include "tools/contentgen/levels.h"

#include <cmath>
#include <set>

#include "tessel/common/error.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/scenery.h"
#include "tools/contentgen/textures.h"
#include "tools/writers/items_data_writer.h"

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979;

struct TEmoji {
    const char* mKey;  // the object key (file name of the picture)
    const char* mName; // the displayed name
    uint32_t mCode;
};

// Recognisable objects whose centres are solid (no holes), so a click on the middle finds them.
const TEmoji kObjects[] = {
    {"key", "Key", 0x1F511},
    {"anchor", "Anchor", 0x2693},
    {"lantern", "Paper lantern", 0x1F3EE},
    {"compass", "Compass", 0x1F9ED},
    {"bottle", "Bottle", 0x1F37E},
    {"top_hat", "Top hat", 0x1F3A9},
    {"scroll", "Old scroll", 0x1F4DC},
    {"candle", "Candle", 0x1F56F},
    {"violin", "Violin", 0x1F3BB},
    {"camera", "Camera", 0x1F4F7},
    {"teddy", "Teddy bear", 0x1F9F8},
    {"coffee", "Cup of coffee", 0x2615},
    {"apple", "Apple", 0x1F34E},
    {"die", "Game die", 0x1F3B2},
    {"books", "Books", 0x1F4DA},
    {"envelope", "Letter", 0x2709},
    {"bell", "Bell", 0x1F514},
    {"masks", "Theatre masks", 0x1F3AD},
    {"old_key", "Old key", 0x1F5DD},
    {"owl", "Owl", 0x1F989},
    {"cat", "Cat", 0x1F408},
    {"rose", "Rose", 0x1F339},
    {"wine", "Glass of wine", 0x1F377},
    {"amphora", "Amphora", 0x1F3FA},
    {"hourglass", "Hourglass", 0x23F3},
    {"trumpet", "Trumpet", 0x1F3BA},
    {"telescope", "Telescope", 0x1F52D},
    {"balloon", "Balloon", 0x1F388},
    {"ribbon", "Ribbon", 0x1F380},
    {"cookie", "Cookie", 0x1F36A},
    {"pear", "Pear", 0x1F350},
    {"lemon", "Lemon", 0x1F34B},
    {"fish", "Fish", 0x1F41F},
    {"crab", "Crab", 0x1F980},
    {"shell", "Sea shell", 0x1F41A},
    {"umbrella", "Umbrella", 0x1F302},
    {"clock", "Mantel clock", 0x1F570},
    {"gloves", "Gloves", 0x1F9E4},
    {"scarf", "Scarf", 0x1F9E3},
    {"cupcake", "Cupcake", 0x1F9C1},
    {"moon", "Moon", 0x1F319},
    {"star", "Star", 0x2B50},
    {"guitar", "Guitar", 0x1F3B8},
    {"pumpkin", "Pumpkin", 0x1F383},
    {"crown", "Crown", 0x1F451},
    {"gem", "Gem", 0x1F48E},
    {"feather_hat", "Lady's hat", 0x1F452},
    {"boot", "Boot", 0x1F462},
};

const TEmoji& Object(const char* key) {
    for (const TEmoji& e : kObjects)
        if (std::string(e.mKey) == key)
            return e;
    tessel::ThrowError("demo levels: no object '%s'", key);
}

float Pow2(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return static_cast<float>(p);
}

std::string XmlEscape(const std::string& s) {
    std::string r;
    for (char c : s)
        r += c == '\'' ? std::string("&apos;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return r;
}

// One scene: the background item, then the items in front-to-back order.
class TSceneBuilder {
public:
    TSceneBuilder(TGenerator& gen, tools::TLevelPackWriter& pack, std::set<std::string>& added,
                  std::string folder)
        : mGen(gen), mPack(pack), mAdded(added), mFolder(std::move(folder)) {}

    void Background(const TPicture& picture) {
        tools::TItemsDataItem back = Record(mFolder + "/back.mjp", picture);
        back.mBackground = true;
        back.PlaceAt(0.0f, 0.0f);
        mBack = back;
    }

    // An item picture of 'size' pixels with its top-left corner at (x, y); returns its record.
    tools::TItemsDataItem& Add(const std::string& key, uint32_t emoji, int size, double x, double y,
                               double angle = 0.0, bool listed = true) {
        TPicture picture = EmojiPicture(emoji, size);
        if (angle != 0.0)
            picture = Rotated(picture, angle);
        const uint8_t* centre = picture.At(picture.mWidth / 2, picture.mHeight / 2);
        if (listed && centre[3] <= 128)
            tessel::ThrowError("demo levels: the picture of '%s' is not solid in its middle", key.c_str());
        mItems.push_back(Record(mFolder + "/" + key + ".mjp", picture));
        mItems.back().PlaceAt(static_cast<float>(x), static_cast<float>(y));
        return mItems.back();
    }

    void Write(const std::string& file) {
        // The first item is drawn in front: the background comes last.
        std::vector<tools::TItemsDataItem> all = mItems;
        all.push_back(mBack);
        tools::WriteItemsData(mGen.mGameDir + "/levels/data/" + file, all, static_cast<int>(all.size()) - 1);
    }

private:
    tools::TItemsDataItem Record(const std::string& name, const TPicture& picture) {
        if (mAdded.insert(name).second)
            mPack.Add(name, EncodeTexture(name, picture));
        tools::TItemsDataItem r;
        r.mLayers[0].mImageName = name;
        r.mLayers[0].mWidth = picture.mWidth;
        r.mLayers[0].mHeight = picture.mHeight;
        // The picture fills the top-left part of its power-of-two texture.
        r.mLayers[0].mTexTransform[0] = static_cast<float>(picture.mWidth) / Pow2(picture.mWidth);
        r.mLayers[0].mTexTransform[5] = static_cast<float>(picture.mHeight) / Pow2(picture.mHeight);
        return r;
    }

    static TPicture Rotated(const TPicture& p, double angle) {
        TCanvas c(p.mWidth, p.mHeight);
        cairo_translate(c.Cr(), p.mWidth / 2.0, p.mHeight / 2.0);
        cairo_rotate(c.Cr(), angle);
        cairo_translate(c.Cr(), -p.mWidth / 2.0, -p.mHeight / 2.0);
        c.Paint(p, 0, 0);
        return c.Picture();
    }

    TGenerator& mGen;
    tools::TLevelPackWriter& mPack;
    std::set<std::string>& mAdded;
    std::string mFolder;
    tools::TItemsDataItem mBack;
    std::vector<tools::TItemsDataItem> mItems;
};

// A room: panelled wall, a window onto the night city, shelves, a wooden floor and a rug.
TPicture Room(uint32_t seed, uint32_t wall, uint32_t floor, double windowX) {
    TCanvas canvas(1024, 768);
    cairo_t* cr = canvas.Cr();
    VerticalGradient(cr, 0, 0, 1024, 540, Rgb(wall), Rgb(wall, 1.0));
    SetColour(cr, Rgb(0x000000, 0.25));
    for (int x = 0; x < 1024; x += 128) {
        cairo_rectangle(cr, x + 10, 60, 108, 400);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, windowX, 80, 220, 260);
    cairo_clip(cr);
    DrawNightSky(cr, 1024, 768, 0, seed);
    TRandom rnd(seed);
    DrawRooftops(cr, rnd, windowX - 20, windowX + 240, 340, 40, 120, Rgb(0x141b33), Rgb(palette::kLamp, 0.8),
                 0.2);
    cairo_restore(cr);
    SetColour(cr, Rgb(palette::kBrassDark));
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, windowX, 80, 220, 260);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, windowX + 110, 80);
    cairo_line_to(cr, windowX + 110, 340);
    cairo_move_to(cr, windowX, 210);
    cairo_line_to(cr, windowX + 220, 210);
    cairo_stroke(cr);
    for (double y : {250.0, 400.0}) {
        SetColour(cr, Rgb(0x5a3a1e));
        cairo_rectangle(cr, 560, y, 280, 14);
        cairo_fill(cr);
        SetColour(cr, Rgb(0x000000, 0.3));
        cairo_rectangle(cr, 560, y + 14, 280, 8);
        cairo_fill(cr);
    }
    VerticalGradient(cr, 0, 540, 1024, 228, Rgb(floor), Rgb(floor, 1.0));
    SetColour(cr, Rgb(0x000000, 0.18));
    for (int x = -200; x < 1200; x += 70) {
        cairo_move_to(cr, 512 + (x - 512) * 0.4, 540);
        cairo_line_to(cr, x, 768);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    SetColour(cr, Rgb(palette::kWine, 0.85));
    cairo_save(cr);
    cairo_translate(cr, 420, 660);
    cairo_scale(cr, 2.6, 0.7);
    cairo_arc(cr, 0, 0, 120, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    Glow(cr, windowX + 110, 210, 300, Rgb(palette::kLamp, 0.12));
    Grain(canvas, seed, 0.04);
    return canvas.Picture();
}

TPicture Harbour(uint32_t seed) {
    TCanvas canvas(1024, 768);
    cairo_t* cr = canvas.Cr();
    DrawNightSky(cr, 1024, 768, 0, seed);
    DrawMoon(cr, 760, 110, 46);
    TRandom rnd(seed);
    DrawRooftops(cr, rnd, 0, 1024, 470, 90, 240, Rgb(0x141b33), Rgb(palette::kLamp, 0.8), 0.15);
    DrawWater(cr, rnd, 470, 1024, 298, {180, 520, 860});
    SetColour(cr, Rgb(0x4a3220));
    cairo_rectangle(cr, 0, 600, 1024, 40);
    cairo_fill(cr);
    for (int x = 20; x < 1024; x += 90) {
        cairo_rectangle(cr, x, 640, 18, 128);
        cairo_fill(cr);
    }
    Grain(canvas, seed, 0.03);
    return canvas.Picture();
}

// Top-left corners spread over a rectangle: a jittered grid, deterministic.
std::vector<std::pair<double, double>> Spots(uint32_t seed, int count, double x0, double y0, double x1,
                                             double y1, int size) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * (x1 - x0) / (y1 - y0))));
    const int rows = (count + columns - 1) / columns;
    const double cw = (x1 - x0) / columns, ch = (y1 - y0) / rows;
    TRandom rnd(seed);
    std::vector<std::pair<double, double>> r;
    for (int i = 0; i < count; ++i) {
        const int c = i % columns, row = i / columns;
        const double jx = std::max(0.0, cw - size), jy = std::max(0.0, ch - size);
        r.emplace_back(x0 + c * cw + rnd.Uniform(0, jx), y0 + row * ch + rnd.Uniform(0, jy));
    }
    return r;
}

// Seconds on the clock of each scene in the timed game (the relaxed game has no clock).
int LevelTimeout(const std::string& name) {
    if (name == "stage01_harbour")
        return 180;
    if (name == "stage02_study" || name == "stage03_gallery")
        return 240;
    return 300;
}

void WriteLevel(TGenerator& gen, const std::string& name, const std::string& type, const std::string& options,
                const std::string& objects) {
    const std::string timed = options + " level_timeout=\"" + std::to_string(LevelTimeout(name)) + "\"";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level game_type=\"" + type +
                            "\">\n  <options " + timed + "/>\n  <objects>\n" + objects +
                            "  </objects>\n</level>\n";
    gen.WriteGameFile("levels/stages/" + name + ".rata2lev", xml);
}

std::string NamedObject(const std::string& key, const std::string& name) {
    return "    <obj name='" + key + ".mjp'><en val='" + XmlEscape(name) + "'/></obj>\n";
}

// A scene of listed objects with a few decoys, a click-absorbing piece of furniture and a cheese that
// gives a hint; 'listed' objects are named in the level file.
void ListScene(TGenerator& gen, tools::TLevelPackWriter& pack, std::set<std::string>& added,
               const std::string& level, const std::string& folder, const std::string& type,
               const std::string& options, const TPicture& background, const std::vector<const char*>& listed,
               const std::vector<const char*>& decoys, uint32_t seed) {
    TSceneBuilder scene(gen, pack, added, folder);
    scene.Background(background);
    const auto spots =
        Spots(seed, static_cast<int>(listed.size() + decoys.size() + 1), 40, 130, 800, 690, 84);
    TRandom rnd(seed + 7);
    std::string objects;
    size_t spot = 0;
    for (const char* key : listed) {
        const TEmoji& e = Object(key);
        const int size = rnd.Int(60, 84);
        scene.Add(key, e.mCode, size, spots[spot].first, spots[spot].second, rnd.Uniform(-0.35, 0.35));
        ++spot;
        objects += NamedObject(key, e.mName);
    }
    for (const char* key : decoys) {
        const TEmoji& e = Object(key);
        scene.Add(key, e.mCode, rnd.Int(56, 80), spots[spot].first, spots[spot].second,
                  rnd.Uniform(-0.3, 0.3), false);
        ++spot;
    }
    scene.Add("cheese", 0x1F9C0, 48, spots[spot].first + 10, spots[spot].second + 10, 0.0, false);
    // Behind everything: a sofa that swallows clicks on it.
    scene.Add("sofa", 0x1F6CB, 200, 300, 500, 0.0, false).mClickAbsorbing = true;
    scene.Write(level);
    WriteLevel(gen, level, type, "disappear_type=\"to_basket\" file=\"" + level + "\" " + options, objects);
}

} // namespace

void WriteDemoLevels(TGenerator& gen, tools::TLevelPackWriter& pack) {
    std::set<std::string> added;

    ListScene(gen, pack, added, "stage01_harbour", "scenes/harbour", "by_name",
              "objects_show_limit=\"6\" objects_shuffle=\"\" last_is_special=\"1\"", Harbour(311),
              {"anchor", "lantern", "compass", "bottle", "fish", "crab", "shell", "umbrella", "scarf", "rose",
               "boot", "telescope", "old_key", "key"},
              {"moon", "balloon", "cat", "ribbon", "pear", "trumpet"}, 21);

    ListScene(gen, pack, added, "stage02_study", "scenes/study", "by_icon", "objects_show_limit=\"5\"",
              Room(412, 0x2e3b4e, 0x4b3424, 80),
              {"books", "candle", "hourglass", "clock", "scroll", "envelope", "coffee", "top_hat", "violin",
               "camera", "die", "owl"},
              {"rose", "wine", "cookie", "bell", "crown", "gem"}, 33);

    {
        // The attic: groups of like things are found one by one under one name.
        TSceneBuilder scene(gen, pack, added, "scenes/attic");
        scene.Background(Room(513, 0x3b2f2a, 0x3a2a1c, 700));
        TRandom rnd(51);
        const auto spots = Spots(52, 20, 40, 130, 800, 690, 80);
        std::string objects;
        size_t spot = 0;
        const struct {
            const char* mKey;
            int mCount;
        } groups[] = {{"apple", 3},   {"pumpkin", 2}, {"teddy", 1},       {"masks", 1},  {"guitar", 1},
                      {"amphora", 2}, {"lemon", 3},   {"feather_hat", 1}, {"cupcake", 2}};
        for (const auto& g : groups) {
            const TEmoji& e = Object(g.mKey);
            for (int k = 0; k < g.mCount; ++k) {
                const std::string key =
                    g.mCount > 1 ? std::string(g.mKey) + "_" + std::to_string(k + 1) : g.mKey;
                tools::TItemsDataItem& item = scene.Add(key, e.mCode, rnd.Int(56, 80), spots[spot].first,
                                                        spots[spot].second, rnd.Uniform(-0.4, 0.4));
                ++spot;
                if (g.mCount > 1) {
                    item.mGroupName = std::string(g.mKey) + "s";
                    item.mGroupSize = g.mCount;
                }
            }
            objects += "    <obj name='" + (g.mCount > 1 ? std::string(g.mKey) + "s" : std::string(g.mKey)) +
                       "'/>\n";
        }
        scene.Add("cheese", 0x1F9C0, 48, spots[spot].first, spots[spot].second, 0.0, false);
        scene.Add("sofa", 0x1F6CB, 200, 360, 520, 0.0, false).mClickAbsorbing = true;
        scene.Write("stage02_attic");
        WriteLevel(gen, "stage02_attic", "by_class",
                   "disappear_type=\"to_astral\" file=\"stage02_attic\" objects_shuffle=\"\"", objects);
    }

    {
        // The gallery: the left half of the picture shown twice; seven things differ.
        TSceneBuilder scene(gen, pack, added, "scenes/gallery");
        scene.Background(Room(614, 0x3d2f45, 0x50382a, 60));
        TRandom rnd(61);
        const char* keys[] = {"rose", "wine", "clock", "crown", "gem", "bell", "cookie"};
        const auto spots = Spots(62, 7, 30, 130, 320, 690, 64);
        std::string objects;
        for (size_t i = 0; i < 7; ++i) {
            scene.Add(keys[i], Object(keys[i]).mCode, rnd.Int(52, 64), spots[i].first, spots[i].second);
            objects += "    <obj name='" + std::string(keys[i]) + "'/>\n";
        }
        // The same in both pictures: things on the wall and the floor, behind the differences.
        const char* still[] = {"candle", "hourglass", "scroll",  "amphora",
                               "teddy",  "violin",    "top_hat", "lemon"};
        const auto others = Spots(63, 8, 30, 140, 320, 680, 60);
        for (size_t i = 0; i < 8; ++i)
            scene.Add(still[i], Object(still[i]).mCode, rnd.Int(48, 60), others[i].first, others[i].second,
                      rnd.Uniform(-0.3, 0.3), false);
        scene.Add("books", Object("books").mCode, 90, 380, 560, 0.0, false).mClickAbsorbing = true;
        scene.Write("stage03_gallery");
        WriteLevel(gen, "stage03_gallery", "by_diff",
                   "disappear_type=\"to_astral\" file=\"stage03_gallery\" diff_half=\"left\"", objects);
    }

    // Signs: small things laid out in shapes over the harbour at night, traced point by point.
    const struct {
        const char* mLevel;
        const char* mType;
    } signLevels[] = {{"stage04_signs", "by_sign_name"}, {"stage04_constellations", "by_sign_type"}};
    for (const auto& level : signLevels) {
        TSceneBuilder scene(gen, pack, added, "scenes/signs");
        scene.Background(Harbour(717));
        const struct {
            const char* mName;
            std::vector<std::pair<double, double>> mPoints;
            std::vector<const char*> mKeys;
        } signs[] = {
            {"The Lantern Triangle", {{120, 160}, {300, 420}, {60, 440}}, {"lantern", "anchor", "compass"}},
            {"The Harbour Zigzag",
             {{420, 150}, {520, 330}, {620, 150}, {720, 330}},
             {"key", "bottle", "shell", "fish"}},
            {"The Long Line", {{380, 520}, {560, 560}, {740, 600}}, {"star", "apple", "bell"}},
        };
        std::string objects;
        for (const auto& sign : signs) {
            objects += "    <obj name='-'><en val='" + XmlEscape(sign.mName) + "'/></obj>\n";
            for (size_t k = 0; k < sign.mKeys.size(); ++k) {
                const TEmoji& e = Object(sign.mKeys[k]);
                scene.Add(sign.mKeys[k], e.mCode, 64, sign.mPoints[k].first, sign.mPoints[k].second);
                objects += NamedObject(sign.mKeys[k], e.mName);
            }
        }
        scene.Add("cheese", 0x1F9C0, 48, 250, 600, 0.0, false);
        const struct {
            const char* mKey;
            double mX, mY;
        } decoys[] = {{"gloves", 620, 420}, {"umbrella", 200, 250}, {"cat", 800, 470}, {"rose", 120, 620},
                      {"ribbon", 520, 660}, {"balloon", 800, 140},  {"owl", 300, 130}};
        for (const auto& d : decoys)
            scene.Add(d.mKey, Object(d.mKey).mCode, 56, d.mX, d.mY, 0.0, false);
        scene.Write(level.mLevel);
        WriteLevel(gen, level.mLevel, level.mType,
                   "disappear_type=\"to_basket\" file=\"" + std::string(level.mLevel) +
                       "\" objects_show_limit=\"4\"",
                   objects);
    }
}

} // namespace contentgen
