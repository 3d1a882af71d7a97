#include "tools/contentgen/levels.h"

#include <functional>
#include <set>

#include "tessel/common/error.h"
#include "tools/contentgen/scene_builder.h"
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
        Level(s, type, options, objects);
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

    // Differences: the left half of the picture is shown twice; each item is drawn in one copy only.
    void Differences(const TSceneSpec& s, const char* items) {
        TSceneRules rules;
        rules.mPlayRight = 496;
        rules.mShadowsOfItems = false;
        rules.mMinItemSize = 40;
        rules.mMaxItemSize = 70;
        // The HUD lies over the right picture; its copy of the left half must stay clear there.
        rules.mKeepOut = {{330, 0, 512, 112}, {330, 590, 512, 768}, {345, 100, 512, 280}};
        const std::vector<const TObjectKind*> kinds = ObjectKinds(items);
        TSceneBuilder scene = Builder(s, rules);
        scene.Reserve(kinds);
        scene.AddDecoys(s.mDecoyCount, s.mDecoys);
        std::string objects;
        for (const TObjectKind* k : kinds) {
            scene.AddItem(k->mKey, *k);
            objects += "    <obj name='" + std::string(k->mKey) + "'/>\n";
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
        TSceneBuilder scene = Builder(s, TSceneRules());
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
                scene.AddItemAt(kinds[k]->mKey, *kinds[k], 52, sign.mPoints[k].first, sign.mPoints[k].second);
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

// Decoy kinds of each place: what such a place is cluttered with.
const char* const kHarbourThings =
    "fish,tropical_fish,blowfish,octopus,shrimp,lobster,squid,oyster,coral,shell,anchor,lifebuoy,fishing_rod,"
    "diving_mask,bucket,chain,hook,rope,parcel,bottle,beer,lantern,oil_lamp,boot,cap,gloves,coat,umbrella,"
    "hammer,wrench,axe,saw,pick,toolbox,ladder,sailboat,ship,rock,log,bird,cat,mouse,apple,pear,bread,"
    "coin,money_bag,compass,telescope,newspaper,envelope,torch,scales,seedling,feather";
const char* const kStudyThings =
    "books,red_book,green_book,blue_book,orange_book,notebook,ledger,scroll,page,envelope,newspaper,bookmark,"
    "pencil,pen,fountain_pen,brush,paperclip,pushpin,ruler,set_square,magnifier,glasses,globe,map,"
    "calendar,clipboard,folder,card_box,briefcase,abacus,watch,alarm_clock,bulb,torch,coin,gem,ring,medal,"
    "trophy,crystal_ball,mirror,picture,palette,teacup,wine,bottle,jar,cookie,apple,telephone,"
    "radio,microscope,test_tube,scales,compass,feather,rose,potted_plant,cactus,bird,owl,mouse,key,lock";
const char* const kAtticThings =
    "teddy,dolls,robot,yoyo,kite,balloon,puzzle,die,pawn,joker,toy_car,train,football,baseball,"
    "tennis_ball,wand,gift,ribbon,top_hat,cap,boot,shoe,high_heel,gloves,scarf,socks,coat,dress,shirt,"
    "umbrella,parasol,handbag,purse,picture,mirror,clock,candle,oil_lamp,lantern,books,scroll,envelope,"
    "newspaper,radio,telephone,camera,projector,violin,trumpet,drum,accordion,banjo,score,bell,chain,"
    "ladder,bucket,broom,mousetrap,bat,mouse,feather,nest,rock,log,bottle,jar,key,old_key,lock";
const char* const kGalleryThings =
    "picture,palette,brush,crayon,masks,moai,crown,gem,ring,coin,medal,trophy,crystal_ball,mirror,"
    "candle,oil_lamp,hourglass,watch,scroll,books,feather,rose,tulip,bouquet,potted_plant,butterfly,bird,"
    "dove,shell,glasses,top_hat,feather_hat,handbag,umbrella,violin,score,bell,teacup,wine,bottle,key,"
    "envelope,bookmark,label,magnifier,globe,map,compass,telescope";
const char* const kKitchenThings =
    "teapot,coffee,teacup,milk,wine,beer,bottle,jar,salt,spoon,cutlery,chopsticks,kitchen_knife,pan,stew,"
    "bowl,plate,bread,baguette,croissant,egg,honey,apple,green_apple,pear,lemon,orange,banana,grapes,"
    "cherries,strawberry,peach,pineapple,watermelon,carrot,corn,aubergine,tomato,onion,garlic,chilli,"
    "mushroom,cookie,cake,cupcake,pie,doughnut,sweet,lollipop,chocolate,pretzel,bucket,broom,sponge,soap,"
    "scales,clock,alarm_clock,candle,mouse,cat,herb,seedling,potted_plant,basket,fish,shrimp";
const char* const kToyThings =
    "kite,yoyo,balloon,puzzle,die,pawn,joker,robot,rocket,toy_car,train,football,baseball,tennis_ball,"
    "billiard_ball,wand,pinata,gift,sailboat,ship,pumpkin,bowling,drum,trumpet,accordion,banjo,bell,"
    "crayon,brush,palette,books,red_book,blue_book,sweet,lollipop,chocolate,cupcake,cookie,doughnut,"
    "ribbon,crown,gem,ring,masks,top_hat,cap,glasses,umbrella,parasol,rabbit,frog,butterfly,ladybird,bird,"
    "flying_saucer,planet,star,rainbow,cloud";
const char* const kMarketThings =
    "apple,green_apple,pear,lemon,orange,banana,grapes,cherries,strawberry,peach,pineapple,watermelon,"
    "carrot,corn,aubergine,tomato,onion,garlic,chilli,mushroom,bread,baguette,croissant,pretzel,egg,honey,"
    "fish,shrimp,oyster,jar,bottle,wine,beer,teapot,teacup,bowl,plate,basket,bucket,scales,coin,"
    "money_bag,purse,handbag,umbrella,parasol,cap,scarf,gloves,rose,tulip,sunflower,bouquet,cat,bird,"
    "dove,balloon,kite,lantern,candle,accordion,bell";
const char* const kRoofThings =
    "cat,bird,dove,owl,bat,feather,nest,boot,shoe,cap,scarf,gloves,umbrella,bucket,ladder,chain,rope,hook,"
    "bottle,jar,envelope,newspaper,lantern,oil_lamp,telescope,compass,map,kite,balloon,football";
const char* const kWarehouseThings =
    "parcel,oil_drum,bucket,ladder,chain,hook,rope,hammer,wrench,screwdriver,bolt,gear,saw,axe,pick,toolbox,"
    "magnet,clamp,broom,scales,lock,key,old_key,lantern,oil_lamp,torch,bulb,battery,plug,bottle,beer,"
    "wine,jar,coin,money_bag,label,newspaper,envelope,clipboard,ledger,boot,cap,coat,gloves,umbrella,"
    "anchor,lifebuoy,fishing_rod,fish,ship,sailboat,compass,telescope,apple,bread,cat,mouse,bird,rock,log";
const char* const kGardenThings =
    "rose,tulip,sunflower,hibiscus,daisy,bouquet,cactus,potted_plant,herb,clover,maple_leaf,fallen_leaf,"
    "seedling,mushroom,snail,butterfly,ladybird,bee,frog,bird,parrot,dove,hedgehog,turtle,rabbit,feather,"
    "nest,rock,log,bucket,broom,scissors,glasses,teacup,teapot,jar,honey,strawberry,lemon,orange,peach,"
    "tomato,chilli,carrot,parasol";
const char* const kLighthouseThings =
    "anchor,lifebuoy,fishing_rod,diving_mask,fish,tropical_fish,shell,crab,oyster,coral,ship,sailboat,"
    "compass,telescope,map,globe,lantern,oil_lamp,candle,torch,bulb,bell,clock,hourglass,watch,chain,"
    "hook,rope,bucket,hammer,wrench,books,ledger,scroll,envelope,newspaper,teapot,coffee,teacup,bottle,"
    "jar,bread,apple,cap,coat,boot,gloves,scarf,bird,owl,cat,feather,rock";
const char* const kObservatoryThings =
    "star,glowing_star,sparkles,comet,crescent,half_moon,full_moon,sun,satellite,flying_saucer,cloud,"
    "snowflake,telescope,compass,globe,map,books,scroll,page,notebook,pencil,ruler,set_square,magnifier,"
    "hourglass,alarm_clock,watch,candle,oil_lamp,bulb,coffee,teacup,glasses,bat,owl,cat,key,lock";

} // namespace

void WriteDemoLevels(TGenerator& gen, tools::TLevelPackWriter& pack) {
    TLevels levels(gen, pack);

    levels.List(
        {"stage01_harbour", "officestorehouse_harbour", places::Harbour, 311, kHarbourThings, 110}, "by_name",
        "disappear_type=\"to_basket\" file=\"stage01_harbour\" objects_show_limit=\"6\" "
        "objects_shuffle=\"\" last_is_special=\"1\"",
        "anchor,lantern,compass,bottle,fish,crab,shell,umbrella,scarf,rose,boot,telescope,old_key,key,"
        "lifebuoy,octopus");

    levels.List({"stage02_study", "journalisthouse_study", places::Study, 412, kStudyThings, 120}, "by_icon",
                "disappear_type=\"to_basket\" file=\"stage02_study\" objects_show_limit=\"5\"",
                "hourglass,clock,candle,envelope,coffee,top_hat,violin,camera,die,owl,scissors,trumpet,"
                "glasses,crown,bell");

    levels.Classes({"stage02_attic", "journalisthouse_attic", places::Attic, 513, kAtticThings, 110},
                   "objects_shuffle=\"\"",
                   {{"apple", 3},
                    {"pumpkin", 2},
                    {"teddy", 1},
                    {"masks", 1},
                    {"guitar", 1},
                    {"amphora", 2},
                    {"lemon", 3},
                    {"feather_hat", 1},
                    {"cupcake", 2},
                    {"hourglass", 1}});

    levels.Differences(
        {"stage03_gallery", "museum_gallery", places::Gallery, 614, kGalleryThings, 80},
        "rose,wine,clock,crown,gem,bell,cookie,owl,ring,teddy,hourglass,scroll,candle,violin,amphora");

    const std::vector<TLevels::TSign> marketSigns = {
        {"The Lantern Triangle", {{150, 200}, {330, 450}, {90, 470}}, "lantern,anchor,compass"},
        {"The Harbour Zigzag", {{450, 190}, {550, 370}, {650, 190}, {750, 370}}, "key,bottle,shell,fish"},
        {"The Long Line", {{230, 520}, {410, 560}, {590, 600}, {770, 640}}, "star,apple,bell,ring"},
        {"The Stall Square", {{520, 440}, {700, 440}, {700, 540}, {520, 540}}, "teddy,gem,clock,feather_hat"},
    };
    levels.Signs({"stage07_market", "theatre_market", places::Market, 717, kMarketThings, 100},
                 "by_sign_type", marketSigns);

    const std::vector<TLevels::TSign> skySigns = {
        {"The Lantern Triangle", {{160, 150}, {360, 380}, {90, 400}}, "lantern,comet,crescent"},
        {"The Kite", {{520, 90}, {640, 200}, {520, 330}, {400, 200}}, "kite,star,planet,sun"},
        {"The Chimney Sweep", {{280, 610}, {470, 560}, {640, 620}, {790, 540}}, "broom,bird,cat,bell"},
        {"The Little Dipper",
         {{700, 300}, {780, 360}, {740, 440}, {660, 460}},
         "sparkles,glowing_star,half_moon,satellite"},
    };
    levels.Signs({"stage04_constellations", "curseestate_rooftops", places::Rooftops, 718, kRoofThings, 90},
                 "by_sign_type", skySigns);

    levels.List({"stage05_warehouse", "factory_warehouse", places::Warehouse, 815, kWarehouseThings, 130},
                "by_name",
                "disappear_type=\"to_basket\" file=\"stage05_warehouse\" objects_show_limit=\"6\" "
                "objects_shuffle=\"\"",
                "hammer,lock,anchor,parcel,saw,magnet,lantern,chain,ladder,wrench,coin,boot,bottle,"
                "fishing_rod,gear,torch,cat,scales");

    levels.List({"stage05_kitchen", "dinnerhall_kitchen", places::Kitchen, 816, kKitchenThings, 130},
                "by_icon",
                "disappear_type=\"to_basket\" file=\"stage05_kitchen\" objects_show_limit=\"5\" "
                "objects_shuffle=\"\"",
                "teapot,pan,spoon,egg,carrot,cherries,baguette,salt,honey,garlic,mushroom,cake,fish,jar,"
                "watermelon,pear");

    levels.Classes({"stage06_toyshop", "anticshop_toyshop", places::ToyShop, 917, kToyThings, 120},
                   "objects_shuffle=\"\"",
                   {{"balloon", 3},
                    {"die", 3},
                    {"kite", 2},
                    {"robot", 1},
                    {"train", 1},
                    {"yoyo", 2},
                    {"dolls", 2},
                    {"rocket", 1},
                    {"pinata", 1},
                    {"football", 2}});

    levels.Differences(
        {"stage06_conservatory", "magicianhouse_conservatory", places::Conservatory, 918, kGardenThings, 90},
        "butterfly,snail,teapot,tulip,ladybird,frog,scissors,cactus,bird,lemon,glasses,"
        "mushroom,strawberry,hedgehog,bee,daisy");

    const std::vector<TLevels::TSign> seaSigns = {
        {"The Keeper's Hook",
         {{120, 260}, {260, 420}, {420, 470}, {560, 420}},
         "anchor,compass,bell,oil_lamp"},
        {"The Beacon", {{380, 140}, {520, 140}, {450, 270}}, "star,crescent,sailboat"},
        {"The Tide Line", {{160, 690}, {330, 640}, {520, 700}, {700, 640}}, "shell,crab,fish,octopus"},
        {"The Compass Rose",
         {{680, 160}, {780, 230}, {700, 330}, {620, 240}},
         "globe,telescope,map,hourglass"},
    };
    levels.Signs(
        {"stage07_lighthouse", "richardroom_lighthouse", places::Lighthouse, 1019, kLighthouseThings, 110},
        "by_sign_name", seaSigns);

    const std::vector<TLevels::TSign> starSigns = {
        {"The Great Bear",
         {{260, 100}, {380, 90}, {480, 140}, {560, 230}, {700, 200}},
         "star,glowing_star,sparkles,comet,planet"},
        {"The Swan", {{520, 240}, {420, 300}, {520, 380}, {620, 300}}, "dove,feather,snowflake,cloud"},
        {"The Astronomer's Desk", {{230, 600}, {380, 590}, {500, 610}}, "hourglass,magnifier,notebook"},
        {"The Telescope's Eye", {{660, 400}, {760, 380}, {800, 450}}, "crescent,satellite,half_moon"},
    };
    levels.Signs(
        {"stage04_signs", "curseestate_observatory", places::Observatory, 1020, kObservatoryThings, 90},
        "by_sign_name", starSigns);
}

} // namespace contentgen
