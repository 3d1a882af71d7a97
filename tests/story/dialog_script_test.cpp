/*
 * Tests how dialog scripts are parsed and loaded: the byte-level encoding checks, line splitting
 * and comments, name checks with line-numbered errors, task lines that register level files with a
 * stage, and the choice of the alternative final script. ParseText runs Parse on text converted to
 * UTF-16 and gives the script a fixed path. The loading tests write files under temporary roots
 * and set the current player and the final-script override, and reset both at the end.
 */
#include <gtest/gtest.h>

#include "game/core/player.h"
#include "game/story/dialog_script.h"
#include "tests/story/story_fakes.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using namespace story_test;
using testing_support::ErrorOf;

namespace {

// The default path matters because task lines build their level file names from it, e.g. stage05
// plus task hall gives stage05_hall.rata2lev.
TDialogScript ParseText(const std::wstring& text, TDialogStage* stage = nullptr,
                        const char* path = "levels/stages/stage05.dia") {
    TDialogScript script;
    script.mPath = path;
    dialog_script::Parse(Utf16(text), script, stage);
    return script;
}

TEST(DialogScript, EncodingIsCheckedBeforeParsing) {
    TDialogScript s;
    EXPECT_EQ(ErrorOf([&] { dialog_script::Parse(Utf16(L"h=x", false), s, nullptr); }),
              "expected l-endian 2-byte UNICODE encoding");
    // A UTF-8 byte-order mark is rejected with the same message as having no mark at all.
    const std::vector<uint8_t> utf8 = {0xEF, 0xBB, 0xBF, 'h', '=', 'x'};
    EXPECT_EQ(ErrorOf([&] { dialog_script::Parse(utf8, s, nullptr); }),
              "expected l-endian 2-byte UNICODE encoding");
    EXPECT_EQ(ErrorOf([&] { dialog_script::Parse({0xFF}, s, nullptr); }),
              "expected l-endian 2-byte UNICODE encoding");
    // Dropping one byte leaves an odd byte count after the mark, which is reported as corruption
    // rather than as the wrong encoding.
    std::vector<uint8_t> odd = Utf16(L"h=abc");
    odd.pop_back();
    EXPECT_EQ(ErrorOf([&] { dialog_script::Parse(odd, s, nullptr); }), "corrupted 2-byte encoding");
    // The mark alone is an empty script.
    EXPECT_EQ(ParseText(L"").mCommands.size(), 0u);
}

TEST(DialogScript, LinesCommentsAndValues) {
    // Expected trace: comment and blank lines give no command, leading whitespace before a name is
    // skipped, and "//" cuts the value but keeps the spaces before it ("Hello "). Only the first
    // '=' splits, so "x=y" survives, and empty values are allowed. Lines are counted from 1,
    // whether they end with CRLF or LF.
    const TDialogScript s = ParseText(L"// heading\r\n"
                                      L"\r\n"
                                      L"   \tpause=1.5\r\n"
                                      L"v=Hello // greeting\n"
                                      L"h=a//b\n"
                                      L"   // only a comment\n"
                                      L"message=x=y \x0416\n"
                                      L"h=\n"
                                      L"fade_to_dark=");
    ASSERT_EQ(s.mCommands.size(), 6u);
    struct {
        const char* name;
        const wchar_t* value;
        int line;
    } const expected[] = {{"pause", L"1.5", 3},          {"v", L"Hello ", 4}, {"h", L"a", 5},
                          {"message", L"x=y \x0416", 7}, {"h", L"", 8},       {"fade_to_dark", L"", 9}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.mCommands[i]->mName, expected[i].name);
        EXPECT_EQ(s.mCommands[i]->mValue, expected[i].value);
        EXPECT_EQ(s.mCommands[i]->mLine, expected[i].line);
    }
}

// A space before '=', a hyphen and a non-ASCII letter all fail the name check; in "value// =3" the
// comment is removed before '=' is looked for, so no '=' is found.
TEST(DialogScript, BadNamesReportTheirLine) {
    struct {
        const wchar_t* text;
        const char* error;
    } const cases[] = {
        {L"h=ok\npause =1.5", "at line 2:\nname of command should contain only [a-z A-Z 0-9 _] characters"},
        {L"h=ok\n\n\n  pers-x=a",
         "at line 4:\nname of command should contain only [a-z A-Z 0-9 _] characters"},
        {L"\x00e9=1", "at line 1:\nname of command should contain only [a-z A-Z 0-9 _] characters"},
        {L"h=1\r\n\r\nfade_to_dark", "at line 3:\nexpected '=' after command"},
        {L"h=1\nvalue// =3", "at line 2:\nexpected '=' after command"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { ParseText(c.text); }), c.error);
}

