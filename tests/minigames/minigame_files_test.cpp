// Minigame level files: pictures found by base name, and every refused value ending with its message.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/core/player.h"
#include "game/flow/stage.h"
#include "game/localization/localization.h"
#include "game/minigames/anagram/anagram_task.h"
#include "game/minigames/cards/cards_task.h"
#include "game/minigames/common/minigame_picture.h"
#include "game/minigames/digital_lock/digital_lock_task.h"
#include "game/minigames/mosaic/mosaic_task.h"
#include "game/minigames/table_items/table_items_task.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace minigame_test;
using testing_support::ErrorOf;

namespace {

TEST(MinigamePicture, BaseNameTriesMjpItselfJpgPngThenTheExtensionReplaced) {
    // Pictures are written under game/ in this directory, while the names given to FindPictureFile
    // leave that prefix out.
    testing_support::TTestRoots roots;
    // One case: the files to create, the name asked for and the path the lookup must return, all
    // relative to the case's folder.
    struct Case {
        std::vector<const char*> files;
        const char* name;
        const char* found;
    } cases[] = {
        {{"x.mjp", "x.jpg", "x.png"}, "x", "x.mjp"},
        {{"x.jpg", "x.png"}, "x", "x.jpg"},
        {{"x.png"}, "x", "x.png"},
        {{"x.png", "x.png.jpg"}, "x.png", "x.png"},
        {{"x.mjp"}, "x.jpg", "x.mjp"},
        {{"d.v/x.png"}, "d.v/x", "d.v/x.png"},
    };
    // Counts the cases to name their folders. The error checks after the loop reuse t0, which
    // holds only x pictures, and t5, which holds only d.v/x.png.
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = "t" + std::to_string(n++) + "/";
        for (const char* file : c.files)
            roots.Dir().Write("game/" + folder + file, "picture");
        // The expected result carries the same folder prefix the name was given with, so the
        // lookup returns the whole path of the file and not only the extension it chose.
        EXPECT_EQ(minigame::FindPictureFile(folder + c.name), folder + c.found) << c.name;
    }
    // No candidate for y exists in t0, so the lookup throws, and the message quotes the name as it
    // was asked for.
    EXPECT_EQ(ErrorOf([] { minigame::FindPictureFile("t0/y"); }), "can't find texture file for 't0/y'");
    // A dot in a folder name is no extension.
    EXPECT_EQ(ErrorOf([] { minigame::FindPictureFile("t5/d.v/y"); }),
              "can't find texture file for 't5/d.v/y'");
}

// A level from its options' attributes (name -> value; an empty value leaves the attribute out) and
// its children.
std::string Level(const char* type, std::map<std::string, std::string> attributes,
                  const std::map<std::string, std::string>& changes, const std::string& children) {
    // Changes replace base values by name. Giving a change an empty value is how a case drops a
    // required attribute, since empty values are skipped when the XML is written below.
    for (const auto& [name, value] : changes)
        attributes[name] = value;
    // Attributes come out in the std::map's name order, not in the order the tables list them, and
    // each value is wrapped in single quotes exactly as given.
    std::string xml = std::string("<level game_type='") + type + "'><options";
    for (const auto& [name, value] : attributes)
        if (!value.empty())
            xml += " " + name + "='" + value + "'";
    // The children are placed inside the options element, not beside it.
    return xml + ">" + children + "</options></level>";
}

// Valid cards options: 3 rows by 4 columns make 12 cards, twice the six faces of CardChildren(6),
// so the valid case builds.
const std::map<std::string, std::string> kCardsOptions = {
    {"BackPosX", "40"},      {"BackPosY", "44"},     {"TopMargin", "60"}, {"LeftMargin", "92"},
    {"BottomMargin", "620"}, {"RightMargin", "692"}, {"RowsSize", "3"},   {"ColSize", "4"},
    {"RotateTime", "0.15"},  {"PauseTime", "0.8"}};

