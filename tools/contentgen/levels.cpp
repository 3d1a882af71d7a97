#include "tools/contentgen/levels.h"

#include <functional>
#include <set>
#include <utility>

#include "tessel/common/error.h"
#include "tools/contentgen/scene_builder.h"
#include "tools/contentgen/scene_finish.h"
#include "tools/contentgen/scene_places.h"

namespace contentgen {

namespace {

std::string XmlEscape(const std::string& s) {
    std::string r;
    for (char c : s)
        r += c == '\'' ? std::string("&apos;") : c == '&' ? std::string("&amp;") : std::string(1, c);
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

// What every scene shares: where it is written and what it is filled with.
struct TSceneSpec {
    const char* mLevel; // the level file's name (stage script and task)
    // Below "scenes/" in the level texture pack. It starts with the place whose music the scene plays:
    // the stage chooses its music by the place name in the scene's background picture's name.
    const char* mFolder;
    std::function<TPlace(uint32_t)> mPlace;
    uint32_t mSeed;
    const char* mDecoys; // kinds, comma-separated
    int mDecoyCount;
};

class TLevels {
public:
    TLevels(TGenerator& gen, tools::TLevelPackWriter& pack) : mGen(gen), mPack(pack) {}

    // Things found by their names (by_name) or their outlines (by_icon).
    void List(const TSceneSpec& s, const std::string& type, const std::string& options, const char* items) {
        Level(s, type, options, Scene(s, items));
    }

    // The pictures and items data of a scene only, for a level of the story written by hand that lists
    // some of its things; returns the level's objects.
    std::string Scene(const TSceneSpec& s, const char* items) {
        const std::vector<const TObjectKind*> kinds = ObjectKinds(items);
        TSceneBuilder scene = Builder(s, TSceneRules());
        scene.Reserve(kinds);
        scene.AddDecoys(s.mDecoyCount, s.mDecoys);
        std::string objects;
        for (const TObjectKind* k : kinds) {
            scene.AddItem(k->mKey, *k);
            objects += NamedObject(k->mKey, k->mName);
        }
        scene.AddCheese();
        scene.Write(s.mLevel);
        return objects;
    }

    // Groups of like things found one by one under one name (by_class): "apple:3,teddy,...".
    void Classes(const TSceneSpec& s, const std::string& options,
                 const std::vector<std::pair<const char*, int>>& groups) {
        TSceneBuilder scene = Builder(s, TSceneRules());
        std::vector<const TObjectKind*> kinds;
        for (const auto& g : groups)
            kinds.push_back(&ObjectKind(g.first));
        scene.Reserve(kinds);
        scene.AddDecoys(s.mDecoyCount, s.mDecoys);
        std::string objects;
        for (const auto& g : groups) {
            const TObjectKind& kind = ObjectKind(g.first);
            const std::string group = std::string(g.first) + "s";
            for (int k = 0; k < g.second; ++k) {
                if (g.second > 1)
                    scene.AddItem(std::string(g.first) + "_" + std::to_string(k + 1), kind, group, g.second);
                else
                    scene.AddItem(g.first, kind);
            }
            objects += "    <obj name='" + (g.second > 1 ? group : std::string(g.first)) + "'/>\n";
        }
        scene.AddCheese();
        scene.Write(s.mLevel);
        Level(s, "by_class", "disappear_type=\"to_astral\" file=\"" + std::string(s.mLevel) + "\" " + options,
              objects);
    }

    // Differences: the left half of the picture is shown twice; each item is drawn in one copy only. In
    // turn a thing is there in one copy only, has another colour, or misses a part.
    void Differences(const TSceneSpec& s, const char* items) {
        TSceneRules rules;
        rules.mPlayRight = 496;
        rules.mMinItemSize = 34;
        rules.mMaxItemSize = 90;
        // The HUD lies over the right picture: nothing stands where its copy of the left half is covered,
        // so there is nothing to compare under it.
        rules.mKeepOut = {{330, 0, 512, 112}, {330, 590, 512, 768}, {345, 100, 512, 280}};
        rules.mKeepOutDecoys = true;
        rules.mSceneRight = 512;
        // Half a room holds as many things as a whole one: they are smaller and closer together.
        rules.mScale = 8.5;
        rules.mMaxDecoyOverlap = 0.45;
        const std::vector<const TObjectKind*> kinds = ObjectKinds(items);
        TSceneBuilder scene = Builder(s, rules);
        scene.Reserve(kinds);
        using TChange = TSceneBuilder::TChange;
        const TChange changes[] = {TChange::kColour, TChange::kMoved, TChange::kPart, TChange::kTurned,
                                   TChange::kWhole};
        // A clock differs by a number on its face; the rest take the changes in turn.
        auto change = [&](size_t k) {
            return kinds[k]->Class() == "clock" ? TChange::kNumber : changes[k % 5];
        };
        auto moves = [&](size_t k) { return change(k) == TChange::kMoved || change(k) == TChange::kTurned; };
        // A moved or turned thing needs its two places to itself: it goes first, the clutter keeps off it.
        for (size_t k = 0; k < kinds.size(); ++k)
            if (moves(k))
                scene.AddDifference(kinds[k]->mKey, *kinds[k], change(k));
        scene.AddDecoys(s.mDecoyCount, s.mDecoys);
        std::string objects;
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (!moves(k))
                scene.AddDifference(kinds[k]->mKey, *kinds[k], change(k));
            objects += "    <obj name='" + std::string(kinds[k]->mKey) + "'/>\n";
        }
        scene.AddCheese();
        scene.Write(s.mLevel);
        Level(s, "by_diff",
              "disappear_type=\"to_astral\" file=\"" + std::string(s.mLevel) + "\" diff_half=\"left\"",
              objects);
    }

    struct TSign {
        const char* mName;
        std::vector<std::pair<double, double>> mPoints; // centres on screen
        const char* mKeys;
    };
    // Signs traced point by point; by_sign_name lists the items' names, by_sign_type the sign's.
    void Signs(const TSceneSpec& s, const std::string& type, const std::vector<TSign>& signs) {
        TSceneRules rules;
        // A sign's points are fixed: no decoy takes the place of its things.
        for (const TSign& sign : signs)
            for (const auto& [x, y] : sign.mPoints)
                rules.mClear.push_back({x - 30, y - 30, x + 30, y + 30});
        TSceneBuilder scene = Builder(s, rules);
        for (const TSign& sign : signs)
            scene.Reserve(ObjectKinds(sign.mKeys));
        scene.AddDecoys(s.mDecoyCount, s.mDecoys);
        std::string objects;
        for (const TSign& sign : signs) {
            objects += "    <obj name='-'><en val='" + XmlEscape(sign.mName) + "'/></obj>\n";
            const std::vector<const TObjectKind*> kinds = ObjectKinds(sign.mKeys);
            if (kinds.size() != sign.mPoints.size())
                tessel::ThrowError("sign '%s': %zu points, %zu things", sign.mName, sign.mPoints.size(),
                                   kinds.size());
            for (size_t k = 0; k < kinds.size(); ++k) {
                scene.AddItemAt(kinds[k]->mKey, *kinds[k], 0, sign.mPoints[k].first, sign.mPoints[k].second);
                objects += NamedObject(kinds[k]->mKey, kinds[k]->mName);
            }
        }
        scene.AddCheese();
        scene.Write(s.mLevel);
        Level(s, type,
              "disappear_type=\"to_basket\" file=\"" + std::string(s.mLevel) + "\" objects_show_limit=\"4\"",
              objects);
    }

private:
    TSceneBuilder Builder(const TSceneSpec& s, const TSceneRules& rules) {
        return TSceneBuilder(mGen, mPack, mAdded, std::string("scenes/") + s.mFolder, s.mPlace(s.mSeed),
                             s.mSeed, rules);
    }
    void Level(const TSceneSpec& s, const std::string& type, const std::string& options,
               const std::string& objects) {
        WriteLevel(mGen, s.mLevel, type, options, objects);
    }

    TGenerator& mGen;
    tools::TLevelPackWriter& mPack;
    std::set<std::string> mAdded;
};

// Decoy kinds of each place: what such a place is cluttered with (photographs; a level's listed things
// and their like are left out of its decoys).
const char* const kHarbourThings =
    "fish,trout,groper,wrasse,butterflyfish,mussel,shell,lobster,shrimp,seagull,gull,pigeon,crow,magpie,"
    "duck,dog,otter,rat,mouse,gas_bottle,dustbin,spanner,adjustable_spanner,pipe_wrench,saw,mallet,toolbox,"
    "paintbrush,clothes_peg,mug,jug,teapot,kettle,bulb,glass,apple,pear,orange,lemon,potato,onion,carrot,"
    "corn,candle,key,pliers,tape_measure,binoculars,holly,pinecone,walnut";
const char* const kStudyThings =
    "mug,glass,walnut,almond,pecan,apple,orange,lemon,pear,plaster,tape_measure,pliers,paintbrush,"
    "clothes_peg,mouse,moth,blackbird,lark,rosella,rose,iris,daffodil,holly,pinecone,trophy,teddy,"
    "wooden_doll,tennis_ball,cricket_ball,racket,cello,guitar,drum,cymbal,bassoon,kettle,pepper_mill,"
    "nutcracker,dog,thermometer,spanner,candle,key,scissors,camera,binoculars,bulb,jug,teapot";
const char* const kAtticThings =
    "cello,violin,drum,cymbal,trumpet,bassoon,racket,tennis_ball,football,rugby_ball,cricket_ball,camera,"
    "binoculars,bulb,kettle,teapot,mug,glass,toolbox,hammer,saw,spanner,clothes_peg,mouse,rat,pigeon,crow,"
    "owl,moth,pinecone,walnut,tape_measure,paintbrush,stethoscope,thermometer,key,scissors,dustbin,"
    "pear,orange,potato,onion,squirrel,holly";
const char* const kGalleryThings =
    "trophy,candle,violin,cello,guitar,trumpet,bassoon,binoculars,camera,key,jug,teapot,glass,mug,rose,"
    "iris,anemone,daffodil,owl,rosella,lorikeet,shell,mussel,pinecone,walnut,pear,apple,grapes,"
    "pomegranate,lemon,wooden_doll,teddy,thermometer,scissors,plaster,moth,holly,lavender";
const char* const kKitchenThings =
    "apple,green_apple,lemon,orange,mandarine,grapes,strawberry,raspberry,apricot,avocado,kiwi,mango,"
    "pomegranate,lime_slice,orange_slice,almond,pecan,walnut,tomato,onion,lettuce,chilli,potato,squash,"
    "yam,green_pepper,yellow_pepper,pumpkin,ginger,pie,pudding,roast,candy_cane,mug,glass,candle,mouse,"
    "rat,thyme,lavender,holly,clothes_peg,scissors,key,bulb";
const char* const kToyThings =
    "basketball,cricket_ball,rugby_ball,violin,guitar,cello,cymbal,bassoon,camera,binoculars,pie,pudding,"
    "apple,orange,pear,lemon,rabbit,squirrel,hen,duck,owl,rosella,lorikeet,frog,pinecone,walnut,candle,"
    "key,scissors,paintbrush,clothes_peg,mug,glass,jug,teapot,kettle,bulb,plaster,daffodil,rose";
const char* const kMarketThings =
    "green_apple,mandarine,grapes,cherries,strawberry,raspberry,apricot,avocado,kiwi,mango,pomegranate,"
    "pineapple,banana,almond,walnut,onion,garlic,lettuce,chilli,potato,squash,yam,green_pepper,"
    "yellow_pepper,broccoli,carrot,aubergine,pumpkin,corn,ginger,pie,trout,groper,lobster,shrimp,mussel,"
    "rose,iris,daffodil,anemone,marigold,hen,duck,pigeon,mug,glass,dustbin,gas_bottle,clothes_peg";
const char* const kRoofThings =
    "blackbird,lark,gull,seagull,squirrel,rat,mouse,clothes_peg,dustbin,gas_bottle,key,bulb,candle,glass,"
    "mug,jug,kettle,pinecone,holly,moth,hornet,spanner,paintbrush,tape_measure,"
    "walnut,almond,apple,pear,lemon,plaster,pliers,scissors,orange,potato";
const char* const kWarehouseThings =
    "pipe_wrench,dustbin,gas_bottle,mouse,pigeon,seagull,magpie,trout,groper,lobster,apple,potato,onion,"
    "corn,carrot,jug,teapot,trophy,drum,racket,football,rugby_ball,thermometer,stethoscope,scissors,"
    "nutcracker,pepper_mill,plaster,pinecone,walnut,lemon,orange,dog";
const char* const kGardenThings =
    "rose,anemone,petunia,gazania,hibiscus,violet_flower,pink_flower,yellow_flower,anthurium,lavender,thyme,"
    "holly,pinecone,rambutan,woodlouse,hoverfly,toad,lark,rosella,lorikeet,squirrel,rabbit,mouse,tomato,"
    "chilli,green_pepper,orange,pomegranate,jug,glass,mug,clothes_peg,paintbrush,pear,apple";
const char* const kLighthouseThings =
    "trout,groper,wrasse,mussel,shrimp,seagull,gull,crow,dog,gas_bottle,spanner,pipe_wrench,hammer,toolbox,"
    "saw,pliers,tape_measure,mug,pepper_mill,apple,orange,onion,potato,pinecone,clothes_peg,rat,mouse,"
    "stethoscope,scissors,walnut,paintbrush,"
    "almond,pecan,lemon,potato,holly,plaster,thyme,candy_cane,pear,corn";
const char* const kObservatoryThings =
    "binoculars,camera,candle,bulb,mug,key,owl,glass,jug,kettle,teapot,thermometer,scissors,pinecone,"
    "walnut,moth,mouse,trophy,tape_measure,pliers,"
    "almond,pecan,apple,pear,orange,lemon,clothes_peg,plaster,paintbrush,spanner,holly,pepper_mill";

// A place seen from the other side: its pictures mirrored, and where things go with them.
TPlace Mirrored(TPlace p) {
    Flip(p.mBack);
    if (!p.mSky.empty())
        FlipMask(p.mSky, p.mBack.mWidth);
    for (TSurface& s : p.mSurfaces)
        s.mX0 = 1024.0 - std::exchange(s.mX1, 1024.0 - s.mX0);
    for (TArea& a : p.mAreas)
        a.mX0 = 1024.0 - std::exchange(a.mX1, 1024.0 - a.mX0);
    for (TLamp& l : p.mLight.mLamps)
        l.mX = 1024.0 - l.mX;
    for (TFrontPiece& f : p.mFront) {
        Flip(f.mPicture);
        f.mX = 1024 - f.mX - f.mPicture.mWidth;
    }
    return p;
}

// The same place at another hour: another ambient light, other lamps lit.
TPlace Relit(TPlace p, TColour ambient, std::vector<TLamp> lamps, double vignette) {
    p.mLight.mAmbient = ambient;
    p.mLight.mLamps = std::move(lamps);
    p.mLight.mVignette = vignette;
    return p;
}

} // namespace

void WriteDemoLevels(TGenerator& gen, tools::TLevelPackWriter& pack) {
    TLevels levels(gen, pack);

    levels.List(
        {"stage01_harbour", "officestorehouse_harbour", places::Harbour, 311, kHarbourThings, 110}, "by_name",
        "disappear_type=\"to_basket\" file=\"stage01_harbour\" objects_show_limit=\"6\" "
        "objects_shuffle=\"\" last_is_special=\"1\"",
        "kettle,binoculars,fish,shell,lobster,shrimp,seahorse,rose,key,hammer,camera,gull,rat,pliers,mug,"
        "tape_measure");

    // The quay again in the story's later stages, from the other side when the tide is out and under the
    // moon alone at two in the morning; their levels (written by hand) list some of these things.
    levels.Scene({"stage12_quay", "officestorehouse_quay",
                  [](uint32_t seed) { return Mirrored(places::Harbour(seed)); }, 1211, kHarbourThings, 115},
                 "lobster,shell,kettle,fish,shrimp,seahorse,key,gull,rat,pliers,hammer,binoculars,mug,teapot,"
                 "rose,tape_measure");
    levels.Scene({"stage22_pier", "officestorehouse_pier",
                  [](uint32_t seed) {
                      return Relit(places::Harbour(seed), TColour{0.42, 0.5, 0.72, 1},
                                   {TLamp{500, 220, 360, Rgb(palette::kLamp, 0.35)},
                                    TLamp{700, 90, 520, Rgb(0xb0c0ff, 0.45)}},
                                   0.7);
                  },
                  2213, kHarbourThings, 120},
                 "key,binoculars,pliers,kettle,camera,rose,hammer,shell,fish,lobster,gull,rat,mug,seahorse,"
                 "tape_measure,shrimp");

    levels.List({"stage02_study", "journalisthouse_study", places::Study, 412, kStudyThings, 120}, "by_icon",
                "disappear_type=\"to_basket\" file=\"stage02_study\" objects_show_limit=\"5\"",
                "candle,violin,guitar,hammer,scissors,trumpet,key,binoculars,teapot,bulb,pear,jug,pliers,"
                "racket,squirrel");

    levels.Classes({"stage02_attic", "journalisthouse_attic", places::Attic, 513, kAtticThings, 110},
                   "objects_shuffle=\"\"",
                   {{"apple", 3},
                    {"pumpkin", 2},
                    {"teddy", 1},
                    {"wooden_doll", 1},
                    {"guitar", 1},
                    {"jug", 2},
                    {"lemon", 3},
                    {"rubber_duck", 1},
                    {"candle", 2},
                    {"trophy", 1}});

    levels.Differences({"stage03_gallery", "museum_gallery", places::Gallery, 614, kGalleryThings, 110},
                       "jug,violin,teddy,mantel_clock,teapot,trophy,pear,camera,candle,iris");

    const std::vector<TLevels::TSign> marketSigns = {
        {"The Lantern Triangle", {{150, 200}, {330, 450}, {90, 470}}, "candle,jug,teapot"},
        {"The Harbour Zigzag", {{450, 190}, {550, 370}, {650, 190}, {750, 370}}, "key,mug,shell,fish"},
        {"The Long Line", {{230, 520}, {410, 560}, {590, 600}, {770, 640}}, "tomato,apple,lemon,pear"},
        {"The Stall Square",
         {{520, 440}, {700, 440}, {700, 540}, {520, 540}},
         "teddy,trophy,camera,rubber_duck"},
    };
    levels.Signs({"stage07_market", "theatre_market", places::Market, 717, kMarketThings, 100},
                 "by_sign_type", marketSigns);

    const std::vector<TLevels::TSign> skySigns = {
        {"The Lantern Triangle", {{160, 150}, {360, 380}, {90, 400}}, "moon,mercury,crescent"},
        {"The Kite", {{520, 90}, {640, 200}, {520, 330}, {400, 200}}, "mars,jupiter,saturn,sun"},
        {"The Chimney Sweep",
         {{280, 610}, {470, 560}, {640, 620}, {790, 540}},
         "pigeon,crow,magpie,blackbird"},
        {"The Little Dipper",
         {{700, 300}, {780, 360}, {740, 440}, {660, 460}},
         "venus,earth,half_moon,probe"},
    };
    levels.Signs({"stage04_constellations", "curseestate_rooftops", places::Rooftops, 718, kRoofThings, 90},
                 "by_sign_type", skySigns);

    levels.List(
        {"stage05_warehouse", "factory_warehouse", places::Warehouse, 815, kWarehouseThings, 130}, "by_name",
        "disappear_type=\"to_basket\" file=\"stage05_warehouse\" objects_show_limit=\"6\" "
        "objects_shuffle=\"\"",
        "hammer,saw,pliers,spanner,tape_measure,toolbox,paintbrush,key,bulb,kettle,rat,crow,gas_bottle,"
        "clothes_peg,camera,binoculars,candle,mug");

    levels.List({"stage05_kitchen", "dinnerhall_kitchen", places::Kitchen, 816, kKitchenThings, 130},
                "by_icon",
                "disappear_type=\"to_basket\" file=\"stage05_kitchen\" objects_show_limit=\"5\" "
                "objects_shuffle=\"\"",
                "teapot,kettle,jug,pepper_mill,chilli,carrot,cherries,garlic,mushroom,fish,pear,banana,"
                "pineapple,broccoli,corn,aubergine");

    levels.Classes({"stage06_toyshop", "anticshop_toyshop", places::ToyShop, 917, kToyThings, 120},
                   "objects_shuffle=\"\"",
                   {{"tennis_ball", 3},
                    {"rubber_duck", 3},
                    {"candy_cane", 2},
                    {"teddy", 1},
                    {"wooden_doll", 2},
                    {"trophy", 1},
                    {"drum", 1},
                    {"trumpet", 1},
                    {"racket", 1},
                    {"football", 2}});

    levels.Differences(
        {"stage06_conservatory", "magicianhouse_conservatory", places::Conservatory, 918, kGardenThings, 80},
        "teapot,daffodil,frog,iris,blackbird,mantel_clock,lemon,cep,marigold,iguana");

    const std::vector<TLevels::TSign> seaSigns = {
        // On the window's sill, then down to the table.
        {"The Keeper's Hook",
         {{480, 310}, {340, 310}, {310, 470}, {180, 445}},
         "key,binoculars,trumpet,kettle"},
        // On the two shelves left of the window.
        {"The Beacon", {{90, 150}, {210, 150}, {150, 270}}, "bulb,candle,mug"},
        {"The Tide Line", {{160, 690}, {330, 640}, {520, 700}, {700, 640}}, "shell,lobster,fish,seahorse"},
        // On the shelves right of the window and the sea chest.
        {"The Compass Rose", {{725, 160}, {790, 300}, {725, 440}, {660, 300}}, "camera,jug,teapot,trophy"},
    };
    levels.Signs(
        {"stage07_lighthouse", "richardroom_lighthouse", places::Lighthouse, 1019, kLighthouseThings, 110},
        "by_sign_name", seaSigns);

    const std::vector<TLevels::TSign> starSigns = {
        {"The Great Bear",
         {{260, 100}, {380, 90}, {480, 140}, {560, 230}, {700, 200}},
         "mercury,venus,mars,jupiter,saturn"},
        {"The Swan", {{520, 240}, {420, 300}, {520, 380}, {620, 300}}, "uranus,neptune,pluto,earth"},
        {"The Astronomer's Desk", {{230, 600}, {380, 590}, {500, 610}}, "candle,binoculars,camera"},
        {"The Telescope's Eye", {{660, 400}, {760, 380}, {800, 450}}, "crescent,probe,half_moon"},
    };
    levels.Signs(
        {"stage04_signs", "curseestate_observatory", places::Observatory, 1020, kObservatoryThings, 90},
        "by_sign_name", starSigns);

    // Places of the story's later stages seen again: from the other side, at another hour, with other
    // things about. The keeper's room and the crates are searched by hand-written lists of these things.
    levels.Scene({"stage13_keeper", "richardroom_keeper",
                  [](uint32_t seed) {
                      // Late at night: the lamp turned low over the table, the moon's cold light through
                      // the sea window, the corners dark.
                      return Relit(Mirrored(places::Lighthouse(seed)), TColour{0.44, 0.47, 0.6, 1},
                                   {TLamp{554, 400, 420, Rgb(palette::kLamp, 0.55)},
                                    TLamp{574, 190, 380, Rgb(0xb8c8f0, 0.45)}},
                                   0.6);
                  },
                  1321, kLighthouseThings, 115},
                 "binoculars,kettle,candle,bulb,camera,teapot,key,trophy");
    levels.Scene({"stage16_crates", "officestorehouse_crates",
                  [](uint32_t seed) {
                      // Night: one lantern on the crates, the rest in the dark.
                      return Relit(Mirrored(places::Warehouse(seed)), TColour{0.4, 0.42, 0.55, 1},
                                   {TLamp{610, 420, 460, Rgb(palette::kLamp, 0.9)}}, 0.7);
                  },
                  1622, kWarehouseThings, 120},
                 "candle,bulb,pliers,saw,spanner,tape_measure,paintbrush,key");
    levels.List({"stage17_pantry", "dinnerhall_pantry",
                 [](uint32_t seed) {
                     // Late at night: the stove banked low, a cold light from the window.
                     return Relit(Mirrored(places::Kitchen(seed)), TColour{0.5, 0.52, 0.62, 1},
                                  {TLamp{544, 170, 480, Rgb(0xc8d8ff, 0.45)},
                                   TLamp{289, 470, 300, Rgb(0xff8a40, 0.5)}},
                                  0.6);
                 },
                 1723, kKitchenThings, 125},
                "by_icon",
                "disappear_type=\"to_basket\" file=\"stage17_pantry\" objects_show_limit=\"5\" "
                "objects_shuffle=\"\"",
                "teapot,kettle,jug,pepper_mill,chilli,carrot,cherries,garlic,mushroom,fish,pear,banana,"
                "pineapple,broccoli,corn,aubergine");
    levels.Signs({"stage15_stalls", "theatre_stalls",
                  [](uint32_t seed) {
                      // Dusk: the lanterns just lit, the sky still light.
                      TPlace p = places::Market(seed);
                      p.mLight.mAmbient = TColour{0.7, 0.6, 0.62, 1};
                      p.mLight.mVignette = 0.4;
                      return p;
                  },
                  1524, kMarketThings, 105},
                 "by_sign_type", marketSigns);
    levels.Signs({"stage19_roof", "curseestate_roof",
                  [](uint32_t seed) {
                      // Before dawn: the moon low, the roofs grey-blue.
                      return Relit(places::Rooftops(seed), TColour{0.6, 0.64, 0.8, 1},
                                   {TLamp{900, 120, 560, Rgb(0xffc8a0, 0.35)}}, 0.45);
                  },
                  1925, kRoofThings, 95},
                 "by_sign_type", skySigns);
}

} // namespace contentgen
