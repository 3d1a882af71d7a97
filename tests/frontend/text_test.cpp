/*
 * Checks TTextEdit and WrapText by running inputs through them and comparing the results. Key
 * steps built by C and K go to Process one at a time, and the tests then compare mText and mCaret.
 * NameRule is hooked in through mAccept, with its font passed as mAcceptData, to limit what may be
 * typed. ProcessFrame gets a TFrameBuilder record. WrapText runs on a font where every character
 * is 10 pixels wide.
 */
#include <gtest/gtest.h>

#include "game/frontend/text_edit.h"
#include "tests/frontend/ui_fixture.h"

using namespace zel;

namespace {

// The player-name rule: narrower than 230 pixels in the name font, under 49 characters, no backslash.
bool NameRule(void* font, wchar_t c, const TTextEdit& edit) {
    // The rule measures the text already in the buffer, before c goes in. At 48 characters size()
    // < 49 still holds, so the 49th character is let in; at 49 the next one is refused.
    const TFont& f = *static_cast<const TFont*>(font);
    return TextWidth(f, edit.mText.c_str(), nullptr, 1.0f, 0.0f) < 230.0f && edit.mText.size() < 49 &&
           c != L'\\';
}

// One input step: character says whether code holds a character or a TEditKey value.
struct TKeyStep {
    bool character;
    uint16_t code;
    bool control;
};
// A character step; control marks it as typed with the control key, and the cases expect such
// steps to be dropped.
TKeyStep C(wchar_t c, bool control = false) {
    return {true, static_cast<uint16_t>(c), control};
}
// An editing-key step, never marked as control.
TKeyStep K(TEditKey k) {
    return {false, static_cast<uint16_t>(k), false};
}

} // namespace