// Builds the pictures a cards level needs, then 'faces' CardFace elements, then any extra elements
// after them. The back picture is a parameter so that a case can use a back of another size.
std::string CardChildren(int faces, const std::string& extra = "", const char* back = "parlour_back") {
    std::string s = std::string("<CardBack file='") + back +
                    "'/><Background file='parlour_table'/><Card file='parlour_card'/>";
    // Face pictures cycle through parlour_face1 to parlour_face6. For example, i = 7 gives (6 % 6)
    // + 1 = 1, so any number of faces still names existing files.
    for (int i = 1; i <= faces; ++i)
        s += "<CardFace file='parlour_face" + std::to_string((i - 1) % 6 + 1) + "'/>";
    return s + extra;
}

// One bad level file and the error its build must give.
struct TBadFile {
    std::string mXml;
    std::string mMessage; // the whole message, or its beginning when it ends with "..."
};

// Builds each case with a fresh fixture, so textures and kept packages from one case cannot carry
// into the next. It then compares the text ErrorOf returns with the expected message. Valid files
// are listed with '(no error)' as their message.
void ExpectRefused(const std::vector<TBadFile>& cases,
                   const std::function<void(const TiXmlElement&, TMinigameFixture&)>& build) {
    for (const TBadFile& c : cases) {
        TMinigameFixture f;
        auto doc = f.Parse(c.mXml);
        const std::string error = ErrorOf([&] { build(*doc->RootElement(), f); });
        const std::string dots = "...";
        if (c.mMessage.size() > 3 && c.mMessage.compare(c.mMessage.size() - 3, 3, dots) == 0) {
            EXPECT_EQ(error.substr(0, c.mMessage.size() - 3), c.mMessage.substr(0, c.mMessage.size() - 3))
                << c.mXml;
        } else {
            EXPECT_EQ(error, c.mMessage) << c.mXml;
        }
    }
}

// Worked counts: ColSize 3 makes 3 x 3 = 9 cards, which six faces cannot fill, and RowsSize 4
// makes 16 cards against seven faces. An empty RotateTime drops the attribute. Both tarot_back and
// tarot_face1 mix in a picture whose size differs from the parlour set.
TEST(MinigameFiles, DamagedCardsLevelsAreRefusedWithTheirMessages) {
    const char* t = "minigame_cards";
    const std::string six = CardChildren(6);
    // Building the task is the whole check: the constructor either throws the expected message or
    // succeeds.
    ExpectRefused(
        {
            {Level(t, kCardsOptions, {}, six), "(no error)"},
            {Level(t, kCardsOptions, {{"RotateTime", "0"}}, six),
             "Time of rotation(RotateTime) must be > 0 "},
            // No number of a file is "not a number".
            {Level(t, kCardsOptions, {{"RotateTime", "nan"}}, six), "can't convert 'nan' to float"},
            {Level(t, kCardsOptions, {{"PauseTime", "inf"}}, six), "can't convert 'inf' to float"},
            {Level(t, kCardsOptions, {{"PauseTime", "-1"}}, six), "Time of pause(PauseTime) must be > 0 "},
            {Level(t, kCardsOptions, {{"ColSize", "3"}}, six),
             "Incorrect number of cards 9 for current number of Face Images 6"},
            {Level(t, kCardsOptions, {{"RowsSize", "4"}}, CardChildren(7)),
             "Incorrect number of cards 16 for current number of Face Images 7"},
            {Level(t, kCardsOptions, {{"RowsSize", "0"}}, six), "RowsSize 0 and ColSize 4 must be 1 to 100"},
            {Level(t, kCardsOptions, {{"ColSize", "-2"}}, six), "RowsSize 3 and ColSize -2 must be 1 to 100"},
            {Level(t, kCardsOptions, {{"RowsSize", "100000"}, {"ColSize", "100000"}}, six),
             "RowsSize 100000 and ColSize 100000 must be 1 to 100"},
            {Level(t, kCardsOptions, {}, CardChildren(5, "<CardFace file='parlour_face6' pairs_num='-1'/>")),
             "pairs_num -1 of a CardFace must not be negative"},
            {Level(t, kCardsOptions, {{"BackPosX", "12px"}}, six), "can't convert '12px' to integer"},
            // Faces beyond what the largest board deals would each load a picture.
            {Level(t, kCardsOptions, {}, CardChildren(5001)), "more than 5000 CardFace elements"},
            // Positions far off the screen would overflow the board's sums.
            {Level(t, kCardsOptions, {{"BackPosX", "2147483647"}}, six),
             "BackPosX 2147483647 must be -10000 to 10000"},
            {Level(t, kCardsOptions, {{"RightMargin", "-10001"}}, six),
             "RightMargin -10001 must be -10000 to 10000"},
            {Level(t, kCardsOptions, {{"PauseTime", "fast"}}, six), "can't convert 'fast' to float"},
            {Level(t, kCardsOptions, {{"RotateTime", ""}}, six),
             "can't find attribute 'RotateTime' in element 'options' at line 1 col ..."},
            {Level(t, kCardsOptions, {}, "<Background file='parlour_table'/><Card file='parlour_card'/>"),
             "can't find 'CardBack' xml element"},
            {Level(t, kCardsOptions, {}, CardChildren(5, "<CardFace file='nothing_here'/>")),
             "can't find texture file for 'textures/minigames/cards/nothing_here'"},
            {Level(t, kCardsOptions, {}, CardChildren(6, "", "tarot_back")),
             "Different size of the different cards textures (must be identical)"},
            {Level(t, kCardsOptions, {}, CardChildren(5, "<CardFace file='tarot_face1'/>")),
             "Different size of the different cards textures (must be identical)"},
        },
        [](const TiXmlElement& root, TMinigameFixture& f) { TCardsTask task(root, "cards", f.Services()); });
}