TEST(DialogScript, TaskLinesRegisterTheirLevelFiles) {
    TFakeStage stage;
    // Both task_view and task register their level, so hall appears twice, while the h line
    // registers nothing.
    const TDialogScript s = ParseText(L"task_view=hall\ntask=hall\nh=x\ntask=cellar", &stage);
    EXPECT_EQ(s.mCommands.size(), 4u);
    const std::vector<std::string> expected = {"levels/stages/stage05_hall.rata2lev|hall",
                                               "levels/stages/stage05_hall.rata2lev|hall",
                                               "levels/stages/stage05_cellar.rata2lev|cellar"};
    EXPECT_EQ(stage.mAdded, expected);
    // Without a stage nothing is registered.
    EXPECT_EQ(ParseText(L"task=hall").mCommands.size(), 1u);
    // Only the last path part loses its extension, so the dot in "a.b" stays and a name without an
    // extension just gets the suffix.
    EXPECT_EQ(dialog_script::TaskLevelPath("a.b/stage", "x"), "a.b/stage_x.rata2lev");
    EXPECT_EQ(dialog_script::TaskLevelPath("levels\\stages\\s1.dia", "x"), "levels\\stages\\s1_x.rata2lev");
}

TEST(DialogScript, AlternativeFinalScriptBothWays) {
    using dialog_script::ResolvePaths;
    // With the flag on, stage22 is read from its _2 variant even when written in capitals, while
    // the canonical path keeps the caller's spelling; stage21 has no variant.
    const auto on = ResolvePaths("levels/stages/STAGE22.dia", true);
    EXPECT_EQ(on.mRead, "levels/stages/stage22_2.dia");
    EXPECT_EQ(on.mCanonical, "levels/stages/STAGE22.dia");
    const auto off = ResolvePaths("levels/stages/stage22.dia", false);
    EXPECT_EQ(off.mRead, "levels/stages/stage22.dia");
    // Reading the variant directly still maps the canonical path back to stage22.dia.
    const auto direct = ResolvePaths("levels\\stages\\stage22_2.dia", false);
    EXPECT_EQ(direct.mRead, "levels\\stages\\stage22_2.dia");
    EXPECT_EQ(direct.mCanonical, "levels\\stages/stage22.dia");
    EXPECT_EQ(ResolvePaths("levels/stages/stage21.dia", true).mRead, "levels/stages/stage21.dia");
}

TEST(DialogScript, LoadPicksTheFinalScriptByThePlayersOfficeState) {
    testing_support::TTestRoots roots;
    roots.Dir().Write("game/levels/stages/stage22.dia", Utf16String(L"h=plain\ntask=end"));
    roots.Dir().Write("game/levels/stages/stage22_2.dia", Utf16String(L"h=alternative\ntask=end"));
    TPlayer player;
    SetCurrentPlayer(&player);
    struct {
        std::vector<int> state;
        int override;
        const wchar_t* text;
    } const cases[] = {
        {{1, 1, 1}, -1, L"alternative"}, {{}, -1, L"alternative"}, {{1, 0, 1}, -1, L"plain"},
        {{1, 0, 1}, 1, L"alternative"},  {{1, 1, 1}, 0, L"plain"},
    };
    for (const auto& c : cases) {
        player.mOfficeState.MiniGamesState = c.state;
        dialog_script::SetAlternativeFinalOverride(c.override);
        TFakeStage stage;
        const TDialogScript s = LoadDialogScript("levels/stages/stage22.dia", &stage);
        EXPECT_EQ(s.mCommands[0]->mValue, c.text);
        EXPECT_EQ(s.mPath, "levels/stages/stage22.dia");
        // Task files keep the name of the final stage either way.
        EXPECT_EQ(stage.mAdded[0], "levels/stages/stage22_end.rata2lev|end");
    }
    dialog_script::SetAlternativeFinalOverride(-1);
    SetCurrentPlayer(nullptr);
}

TEST(DialogScript, LoadErrorsNameTheFile) {
    testing_support::TTestRoots roots;
    roots.Dir().Write("game/levels/s.dia", Utf16String(L"h=1\nh=2\n bad name=3"));
    EXPECT_EQ(
        ErrorOf([] { LoadDialogScript("levels/s.dia", nullptr); }),
        "Dialog parsing: can't parse file 'levels/s.dia':\nat line 3:\nname of command should contain only "
        "[a-z A-Z 0-9 _] characters");
    // Written without a byte-order mark, so loading fails on encoding.
    roots.Dir().Write("game/levels/u8.dia", "h=1");
    EXPECT_EQ(ErrorOf([] { LoadDialogScript("levels/u8.dia", nullptr); }),
              "Dialog parsing: can't parse file 'levels/u8.dia':\nexpected l-endian 2-byte UNICODE encoding");
    // Only the prefix is checked for a missing file, since the rest of that message comes from the
    // file layer.
    EXPECT_NE(ErrorOf([] {
                  LoadDialogScript("levels/missing.dia", nullptr);
              }).find("Dialog parsing: can't parse file 'levels/missing.dia':\n"),
              std::string::npos);
}

} // namespace
