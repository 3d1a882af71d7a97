/*
 * Tests the character table and how characters are placed and drawn. TCharacterDatabase::Parse
 * reads each <char> element into a TCharacter that Find returns by name, and it rejects bad or
 * out-of-range values with an error wrapped first in the character's name and then in the file's
 * name. characters::Place turns an appearance type and a visibility from 0 to 1 into a position
 * and an alpha, and SwayOffset gives a small offset that depends on a phase. TStageCharacters
 * gives each stage its own characters and looks up each one's portrait file on the first Get.
 */
#include <gtest/gtest.h>

#include "game/story/characters.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// Wraps <char> elements in the root element that every table needs, so each case spells out only
// its characters.
std::string Table(const std::string& chars) {
    return "<characters>" + chars + "</characters>";
}

// A complete, valid character that the other cases copy, extend or alter; every attribute is
// present and in range, so any error a case gets comes from what that case changed.
const char* kAnna =
    "<char name='anna' appear='left' appear_time='0.5' disappear_time='0.25' image='anna_p' x='100' "
    "y='0' dialog_x='330' dialog_y='300' is_tail_left='1'/>";

// The trailing <other/> is not a <char> and is passed over: the table still holds exactly two
// characters.
TEST(Characters, TableReadsEveryAttribute) {
    TCharacterDatabase db;
    db.Parse(
        Table(std::string(kAnna) +
              "<char name='bob' appear='blend' appear_time='0' disappear_time='1.5' image='b' x='-4' y='12' "
              "dialog_x='40' dialog_y='2' is_tail_left='0'/><other/>")
            .c_str(),
        "levels/characters.xml");
    ASSERT_EQ(db.All().size(), 2u);
    const TCharacter& a = db.Find("anna");
    EXPECT_EQ(a.mAppear, AT_LEFT);
    EXPECT_FLOAT_EQ(a.mAppearTime, 0.5f);
    EXPECT_FLOAT_EQ(a.mDisappearTime, 0.25f);
    EXPECT_EQ(a.mImage, "anna_p");
    EXPECT_EQ(a.mX, 100);
    EXPECT_EQ(a.mDialogX, 330);
    EXPECT_EQ(a.mDialogY, 300);
    EXPECT_TRUE(a.mIsTailLeft);
    const TCharacter& b = db.Find("bob");
    EXPECT_EQ(b.mAppear, AT_BLEND);
    EXPECT_EQ(b.mX, -4);
    EXPECT_EQ(b.mY, 12);
    EXPECT_FALSE(b.mIsTailLeft);
    // An unknown name raises an error instead of returning an empty character.
    EXPECT_EQ(ErrorOf([&] { db.Find("carl"); }), "can't find character 'carl'");
    // Without a title and a tint the bubble keeps its plain look.
    EXPECT_TRUE(a.mTitle.empty());
    EXPECT_EQ(a.mTint, 0u);
}

// The title arrives as UTF-8 bytes and is read into a wide string; the tint is read as hexadecimal
// digits, so cfb2d4 becomes 0xCFB2D4.
TEST(Characters, TitleAndTintNameAndColourTheSpeakersBubble) {
    TCharacterDatabase db;
    db.Parse(
        Table("<char name='o' title='Madame \xC3\x93rsolya' tint='cfb2d4' appear='blend' appear_time='0' "
              "disappear_time='0' image='o' x='0' y='0' dialog_x='0' dialog_y='0' is_tail_left='0'/>")
            .c_str(),
        "levels/characters.xml");
    EXPECT_EQ(db.Find("o").mTitle, L"Madame \u00D3rsolya");
    EXPECT_EQ(db.Find("o").mTint, 0xCFB2D4u);
    // A word, an empty value and digits followed by non-hex letters all fail the colour
    // conversion, and the message names the character inside the file.
    for (const char* bad : {"purple", "", "12zz"}) {
        TCharacterDatabase other;
        // Position 6 is just after "<char ", so the tint attribute goes in front of name and the
        // rest of kAnna stays valid.
        const std::string xml = Table(std::string(kAnna).replace(6, 0, "tint='" + std::string(bad) + "' "));
        EXPECT_EQ(ErrorOf([&] { other.Parse(xml.c_str(), "levels/characters.xml"); }),
                  "error during parsing file 'levels/characters.xml':\n'error during parsing character "
                  "'anna':\n'can't convert '" +
                      std::string(bad) + "' to a colour''")
            << bad;
    }
}