// Both the digits of one code and the number of locks stop at 32. A missing pos_x or code is
// reported with the element's line.
TEST(MinigameFiles, DamagedLockLevelsAreRefusedWithTheirMessages) {
    const char* t = "minigame_digitallock";
    // Only the background is an options attribute here; each lock's place and code are attributes
    // of its own element. Picture names resolve under textures/minigames/, as the last case's
    // message shows.
    const std::map<std::string, std::string> options = {{"Background", "digital_lock/safe"}};
    ExpectRefused(
        {
            {Level(t, options, {}, "<lock pos_x='276' pos_y='250' code='2719'/>"), "(no error)"},
            {Level(t, options, {}, "<lock pos_y='250' code='2719'/>"),
             "can't find attribute 'pos_x' in element 'lock' at line 1 col ..."},
            {Level(t, options, {}, "<lock pos_x='276' pos_y='a' code='2719'/>"),
             "can't convert 'a' to integer"},
            {Level(t, options, {}, "<lock pos_x='99999' pos_y='250' code='2719'/>"),
             "pos_x 99999 must be -10000 to 10000"},
            {Level(t, options, {}, "<lock pos_x='276' pos_y='250' code='" + std::string(33, '7') + "'/>"),
             "a lock's code has 33 digits, at most 32"},
            {Level(t, options, {},
                   [] {
                       // Builds 33 identical valid locks, one more than the limit, so only the
                       // count can be what is refused.
                       std::string locks;
                       for (int i = 0; i < 33; ++i)
                           locks += "<lock pos_x='276' pos_y='250' code='2719'/>";
                       return locks;
                   }()),
             "more than 32 locks"},
            {Level(t, options, {}, "<lock pos_x='276' pos_y='250'/>"),
             "can't find attribute 'code' in element 'lock' at line 1 col ..."},
            {Level(t, options, {{"Background", ""}}, ""),
             "can't find attribute 'Background' in element 'options' at line 1 col ..."},
            {Level(t, options, {{"Background", "digital_lock/none"}}, ""),
             "can't find texture file for 'textures/minigames/digital_lock/none'"},
        },
        [](const TiXmlElement& root, TMinigameFixture& f) {
            // Constructing the task reads and checks the whole file.
            TDigitalLockTask task(root, "lock", f.Services());
        });
}

