#include <gtest/gtest.h>

#include <vector>

#include "game/core/tooltip.h"
#include "game/flow/frame_rules.h"

using namespace zel;
using tessel::TFrameInput;
using tessel::TKeyEvent;
using tessel::TMouseEvent;

namespace {

struct TFrame {
    std::vector<TKeyEvent> keys;
    std::vector<TMouseEvent> mouse;
    TFrameInput input{};
    TFrame(std::vector<TKeyEvent> k, std::vector<TMouseEvent> m = {})
        : keys(std::move(k)), mouse(std::move(m)) {
        input.mKeyEventCount = static_cast<int>(keys.size());
        input.mKeyEvents = keys.data();
        input.mMouseEventCount = static_cast<int>(mouse.size());
        input.mMouseEvents = mouse.data();
        input.mDt = 0.02f;
    }
};

TKeyEvent Down(int code) {
    return TKeyEvent{true, code};
}
TKeyEvent Up(int code) {
    return TKeyEvent{false, code};
}

TEST(FrameRules, CheatSequenceTogglesOnlyWhenTypedInOrder) {
    const int q = 16, u = 22, i = 23, v = 47, a = 30, l = 38, x = 45;
    TFrameRules rules;
    int toggles = 0;
    for (int code : {q, u, i, v, a, l})
        toggles += rules.CheatSequence(TFrame({Down(code), Up(code)}).input);
    EXPECT_EQ(toggles, 1);
    toggles = 0;
    for (int code : {q, u, i, x, v, a, l}) // an extra key inside restarts the count
        toggles += rules.CheatSequence(TFrame({Down(code)}).input);
    EXPECT_EQ(toggles, 0);
    for (int code : {q, u, i}) // key releases alone do not reset it
        toggles +=
            rules.CheatSequence(TFrame({Down(code)}).input) + rules.CheatSequence(TFrame({Up(code)}).input);
    for (int code : {v, a, l})
        toggles += rules.CheatSequence(TFrame({Down(code)}).input);
    EXPECT_EQ(toggles, 1);
}

TEST(FrameRules, AltEnterNeedsAnAltKeyHeld) {
    TFrameRules rules;
    EXPECT_FALSE(rules.AltEnter(TFrame({Down(28)}).input));
    EXPECT_TRUE(rules.AltEnter(TFrame({Down(56), Down(28)}).input));
    EXPECT_TRUE(rules.AltEnter(TFrame({Down(156)}).input)); // left Alt still held
    EXPECT_FALSE(rules.AltEnter(TFrame({Up(56), Down(28)}).input));
    EXPECT_TRUE(rules.AltEnter(TFrame({Down(184), Down(156)}).input));
    TFrame frame({Down(28)});
    TFrameRules::Freeze(frame.input);
    EXPECT_EQ(frame.input.mKeyEventCount, 0);
    EXPECT_EQ(frame.input.mDt, 0.0f);
}

TEST(FrameRules, LetterboxClampAndCursor) {
    TMouseEvent move{};
    move.mType = tessel::ME_MOVE;
    move.mX = 300;
    move.mY = 100;
    TMouseEvent wheel{};
    wheel.mType = tessel::ME_WHEEL;
    wheel.mX = 300;
    wheel.mY = 100;
    TFrame frame({}, {move, wheel});
    frame.input.mCursorX = 300;
    frame.input.mCursorY = 100;
    frame.input.mDt = 0.5f;
    tessel::d3d::TViewportRect v;
    v.wholeTarget = false;
    v.x = 128;
    v.y = 16;
    v.width = 1024;
    v.height = 768;
    TFrameRules::CorrectLetterbox(frame.input, v);
    TFrameRules::ClampFrameTime(frame.input);
    EXPECT_EQ(frame.input.mCursorX, 172);
    EXPECT_EQ(frame.mouse[0].mX, 172);
    EXPECT_EQ(frame.mouse[0].mY, 84);
    EXPECT_EQ(frame.mouse[1].mX, 300); // wheel events keep theirs
    EXPECT_FLOAT_EQ(frame.input.mDt, 0.3f);

    TFrameRules rules;
    TFrameInput f{};
    f.mSystemCursorVisible = false;
    f.mCursorY = 5;
    rules.CursorRule(f, true);
    EXPECT_FALSE(f.mSystemCursorVisible);
    f.mCursorY = -3; // left upwards: the system cursor shows
    rules.CursorRule(f, true);
    EXPECT_TRUE(f.mSystemCursorVisible);
    f.mCursorY = 10; // back: the configured choice again
    rules.CursorRule(f, true);
    EXPECT_FALSE(f.mSystemCursorVisible);
}

} // namespace

// A tooltip's box stays 10 pixels inside the screen, and one that would not fit right of the pointer
// goes to its left rather than under it.
TEST(Tooltip, BoxStaysInsideTheScreenAndClearOfThePointer) {
    struct TCase {
        float pointerX, width, textX;
    };
    const TCase cases[] = {
        {100.0f, 200.0f, 118.0f}, // right of the pointer
        {786.0f, 200.0f, 804.0f}, // the box ends at 1014 exactly
        {900.0f, 200.0f, 682.0f}, // left of it: the box ends 8 pixels left of the pointer
        {60.0f, 950.0f, 20.0f},   // fits neither side: from the left margin
    };
    for (const TCase& c : cases)
        EXPECT_FLOAT_EQ(TooltipTextX(c.pointerX, c.width), c.textX) << c.pointerX << " " << c.width;
}