TEST(Characters, TableErrors) {
    const std::string file = "error during parsing file 'levels/characters.xml':\n'";
    const std::string inAnna = file + "error during parsing character 'anna':\n'";
    // Replaces the value of one attribute of kAnna. The search includes the leading space so that
    // " x='" cannot match inside "dialog_x='", and start skips the space, the name, '=' and the
    // quote, which is the name's size plus 3.
    auto bad = [](const std::string& attribute, const std::string& value) {
        std::string c = kAnna;
        const size_t at = c.find(" " + attribute + "='");
        const size_t start = at + attribute.size() + 3;
        c.replace(start, c.find('\'', start) - start, value);
        return c;
    };
    // The cases cover a duplicate name, a wrongly cased enum word, negative times, non-numbers,
    // and coordinates outside -10000..10000 up to the int limits; a missing attribute is reported
    // with its line and column.
    struct {
        std::string xml;
        std::string error;
    } const cases[] = {
        {Table(std::string(kAnna) + kAnna), file + "duplicated character name 'anna''"},
        {Table(bad("appear", "Left")),
         inAnna + "can't convert 'Left' to appear type of character(expected 'left/right/bottom/blend')''"},
        {Table(bad("appear_time", "-1")), inAnna + "error, 'appear_time' can't be less than zero''"},
        {Table(bad("disappear_time", "-0.5")), inAnna + "error, 'disappear_time' can't be less than zero''"},
        {Table(bad("x", "ten")), inAnna + "can't convert 'ten' to integer''"},
        {Table(bad("x", "2147483647")), inAnna + "x 2147483647 must be -10000 to 10000''"},
        {Table(bad("y", "-10001")), inAnna + "y -10001 must be -10000 to 10000''"},
        {Table(bad("dialog_x", "99999")), inAnna + "dialog_x 99999 must be -10000 to 10000''"},
        {Table(bad("dialog_y", "-2147483648")), inAnna + "dialog_y -2147483648 must be -10000 to 10000''"},
        {Table(bad("appear_time", "soon")), inAnna + "can't convert 'soon' to float''"},
        {Table("<char name='c' appear='left'/>"),
         file +
             "error during parsing character 'c':\n'can't find attribute 'appear_time' in element 'char' at "
             "line 1 col 13''"},
    };
    // Each case uses a new database, so the duplicate check sees only that case's table.
    for (const auto& c : cases) {
        TCharacterDatabase db;
        EXPECT_EQ(ErrorOf([&] { db.Parse(c.xml.c_str(), "levels/characters.xml"); }), c.error);
    }
}