// Range and count checks give their own messages, and item pictures must sit under table_items/
// with the name's exact case.
TEST(MinigameFiles, DamagedTableLevelsAreRefusedWithTheirMessages) {
    const char* t = "minigame_items_table";
    // Valid options: one row of two columns, two items in all, which the two one-item groups below
    // fill.
    const std::map<std::string, std::string> options = {
        {"BackPosX", "110"},     {"BackPosY", "190"},    {"TopMargin", "0"}, {"LeftMargin", "0"},
        {"BottomMargin", "280"}, {"RightMargin", "280"}, {"RowsSize", "1"},  {"ColSize", "2"}};
    const std::string back = "<Background file='table_items/desk'/>";
    const std::string two = back + "<group><item file='table_items/clock_012'/></group><group>"
                                   "<item file='table_items/fan_019'/></group>";
    // Worked counts: a third group makes 3 items against ColSize 2 times RowsSize 1 = 2, and with
    // RowsSize 2 the same three items fall short of 4. When both margins are out of range,
    // LeftMargin is the one reported.
    ExpectRefused(
        {
            {Level(t, options, {}, two), "(no error)"},
            {Level(t, options, {{"ColSize", "0"}}, back), "RowsSize 1 and ColSize 0 must be at least 1"},
            {Level(t, options, {{"LeftMargin", "-2147483648"}, {"RightMargin", "2147483647"}}, two),
             "LeftMargin -2147483648 must be -10000 to 10000"},
            {Level(t, options, {{"RowsSize", "101"}, {"ColSize", "1"}}, two),
             "RowsSize 101 and ColSize 1 must be at most 100"},
            {Level(t, options, {{"RowsSize", "1"}, {"ColSize", "100000"}}, two),
             "RowsSize 1 and ColSize 100000 must be at most 100"},
            {Level(t, options, {}, two + "<group><item file='table_items/zoo_021'/></group>"),
             "items count(3) must be ColsSize(2)*RowsSize(1)"},
            {Level(t, options, {{"RowsSize", "-1"}, {"ColSize", "-2"}}, back + "<group/>"),
             "RowsSize -1 and ColSize -2 must be at least 1"},
            {Level(t, options, {}, back + "<group><item file='items/clock_012'/></group>"),
             "expectected image with name stating with 'table_items/', but got 'items/clock_012'"},
            {Level(t, options, {}, back + "<group><item file='table_items/Clock_012'/></group>"),
             "item name 'table_items/Clock_012' not found"},
            {Level(t, options, {{"RowsSize", "2"}},
                   two + "<group><item file='table_items/zoo_021'/></group>"),
             "items count(3) must be ColsSize(2)*RowsSize(2)"},
            {Level(t, options, {}, "<group><item file='table_items/clock_012'/></group>"),
             "can't find 'Background' xml element"},
            {Level(t, options, {}, back + "<group><item/></group>"),
             "can't find attribute 'file' in element 'item' at line 1 col ..."},
        },
        [](const TiXmlElement& root, TMinigameFixture& f) {
            // Construction reads the file; nothing is played.
            TTableItemsTask task(root, "table", f.Services());
        });
}

// Valid mosaic options. The harbour painting is 600 x 480, as the messages below show, so 5
// columns and 4 rows cut it into squares of 120.
const std::map<std::string, std::string> kMosaicOptions = {
    {"MovableMosaic", "1"}, {"BackPosX", "32"},     {"BackPosY", "44"},   {"RowsSize", "4"},
    {"ColSize", "5"},       {"RotateTime", "0.25"}, {"Difficulty", "60"}, {"Sensitivity", "5"}};
// The two pictures a mosaic level needs; a second CropImage is refused as a duplicate.
const char* const kMosaicPictures = "<Background file='museum_wall'/><CropImage file='harbour_painting'/>";