TEST(TextEdit, CharactersAndTheFiveEditingKeys) {
    struct TCase {
        const char* name;
        std::vector<TKeyStep> steps;
        bool multiLine;
        std::wstring text;
        int caret;
    };
    // The expected text and caret show the rules. A character with control set, or a code below
    // 0x20, is dropped. Left stops at 0 and Right stops at the end. Backspace at the start and
    // Delete at the end do nothing. Enter does nothing on one line. On many lines Enter writes a
    // backslash, the same break mark WrapText uses, but not into an empty buffer.
    const std::vector<TCase> cases = {
        {"typing", {C('a'), C('b'), C('c')}, false, L"abc", 3},
        {"control and control codes ignored", {C('a'), C('x', true), C(0x1F), C('b')}, false, L"ab", 2},
        {"insert in the middle", {C('a'), C('c'), K(EK_LEFT), C('b')}, false, L"abc", 2},
        {"backspace", {C('a'), C('b'), C('c'), K(EK_LEFT), K(EK_BACKSPACE)}, false, L"ac", 1},
        {"backspace at the start", {C('a'), K(EK_LEFT), K(EK_BACKSPACE)}, false, L"a", 0},
        {"delete", {C('a'), C('b'), K(EK_LEFT), K(EK_LEFT), K(EK_DELETE)}, false, L"b", 0},
        {"delete at the end", {C('a'), K(EK_DELETE)}, false, L"a", 1},
        {"left stops at 0, right at the end",
         {C('a'), K(EK_LEFT), K(EK_LEFT), K(EK_RIGHT), K(EK_RIGHT)},
         false,
         L"a",
         1},
        {"enter on one line", {C('a'), K(EK_ENTER)}, false, L"a", 1},
        {"enter on many lines", {C('a'), K(EK_ENTER), C('b')}, true, L"a\\b", 3},
        {"enter at the start", {K(EK_ENTER)}, true, L"", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case, so that text and caret never carry over from the last case.
        TTextEdit edit;
        edit.mMultiLine = c.multiLine;
        for (const TKeyStep& s : c.steps)
            edit.Process(TCharEvent{s.character, s.code, s.control}, s.control);
        EXPECT_EQ(edit.mText, c.text);
        EXPECT_EQ(edit.mCaret, c.caret);
    }
}

TEST(TextEdit, NameRuleRefusesTheFiftiethCharacterAndBackslashes) {
    TFont narrow; // 4 pixels a character: the length limit comes first
    narrow.mCharMap.assign(65536, 0xFFFF);
    narrow.mFallback.mB = 4.0f;
    TTextEdit edit;
    edit.mAccept = NameRule;
    edit.mAcceptData = &narrow;
    // A backslash is refused even when the buffer is empty, because NameRule tests the character
    // itself.
    edit.Process(TCharEvent{true, '\\', false}, false);
    EXPECT_TRUE(edit.mText.empty());
    for (int i = 0; i < 60; ++i)
        edit.Process(TCharEvent{true, 'x', false}, false);
    // 60 characters offered, 49 kept: at 49 characters × 4 pixels the text is 196 wide, so only
    // the length test stops the rest.
    EXPECT_EQ(edit.mText.size(), 49u);
    // WouldAccept asks the rule about a character without changing the text.
    EXPECT_FALSE(edit.WouldAccept(L'y'));
    // Editing keys still work on a full buffer, and make room again.
    edit.Process(TCharEvent{false, EK_BACKSPACE, false}, false);
    EXPECT_EQ(edit.mText.size(), 48u);
    EXPECT_TRUE(edit.WouldAccept(L'y'));

    TFont wide; // 10 pixels a character: the width limit comes first (23 x 10 = 230 is not narrower)
    wide.mCharMap.assign(65536, 0xFFFF);
    wide.mFallback.mB = 10.0f;
    TTextEdit name;
    name.mAccept = NameRule;
    name.mAcceptData = &wide;
    for (int i = 0; i < 30; ++i)
        name.Process(TCharEvent{true, 'x', false}, false);
    // The 23rd character still goes in, since 22 × 10 = 220 < 230. Once 23 are in, the width
    // reaches 230 and the rule refuses any more.
    EXPECT_EQ(name.mText.size(), 23u);
}

TEST(TextEdit, ReadsTheFramesCharacterEvents) {
    testing_support::TFrameBuilder f;
    // The '!' is marked as control and is dropped. EK_LEFT then puts the caret between 'h' and
    // 'i', so '-' lands in the middle.
    f.Char('h').Char('i').Char('!', true).Edit(EK_LEFT).Char('-');
    TTextEdit edit;
    edit.ProcessFrame(f.Input());
    EXPECT_EQ(edit.mText, L"h-i");
}

TEST(WrapText, BreaksAtTheLastSpaceBeforeTheWidth) {
    TFont font; // 10 pixels a character
    font.mCharMap.assign(65536, 0xFFFF);
    font.mFallback.mB = 10.0f;
    struct TCase {
        std::wstring in;
        float width;
        std::wstring out;
    };
    // The font is 10 pixels a character, so "aaaa bbbb" is 90 wide and 100 with its trailing
    // space. That fits under 101 but not under 100.
    const std::vector<TCase> cases = {
        {L"aaaa bbbb cccc", 101.0f, L"aaaa bbbb\\cccc"},
        {L"aaaa bbbb cccc", 100.0f, L"aaaa\\bbbb cccc"}, // the space after "bbbb" counts towards the width
        {L"aaaa bbbb cccc", 90.0f, L"aaaa\\bbbb\\cccc"}, // "aaaa bbbb" is exactly 90: breaks
        {L"aaaa bbbb cccc", 1000.0f, L"aaaa bbbb cccc"},
        {L"aaaaaaaaaaaaaaaaaaaaaaaa", 50.0f, L"aaaaaaaaaaaaaaaaaaaaaaaa"}, // no space: unchanged
        {L"aaaaaaaaaa bb", 50.0f, L"aaaaaaaaaa\\bb"},                      // a long word keeps its own line
        {L"aa\\bb cc dd", 61.0f, L"aa\\bb cc\\dd"},                        // existing breaks stay
        {L"a b c d e f", 41.0f, L"a b\\c d\\e f"},
        {L"", 10.0f, L""},
    };
    for (const TCase& c : cases) {
        std::wstring text = c.in;
        WrapText(text, font, c.width);
        // The wide input is narrowed only for the failure message; every input here is ASCII.
        EXPECT_EQ(text, c.out) << std::string(c.in.begin(), c.in.end()) << " at " << c.width;
    }
}