// The expected values fit a 1024 by 768 screen. The top is 768 - 600 = 168. AT_LEFT slides in by
// mX plus the width: at v 0.5, 100 - 0.5 * 400 = -100. AT_RIGHT slides in from 1024: 1024 - 0.5 *
// 924 = 562. AT_BOTTOM rises from a top of 768. AT_BLEND keeps its place and changes only the
// alpha: 255 * 0.5 gives 127.
TEST(Characters, PlacementByAppearanceAndVisibility) {
    TCharacter c;
    c.mX = 100;
    c.mY = 0;
    c.mPortrait.mWidth = 300;
    c.mPortrait.mHeight = 600;
    struct {
        TAppearType appear;
        float v;
        float left, top;
        uint32_t alpha;
    } const cases[] = {
        {AT_LEFT, 0.5f, -100.0f, 168.0f, 255},  {AT_LEFT, 1.0f, 100.0f, 168.0f, 255},
        {AT_RIGHT, 0.0f, 1024.0f, 168.0f, 255}, {AT_RIGHT, 0.5f, 562.0f, 168.0f, 255},
        {AT_BOTTOM, 0.0f, 100.0f, 768.0f, 255}, {AT_BOTTOM, 1.0f, 100.0f, 168.0f, 255},
        {AT_BLEND, 0.5f, 100.0f, 168.0f, 127},
    };
    for (const auto& k : cases) {
        c.mAppear = k.appear;
        const characters::TPlacement p = characters::Place(c, k.v);
        EXPECT_FLOAT_EQ(p.mLeft, k.left) << k.appear;
        EXPECT_FLOAT_EQ(p.mTop, k.top) << k.appear;
        // The alpha is the top byte of the ARGB colour.
        EXPECT_EQ(p.mColour >> 24, k.alpha) << k.appear;
    }
    // A positive mY moves the portrait down by that much: 168 + 20 = 188.
    c.mY = 20; // below the bottom edge
    EXPECT_FLOAT_EQ(characters::Place(c, 1.0f).mTop, 188.0f);
    // Steps of 0.37 over 50 units of phase sample many points of the sway; dx stays within half a
    // pixel and dy stays between 0.5 and 1.5.
    for (double phase = 0.0; phase < 50.0; phase += 0.37) {
        float dx = 0.0f, dy = 0.0f;
        characters::SwayOffset(phase, dx, dy);
        EXPECT_LE(std::abs(dx), 0.5f);
        EXPECT_GE(dy, 0.5f);
        EXPECT_LE(dy, 1.5f);
    }
}

// anna has both portrait files, bob has only the .png and eve has neither, which covers the
// preference, the fallback and the failure.
TEST(Characters, StageInstancesLookForTheirPortraits) {
    testing_support::TTestRoots roots;
    TCharacterDatabase db;
    db.Parse(
        Table(std::string(kAnna) +
              "<char name='bob' appear='right' appear_time='0' disappear_time='0' image='bob_p' x='0' y='0' "
              "dialog_x='0' dialog_y='0' is_tail_left='0'/>"
              "<char name='eve' appear='right' appear_time='0' disappear_time='0' image='eve_p' x='0' y='0' "
              "dialog_x='0' dialog_y='0' is_tail_left='0'/>")
            .c_str(),
        "levels/characters.xml");
    roots.Dir().Write("game/textures/characters/anna_p.mjp", "x");
    roots.Dir().Write("game/textures/characters/anna_p.png", "x");
    roots.Dir().Write("game/textures/characters/bob_p.png", "x");
    // Building the stage does not check portraits: eve is in the table without a texture and no
    // error comes until she is asked for.
    TStageCharacters stage(db, nullptr);
    // An empty name and "void" both mean that no character is shown: they give nullptr, not an
    // error.
    EXPECT_EQ(stage.Get(""), nullptr);
    EXPECT_EQ(stage.Get("void"), nullptr);
    TCharacter* anna = stage.Get("anna");
    ASSERT_NE(anna, nullptr);
    // When both files exist the .mjp is chosen; the expected paths leave out the game/ folder the
    // files were written under.
    EXPECT_EQ(anna->mPortraitPath, "textures/characters/anna_p.mjp");
    // A second Get returns the same instance, so changes made to a stage's character last.
    EXPECT_EQ(stage.Get("anna"), anna);
    EXPECT_EQ(stage.Get("bob")->mPortraitPath, "textures/characters/bob_p.png");
    // The error names both paths it tried, in the order .mjp then .png.
    EXPECT_EQ(ErrorOf([&] { stage.Get("eve"); }),
              "can't find 'eve_p' character texture ('textures/characters/eve_p.mjp' or "
              "'textures/characters/eve_p.png')");
    EXPECT_EQ(ErrorOf([&] { stage.Get("zed"); }), "can't find character 'zed'");
}

} // namespace