// Worked cases: ColSize 4 makes pieces 600 / 4 = 150 wide but 480 / 4 = 120 high. RowsSize 7 does
// not divide 480, and ColSize 7 does not divide 600. Difficulty 100.5 and -1 are both refused. The
// second valid case is a 2 x 2 mosaic with MovableMosaic 0.
TEST(MinigameFiles, DamagedMosaicLevelsAreRefusedWithTheirMessages) {
    const char* t = "minigame_mosaic";
    const std::string pictures = kMosaicPictures;
    ExpectRefused(
        {
            {Level(t, kMosaicOptions, {}, pictures), "(no error)"},
            {Level(t, kMosaicOptions, {{"MovableMosaic", "0"}, {"RowsSize", "2"}, {"ColSize", "2"}},
                   "<Background file='chart_table'/><CropImage file='harbour_chart'/>"),
             "(no error)"},
            {Level(t, kMosaicOptions, {{"RotateTime", "0"}}, pictures),
             "Time of rotation(RotateTime) must be > 0 "},
            {Level(t, kMosaicOptions, {{"Difficulty", "100.5"}}, pictures),
             "Time of pause(PauseTime) must be > 0 and <= 100"},
            {Level(t, kMosaicOptions, {{"Difficulty", "-1"}}, pictures),
             "Time of pause(PauseTime) must be > 0 and <= 100"},
            {Level(t, kMosaicOptions, {{"Difficulty", "nan"}}, pictures), "can't convert 'nan' to float"},
            {Level(t, kMosaicOptions, {{"Sensitivity", "0"}}, pictures),
             "the sensitivity to mouse moving (Sensitivity) must be > 0"},
            {Level(t, kMosaicOptions, {{"BackPosY", "-2147483648"}}, pictures),
             "BackPosY -2147483648 must be -10000 to 10000"},
            {Level(t, kMosaicOptions, {{"RowsSize", "7"}}, pictures),
             "Incorrect rows count 7 for current imade height 480"},
            {Level(t, kMosaicOptions, {{"ColSize", "4"}}, pictures),
             "Squares width 150 is not equal with it height 120"},
            {Level(t, kMosaicOptions, {{"ColSize", "7"}}, pictures),
             "Incorrect columns count 7 for current imade width 600"},
            {Level(t, kMosaicOptions, {{"ColSize", "0"}}, pictures),
             "RowsSize 4 and ColSize 0 must be at least 1"},
            {Level(t, kMosaicOptions, {{"MovableMosaic", "yes"}}, pictures),
             "can't convert 'yes' to integer"},
            {Level(t, kMosaicOptions, {{"Difficulty", "half"}}, pictures), "can't convert 'half' to float"},
            {Level(t, kMosaicOptions, {{"Sensitivity", ""}}, pictures),
             "can't find attribute 'Sensitivity' in element 'options' at line 1 col ..."},
            {Level(t, kMosaicOptions, {}, "<Background file='museum_wall'/>"),
             "can't find 'CropImage' xml element"},
            {Level(t, kMosaicOptions, {}, pictures + std::string("<CropImage file='museum_wall'/>")),
             "duplicate of 'CropImage' xml element found"},
            {Level(t, kMosaicOptions, {}, "<Background file='museum_wall'/><CropImage file='none'/>"),
             "can't find texture file for 'textures/minigames/mosaic/none'"},
        },
        [](const TiXmlElement& root, TMinigameFixture& f) {
            // Constructing the task reads the options and loads both pictures.
            TMosaicTask task(root, "mosaic", f.Services());
        });
}

// Valid anagram options. Phrase is looked up as the localization string _anagram_<Phrase>, as the
// 'nothing' case's message shows.
const std::map<std::string, std::string> kAnagramOptions = {
    {"Phrase", "signboard"}, {"Id", "1"},           {"TopLine", "1"},     {"PosCenterX", "459"},
    {"PosTopY", "150"},      {"LinesX", "12"},      {"LinesY", "4"},      {"CellWidth", "54"},
    {"CellHeight", "66"},    {"NumberPosX", "282"}, {"NumberPosY", "520"}};
// The two pictures an anagram level needs; a second Number is refused as a duplicate.
const char* const kAnagramPictures =
    "<Background file='anagrams/stage09_signboard'/><Number file='anagrams/stage09_signboard_number'/>";

