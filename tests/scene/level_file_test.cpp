/*
 * Tests the reading of level XML and of the items data blob, mostly by the exact error text each
 * bad input must produce. TSceneFixture writes an items file under the name 'lvl' and builds a
 * TLevelState from XML made by LevelXml and Objects. ErrorOf runs a call and returns the text of
 * what it threw. Covered: options, game options ranges, percent strings, select_random and
 * last_is_special list shaping, item keys and groups, sign lists, damaged blobs, and a point
 * rotation's bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "game/core/game_options.h"
#include "game/scene/level_description.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/error_text.h"

using namespace zel;
using scene_test::Item;
using scene_test::LevelXml;
using scene_test::Objects;
using scene_test::TSceneFixture;
using scene_test::TTestItem;
using testing_support::ErrorOf;

namespace {

// Lays the named items on one row, 60 px apart from x 20: three names land at x 20, 80 and 140,
// all at y. The damaged-data test relies on the second sitting at 80.
std::vector<TTestItem> Row(const std::vector<std::string>& names, int y = 300) {
    std::vector<TTestItem> items;
    int x = 20;
    for (const std::string& n : names) {
        TTestItem t;
        t.mName = n;
        t.mX = x;
        t.mY = y;
        items.push_back(t);
        x += 60;
    }
    return items;
}

// Names the listed items in list order, mapping each list index through the drawing's items.
std::vector<std::string> ListNames(const TLevelState& level) {
    std::vector<std::string> r;
    for (int i : level.List())
        r.push_back(level.Drawing().Item(i).Name());
    return r;
}

// Every case has the same two objects, so select_random's count range is 1 to 2. Even so, '2' is
// refused with that range, like '0' and a value too big for 32 bits. Percentages must carry a
// decimal point, and a count attribute must be an integer above 0.
TEST(LevelFile, OptionErrors) {
    TSceneFixture f;
    f.WriteItems("lvl", Row({"a.png", "b.png"}));
    const std::string objs = Objects({"a", "b"});
    const struct {
        std::string type, options, message;
    } cases[] = {
        {"by_name", "objects_show_limit='3' level_time='5'", "unknown attribute 'level_time' in options"},
        {"by_name", "", "can't find attribute 'objects_show_limit' in element 'options' at line 1 col 28"},
        {"by_name", "objects_show_limit='0'", "invalid 'object_show_limit val='0''"},
        {"by_icon", "objects_show_limit='x'", "can't convert 'x' to integer"},
        {"by_diff", "diff_half='middle'",
         "expected 'left' or 'right' as value for 'diff_half' attribute, got 'middle'"},
        {"by_nothing", "",
         "can't convert 'by_nothing' to play type (expected by_class/by_name/by_icon/by_diff)"},
        {"by_class", "select_random='50%'", "can't parse '50%', may be it should be '50.0%'?"},
        {"by_class", "select_random='abc'", "can't parse 'abc': should be in '12.3%' or '12' form"},
        {"by_class", "select_random='2'", "invalid value for select_random, should be in 1-2 range"},
        {"by_class", "select_random='0'", "invalid value for select_random, should be in 1-2 range"},
        {"by_class", "select_random='4294967297'", "invalid value for select_random, should be in 1-2 range"},
        {"by_class", "select_random='150.0%'", "value should be between 0 and 100, got '150.0%'"},
        {"by_class", "objects_shuffle='' last_is_special='3'", "invalid value of 'is_last_special'"},
    };
    // The options text goes on the message so a failing case is identifiable.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { f.Level(LevelXml(c.type, c.options, objs)); }), c.message) << c.options;
    // An unknown disappear type names the three accepted ones in its message.
    EXPECT_EQ(ErrorOf([&] {
                  f.Level("<level game_type='by_class'><options disappear_type='to_oven' file='lvl'/>" +
                          objs + "</level>");
              }),
              "can't convert 'to_oven' to disappear type (expected to_basket/to_microwave/to_astral)");
    // Inside objects only obj elements are accepted.
    EXPECT_EQ(ErrorOf([&] { f.Level(LevelXml("by_class", "", "<objects><thing name='a'/></objects>")); }),
              "unknown element 'thing', should be 'obj'");
}

// Each case starts from the same valid set and replaces one value. A case with an in-range value
// must give "(no error)". Out-of-range floats are echoed in the form -3e+38. Seconds are bounded
// to 0..100000 because the clock shows a penalty's whole seconds as an int. Counts must be
// non-negative ints. "inf" fails at conversion, not the range check.
TEST(GameOptions, TimesAndCountsOutOfRangeAreRefused) {
    const std::map<std::string, std::string> good = {{"MissClicksTolerateDuration", "2"},
                                                     {"MissClicksTolerateNum", "3"},
                                                     {"MissClicksPenaltyTime", "10"},
                                                     {"MissClicksBetweenDistanse", "40"},
                                                     {"MissClicksBeFreeAfterPenalty", "2"}};
    const struct {
        const char* name;
        const char* value;
        const char* error;
    } cases[] = {
        {"MissClicksPenaltyTime", "10", "(no error)"},
        // The clock shows a penalty's whole seconds as an int.
        {"MissClicksPenaltyTime", "-3e38", "MissClicksPenaltyTime -3e+38 must be 0 to 100000 seconds"},
        {"MissClicksPenaltyTime", "1e10", "MissClicksPenaltyTime 1e+10 must be 0 to 100000 seconds"},
        {"MissClicksTolerateDuration", "-1", "MissClicksTolerateDuration -1 must be 0 to 100000 seconds"},
        {"MissClicksTolerateNum", "-1", "MissClicksTolerateNum -1 must be 0 to 2147483647"},
        {"MissClicksBeFreeAfterPenalty", "-4", "MissClicksBeFreeAfterPenalty -4 must be 0 to 2147483647"},
        {"MissClicksBetweenDistanse", "inf", "can't convert 'inf' to float"},
    };
    for (const auto& c : cases) {
        std::string xml = "<options";
        // std::map keeps the attributes in name order; only the entry matching the case's name
        // takes the case's value.
        for (const auto& [name, value] : good)
            xml += " " + name + "='" + (name == c.name ? c.value : value) + "'";
        TiXmlDocument doc;
        doc.Parse((xml + "/>").c_str());
        ASSERT_TRUE(doc.RootElement()) << xml;
        // A parse failure would make RootElement null, hence the ASSERT before dereferencing it.
        EXPECT_EQ(ErrorOf([&] { ReadGameOptions(*doc.RootElement()); }), c.error) << xml;
    }
}

// A percent string becomes a fraction, 12.5% giving 0.125. Strings without '%' return false. A
// percent without a decimal point throws rather than returning false.
TEST(LevelFile, PercentStrings) {
    float v = 0.0f;
    EXPECT_TRUE(PercentStrToFloat("12.5%", v));
    EXPECT_FLOAT_EQ(v, 0.125f);
    EXPECT_FALSE(PercentStrToFloat("12", v));
    EXPECT_FALSE(PercentStrToFloat("1.5", v));
    EXPECT_EQ(ErrorOf([&] { PercentStrToFloat("50%", v); }),
              "can't parse '50%', may be it should be '50.0%'?");
}

// Selection is random, so it is repeated five times. Half of nine keeps five, so 4.5 is rounded
// up. The kept names stay sorted because the file lists a..i in order and selection does not
// reorder. Each state's mListed must agree with whether its index is in List().
TEST(LevelFile, SelectRandomKeepsHalfOfNineInListOrder) {
    TSceneFixture f;
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    std::vector<std::string> files;
    for (const std::string& n : names)
        files.push_back(n + ".png");
    f.WriteItems("lvl", Row(files));
    for (int run = 0; run < 5; ++run) {
        const auto level = f.Level(LevelXml("by_class", "select_random='50.0%'", Objects(names)));
        std::vector<std::string> kept = ListNames(*level);
        EXPECT_EQ(kept.size(), 5u);
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        for (size_t i = 0; i < level->States().size(); ++i)
            EXPECT_EQ(level->States()[i].mListed,
                      std::find(level->List().begin(), level->List().end(), int(i)) != level->List().end());
    }
    // A count equal to the number of objects is refused; the range in the message follows the
    // object count, here 1-9.
    EXPECT_EQ(ErrorOf([&] { f.Level(LevelXml("by_class", "select_random='9'", Objects(names))); }),
              "invalid value for select_random, should be in 1-9 range");
    EXPECT_EQ(f.Level(LevelXml("by_class", "select_random='3'", Objects(names)))->List().size(), 3u);
}

// For each attribute form, the last kept entries of the twelve must stay in file order at the end
// in every run. Across ten runs the rest must differ from file order at least once, or the shuffle
// would be unproven. An empty value and '.' both mean one special entry.
TEST(LevelFile, LastIsSpecialKeepsTheLastEntriesInPlace) {
    TSceneFixture f;
    std::vector<std::string> names, files;
    for (char c = 'a'; c <= 'l'; ++c) {
        names.push_back(std::string(1, c));
        files.push_back(std::string(1, c) + ".png");
    }
    f.WriteItems("lvl", Row(files, 200));
    const struct {
        const char* attr;
        size_t kept;
    } cases[] = {{"last_is_special=''", 1}, {"last_is_special='.'", 1}, {"last_is_special='3'", 3}};
    for (const auto& c : cases) {
        bool moved = false;
        for (int run = 0; run < 10; ++run) {
            const auto level =
                f.Level(LevelXml("by_class", std::string("objects_shuffle='' ") + c.attr, Objects(names)));
            const std::vector<std::string> list = ListNames(*level);
            ASSERT_EQ(list.size(), names.size());
            for (size_t k = 0; k < c.kept; ++k)
                EXPECT_EQ(list[list.size() - 1 - k], files[files.size() - 1 - k]) << c.attr;
            // Compares only the shuffled prefix, everything before the kept tail, with the file
            // order.
            moved |= !std::equal(list.begin(), list.end() - static_cast<long>(c.kept), files.begin());
        }
        EXPECT_TRUE(moved) << "the other entries are shuffled";
    }
    EXPECT_EQ(f.Level(LevelXml("by_class", "last_is_special='.'", Objects(names)))->Options().mLastIsSpecial,
              1);
}

// Items are keyed by file stem without folder or extension, so 'cup.png' in the objects finds
// kitchen/cup.png. One obj naming a group lists all the group's members in file order. An unknown
// name lists the known keys, the back item and the group name included, each followed by a space.
TEST(LevelFile, KeysGroupsAndDuplicates) {
    TSceneFixture f;
    std::vector<TTestItem> items =
        Row({"kitchen/cup.png", "x/spoon.png", "x/p1.png", "x/p2.png", "x/p3.png"});
    for (int i = 2; i < 5; ++i)
        items[static_cast<size_t>(i)].mGroup = "plates", items[static_cast<size_t>(i)].mGroupSize = 3;
    f.WriteItems("lvl", items);
    // cup.png is looked up as cup; one obj of a group lists all its members.
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup.png", "plates"})));
    EXPECT_EQ(ListNames(*level),
              (std::vector<std::string>{"kitchen/cup.png", "x/p1.png", "x/p2.png", "x/p3.png"}));
    EXPECT_EQ(ErrorOf([&] { f.Level(LevelXml("by_class", "", Objects({"fork"}))); }),
              "item with name 'fork' not found, should be one of following:\nback cup plates spoon ");

    const std::string dup =
        "<objects>\n<obj name='cup'><en val='Cup'/></obj>\n<obj name='spoon'><en val='S'/></obj>\n"
        "<obj name='cup.jpg'><en val='Cup'/></obj></objects>";
    EXPECT_EQ(ErrorOf([&] { f.Level(LevelXml("by_name", "objects_show_limit='3'", dup)); }),
              "duplicating name 'cup', in objects list at line '2' and '4'");
    // Each '-' entry opens a sign whose title is its en value; two separators give two signs,
    // numbered from 0.
    const std::string signs =
        "<objects><obj name='-'><en val='First'/></obj><obj name='cup'/><obj name='spoon'/>"
        "<obj name='-'><en val='Second'/></obj><obj name='cup'/></objects>";
    const auto signLevel = f.Level(LevelXml("by_sign_type", "objects_show_limit='3'", signs));
    EXPECT_EQ(signLevel->SignCount(), 2);
    EXPECT_EQ(signLevel->SignName(1), L"Second");
}

// A sign type's list must open with a separator; the first entry's name and line are reported
// otherwise.
TEST(LevelFile, SignListMustStartWithASeparator) {
    TSceneFixture f;
    f.WriteItems("lvl", Row({"cup.png"}));
    EXPECT_EQ(ErrorOf([&] {
                  f.Level(LevelXml("by_sign_name", "objects_show_limit='3'",
                                   "<objects><obj name='cup'><en val='Cup'/></obj></objects>"));
              }),
              "objects list of a sign level must start with '-', got 'cup' at line 1");
}

// by_name needs an en text on each obj. The States index runs one past the TTestItem index here
// and in the play tests, so the cup is state 1.
TEST(LevelFile, NamesWrapAndMissingLanguage) {
    TSceneFixture f;
    f.WriteItems("lvl", Row({"cup.png"}));
    EXPECT_EQ(ErrorOf([&] {
                  f.Level(
                      LevelXml("by_name", "objects_show_limit='3'", "<objects><obj name='cup'/></objects>"));
              }),
              "can't find 'en' xml element");
    const auto level = f.Level(LevelXml("by_name", "objects_show_limit='3'", Objects({"cup"})));
    EXPECT_EQ(level->States()[1].mName, L"cup");
}

// The good blob has two records. b.png's translation x is the 80 Row gave it, layer 0 is 40 px
// wide, and layer 1 is absent. BuildItemsBlob's second argument is the back item's index, and -1
// leaves the blob without one.
TEST(ItemsData, DamagedFilesEndInClearErrors) {
    TSceneFixture f;
    const std::vector<TTestItem> items = Row({"a.png", "b.png"});
    tools::TBlobBuilder good = scene_test::BuildItemsBlob(items, 0);
    TByteVector dat, fix;
    good.Build(dat, fix);
    const TItemsData data = ParseItemsData(dat, fix, "lvl");
    ASSERT_EQ(data.mItems.size(), 2u);
    EXPECT_EQ(data.mItems[1].Name(), "b.png");
    EXPECT_EQ(data.mItems[1].mTransform[12], 80.0f);
    EXPECT_EQ(data.mItems[0].mLayers[0].mPicture.mWidth, 40);
    EXPECT_FALSE(data.mItems[0].mLayers[1].mPresent);

    tools::TBlobBuilder noBack = scene_test::BuildItemsBlob(items, -1);
    noBack.Build(dat, fix);
    EXPECT_EQ(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }), "no 'back' item");

    // A count larger than the blob holds, and an array pointer past its end.
    tools::TBlobBuilder big = scene_test::BuildItemsBlob(items, 0);
    // The count at offset 0 is raised far beyond the records actually stored, so the arrays it
    // implies do not fit.
    big.SetU32(0, 1000);
    big.Build(dat, fix);
    EXPECT_NE(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }).find("do not fit in the blob"),
              std::string::npos);
    tools::TBlobBuilder negative = scene_test::BuildItemsBlob(items, 0);
    // Read as a signed 32-bit value this count is -16, which is reported as such.
    negative.SetU32(0, 0xFFFFFFF0u);
    negative.Build(dat, fix);
    EXPECT_EQ(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }),
              "corrupted items data 'lvl': item count -16");
    // A name pointer to the last byte with no terminator after it.
    tools::TBlobBuilder name = scene_test::BuildItemsBlob(items, 0);
    // Appends four non-zero bytes and points a record's name at the last of them, so no terminator
    // follows inside the blob.
    name.AppendU32(0x41414141u);
    name.SetPointer(12 + 88, name.Size() - 1);
    name.Build(dat, fix);
    EXPECT_NE(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }).find("no terminated string"),
              std::string::npos);
    // A back item inside a record rather than at its start.
    tools::TBlobBuilder inside = scene_test::BuildItemsBlob(items, 0);
    // Points the back item into the first record instead of at a record's start; it must be
    // refused, not read as an item.
    inside.SetPointer(8, 12 + 4);
    inside.Build(dat, fix);
    EXPECT_EQ(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }),
              "corrupted items data 'lvl': the 'back' item is not one of the items");
    // Two bytes cannot be a valid compressed blob; only the presence of some error is checked.
    EXPECT_EQ(ErrorOf([&] { ParseItemsData(TByteVector{1, 2}, fix, "lvl"); }).empty(), false);
}

// Numbers beyond any screen or picture in a record: the scene would turn them into screen positions.
TEST(ItemsData, NumbersBeyondAnyPictureAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::function<void(tools::TItemsDataItem&)> damage;
    } cases[] = {
        {"translation not a number", [&](tools::TItemsDataItem& r) { r.mTransform[12] = nan; }},
        {"infinite scale", [&](tools::TItemsDataItem& r) { r.mTransform[0] = inf; }},
        {"translation 1e30", [](tools::TItemsDataItem& r) { r.mTransform[13] = 1e30f; }},
        {"texture transform -1e9", [](tools::TItemsDataItem& r) { r.mLayers[0].mTexTransform[5] = -1e9f; }},
        {"picture 2147483647 wide", [](tools::TItemsDataItem& r) { r.mLayers[0].mWidth = 2147483647; }},
        {"picture 100000 high", [](tools::TItemsDataItem& r) { r.mLayers[0].mHeight = 100000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<tools::TItemsDataItem> records(2);
        for (tools::TItemsDataItem& r : records) {
            r.mLayers[0].mImageName = "a.png";
            r.mLayers[0].mWidth = r.mLayers[0].mHeight = 40;
            r.PlaceAt(100.0f, 100.0f);
        }
        TByteVector dat, fix;
        tools::BuildItemsData(records, 0).Build(dat, fix);
        EXPECT_EQ(ParseItemsData(dat, fix, "lvl").mItems.size(), 2u);
        c.damage(records[1]);
        tools::BuildItemsData(records, 0).Build(dat, fix);
        EXPECT_NE(ErrorOf([&] { ParseItemsData(dat, fix, "lvl"); }).find("corrupted items data 'lvl'"),
                  std::string::npos);
    }
}

// Init(1) makes one rotating point, and after an update its offset lies 3 from the centre (squared
// length 9). Index 1 is past the only point. Init(0) is refused with the message shown.
TEST(PointRotation, OnePointWorksZeroFails) {
    TPointRotation r;
    r.Init(1);
    r.Update(0.5f);
    const TPointF o = r.Offset(0);
    EXPECT_NEAR(o.x * o.x + o.y * o.y, 9.0f, 1e-3f);
    EXPECT_EQ(ErrorOf([&] { r.Angle(1); }), "wring rotators index 1");
    EXPECT_EQ(ErrorOf([&] { r.Init(0); }), "Negative radius and size not allowed in TPointRotation::Init");
}

} // namespace

namespace {

// Random damage to the stored records (inside valid compression) is refused or read, never a crash
// or a read outside the blob.
TEST(ItemsData, RandomDamageIsRefusedOrHarmless) {
    std::vector<TTestItem> items = Row({"a.png", "b.png", "c.png"});
    items[1].mGroup = "pair", items[1].mGroupSize = 2;
    const tools::TBlobBuilder good = scene_test::BuildItemsBlob(items, 0);
    std::srand(7);
    int refused = 0;
    for (int run = 0; run < 400; ++run) {
        TByteVector blob = good.Data();
        for (int k = 0; k < 1 + run % 4; ++k)
            blob[static_cast<size_t>(std::rand()) % blob.size()] = static_cast<uint8_t>(std::rand());
        const TByteVector dat = tools::CompressBlock(blob);
        const TByteVector fixBytes = tools::CompressBlock(good.FixTable());
        try {
            const TItemsData data = ParseItemsData(dat, fixBytes, "damaged");
            EXPECT_GE(data.mBackItem, 0);
            EXPECT_LT(data.mBackItem, static_cast<int>(data.mItems.size()));
        } catch (const TError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
