#pragma once
// Regions of the minigame packages by number. Numbers marked "assigned" were chosen here; the rest
// are fixed by the minigames.
namespace zel {
namespace regions {

namespace minigame_stones {
constexpr int kRegionCount = 16;
// All assigned. The firefly and the spark share one picture: sixteen regions for seventeen roles.
constexpr int kFloor = 0;  // full screen
constexpr int kLight1 = 1; // drawn at scale 2: 512 x 384
constexpr int kLight2 = 2; // full screen
constexpr int kFixedStone = 3;
constexpr int kMovableStone0 = 4; // 4..9
constexpr int kMovableStoneCount = 6;
constexpr int kCrystal = 10;    // 32 x 32
constexpr int kCrystalLit = 11; // 32 x 32
constexpr int kStoneGlow = 12;
constexpr int kLinkLine = 13; // 3 pixels high, stretched
constexpr int kCrossingMarker = 14;
constexpr int kSpark = 15; // also the firefly
constexpr int kFirefly = kSpark;
} // namespace minigame_stones

namespace plummets_images {
constexpr int kRegionCount = 43;
// All assigned.
constexpr int kBackground = 0;
constexpr int kPlummet0 = 1;    // 1..8, by the level's "image" index
constexpr int kPlummetLit0 = 9; // 9..16, same indices, highlighted
constexpr int kPlummetCount = 8;
constexpr int kRod = 17;
constexpr int kHook = 18;
constexpr int kBar = 19;
constexpr int kBeam = 20;
constexpr int kBoardFrame0 = 21; // 21..28, stretch-frame pieces
constexpr int kPan = 29;         // a pan hanging from each end of the beam
constexpr int kPivot = 30;       // the cap over the beam's pivot
// 31..42: spare.
constexpr int kFirstSpare = 31;
} // namespace plummets_images

namespace minigame_anagram {
constexpr int kRegionCount = 24;
constexpr int kTile0 = 0;    // 0..11, letter tile variants (light, glyph drawn black)
constexpr int kShadow0 = 12; // 12..23
constexpr int kVariants = 12;
} // namespace minigame_anagram

namespace minigame_digital_lock {
constexpr int kRegionCount = 18;
constexpr int kDigitStrip = 0; // ten cells from the top: 1..9, 0
constexpr int kDigitWindow = 1;
constexpr int kSelectorOpen0 = 2;   // 2..5
constexpr int kSelectorClosed0 = 6; // 6..9
constexpr int kDownButton0 = 10;    // 10..13
constexpr int kUpButton0 = 14;      // 14..17
} // namespace minigame_digital_lock

namespace minigame_tables {
constexpr int kRegionCount = 92;
// Region n is the item named kItemNames[n]; levels refer to "table_items/" + name.
constexpr const char* kItemNames[] = {
    "amulet_023",     "amulet_034",     "amulet_035",     "amulet_041",     "bag_002",
    "bag_004",        "bag_020",        "bottle_002",     "candle_010",     "clock_012",
    "clock_022",      "clock_023",      "cloth_009",      "cloth_016",      "cloth_021",
    "cloth_027",      "cloth_041",      "cloth_047",      "device_004",     "device_024",
    "device_038",     "device_043",     "device_050",     "device_052",     "device_056",
    "device_059",     "fan_019",        "fan_023",        "fan_027",        "fan_028",
    "fan_029",        "fan_030",        "fan_031",        "fan_033",        "fan_034",
    "food_001",       "food_018",       "food_031",       "food_034",       "gameplay_014",
    "home_004",       "home_005",       "home_013",       "home_017",       "home_025",
    "home_026",       "home_032",       "home_037",       "home_046",       "home_049",
    "home_064",       "instrument_018", "instrument_025", "instrument_038", "instrument_044",
    "instrument_051", "instrument_075", "instrument_079", "interrior_028",  "interrior_038",
    "lamp_010",       "mag_020",        "mask_011",       "musicinst_005",  "musicinst_010",
    "musicinst_013",  "office_004",     "office_006",     "office_014",     "office_017",
    "office_019",     "office_022",     "office_032",     "office_040",     "paper_007",
    "statue_032",     "statue_033",     "undefined_010",  "undefined_013",  "undefined_018",
    "undefined_021",  "undefined_023",  "undefined_029",  "undefined_036",  "undefined_044",
    "undefined_045",  "undefined_047",  "undefined_052",  "undefined_053",  "undefined_054",
    "weapon_002",     "zoo_021",
};
static_assert(sizeof(kItemNames) / sizeof(kItemNames[0]) == kRegionCount, "one region per table item");
} // namespace minigame_tables

} // namespace regions
} // namespace zel