// Cell sizes must be above 0, the other numbers must lie in -10000 to 10000, and Id is read as an
// integer.
TEST(MinigameFiles, DamagedAnagramLevelsAreRefusedWithTheirMessages) {
    const char* t = "minigame_anagram";
    const std::string pictures = kAnagramPictures;
    ExpectRefused(
        {
            {Level(t, kAnagramOptions, {}, pictures), "(no error)"},
            {Level(t, kAnagramOptions, {{"CellWidth", "0"}}, pictures),
             "CellWidth 0 and CellHeight 66 must be > 0"},
            {Level(t, kAnagramOptions, {{"CellHeight", "-5"}}, pictures),
             "CellWidth 54 and CellHeight -5 must be > 0"},
            {Level(t, kAnagramOptions, {{"TopLine", "100000"}}, pictures),
             "TopLine 100000 must be -10000 to 10000"},
            {Level(t, kAnagramOptions, {{"LinesX", "2147483647"}}, pictures),
             "LinesX 2147483647 must be -10000 to 10000"},
            {Level(t, kAnagramOptions, {{"CellWidth", "1000000"}}, pictures),
             "CellWidth 1000000 must be -10000 to 10000"},
            {Level(t, kAnagramOptions, {{"Phrase", "nothing"}}, pictures),
             "Localization string for _anagram_nothing not found"},
            {Level(t, kAnagramOptions, {{"Id", "x"}}, pictures), "can't convert 'x' to integer"},
            {Level(t, kAnagramOptions, {{"LinesY", ""}}, pictures),
             "can't find attribute 'LinesY' in element 'options' at line 1 col ..."},
            {Level(t, kAnagramOptions, {}, "<Background file='anagrams/stage09_signboard'/>"),
             "can't find 'Number' xml element"},
            {Level(t, kAnagramOptions, {},
                   pictures + std::string("<Number file='anagrams/stage09_tide_number'/>")),
             "duplicate of 'Number' xml element found"},
            {Level(t, kAnagramOptions, {},
                   "<Background file='anagrams/none'/><Number file='anagrams/none'/>"),
             "can't find texture file for 'textures/minigames/anagrams/none'"},
        },
        [](const TiXmlElement& root, TMinigameFixture& f) {
            // The task is built while this holder exists. With it, the valid phrase's string is
            // found and the string for 'nothing' is not.
            loc::TLocalizationDataHolder strings(nullptr, 0);
            TAnagramTask task(root, "anagram", f.Services());
        });
}

// A stage whose script starts one task ("t") names the level file it cannot load and its error.
TEST(MinigameFiles, AStageNamesTheMinigameFileItCannotLoad) {
    // The fixture and the roots both exist before the stage files are written under
    // game/levels/stages.
    TMinigameFixture f;
    testing_support::TTestRoots roots;
    // A stage needs a character database and a current player. An empty <c/> database and a
    // default player are set globally here and cleared at the end.
    TCharacterDatabase characters;
    characters.Parse("<c/>", "levels/characters.xml");
    SetCharacterDatabase(&characters);
    TPlayer player;
    SetCurrentPlayer(&player);
    // The dialog script is written as UTF-16 little-endian with its byte-order mark: two mark
    // bytes plus six characters of two bytes each make the 14 given. The explicit length keeps the
    // embedded zero bytes, which would otherwise end the C string after the first character.
    roots.Dir().Write("game/levels/stages/stage09.dia", std::string("\xFF\xFEt\0a\0s\0k\0=\0t\0", 14));
    // Each case is a level file for task t and the inner part of the error its load must give.
    const struct {
        std::string mLevel;
        const char* mMessage;
    } cases[] = {
        {Level("minigame_cards", kCardsOptions, {{"RotateTime", "0"}}, CardChildren(6)),
         "Time of rotation(RotateTime) must be > 0 "},
        {Level("minigame_mosaic", kMosaicOptions, {{"RowsSize", "0"}}, kMosaicPictures),
         "RowsSize 0 and ColSize 5 must be at least 1"},
        {Level("minigame_mosaic", kMosaicOptions, {{"ColSize", "-3"}}, kMosaicPictures),
         "RowsSize 4 and ColSize -3 must be at least 1"},
    };
    // Every case rewrites the same stage09_t.rata2lev, the file that task t of stage09 names, so
    // each load sees only the current case.
    for (const auto& c : cases) {
        roots.Dir().Write("game/levels/stages/stage09_t.rata2lev", c.mLevel);
        // Loading the stage parses its dialog, whose task line loads the level. The level's error
        // therefore arrives wrapped in the messages of the stage, the dialog and the line.
        const std::string error =
            ErrorOf([] { TStage stage("levels/stages/stage09", TMayBe<std::string>(), nullptr, false); });
        EXPECT_EQ(error,
                  std::string("Can't load stage 'levels/stages/stage09':\nDialog parsing: can't parse file "
                              "'levels/stages/stage09.dia':\nat line 1:\nAddTask: can't parse "
                              "'levels/stages/stage09_t.rata2lev':\n") +
                      c.mMessage);
    }
    // Clears the globals set above, so later tests never see pointers to these locals.
    SetCurrentPlayer(nullptr);
    SetCharacterDatabase(nullptr);
}

} // namespace
