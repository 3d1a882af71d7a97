/*
 * Tests TFrameInput's queries and consuming, and TRect containment. TFrame builds an input over
 * its own key, mouse and char vectors. Each case table lists a frame's events together with the
 * answer every query should give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessel/main_loop/frame_input.h"

using namespace tessel;

namespace {

// A frame over its own event lists.
struct TFrame {
    std::vector<TKeyEvent> keys;
    std::vector<TMouseEvent> mice;
    std::vector<TCharEvent> chars;
    TFrameInput input;

    // input points into this object's vectors, so a copy of TFrame would still point at the
    // original's storage. chars(2) adds two default char events, so consuming can be seen to leave
    // or take them.
    TFrame(std::vector<TKeyEvent> k, std::vector<TMouseEvent> m, TPoint cursor = {})
        : keys(std::move(k)), mice(std::move(m)), chars(2) {
        input.mKeyEventCount = static_cast<int>(keys.size());
        input.mKeyEvents = keys.data();
        input.mMouseEventCount = static_cast<int>(mice.size());
        input.mMouseEvents = mice.data();
        input.mCharEventCount = static_cast<int>(chars.size());
        input.mCharEvents = chars.data();
        input.mCursorX = cursor.mX;
        input.mCursorY = cursor.mY;
    }
};

// The same numbers ToDirectInputCode gives for Escape and Space.
constexpr int kEscape = 1;
constexpr int kSpace = 57;

// Both helpers place the event at (5, 5); twice marks a double click.
TMouseEvent Down(TMouseButton b, bool twice = false) {
    return TMouseEvent::Button(b, true, twice, 5, 5);
}
TMouseEvent Up(TMouseButton b) {
    return TMouseEvent::Button(b, false, false, 5, 5);
}

} // namespace

TEST(FrameInput, QueriesTellPressesFromReleasesAndButtonsApart) {
    struct TCase {
        const char* name;
        std::vector<TKeyEvent> keys;
        std::vector<TMouseEvent> mice;
        bool anyPressed, anyKeyPressed, escapePressed, leftPressed, leftReleased, rightPressed;
        int notches;
    };
    // AnyPressed counts key presses and any mouse button press, middle and double clicks included,
    // but no release, move, relative motion or wheel. WheelNotches sums the frame's wheels, 2 + -3
    // = -1. A press and release of one button in the same frame report both.
    const TCase cases[] = {
        {"nothing", {}, {}, false, false, false, false, false, false, 0},
        {"a key released", {{false, kEscape}}, {}, false, false, false, false, false, false, 0},
        {"Escape pressed", {{true, kEscape}}, {}, true, true, true, false, false, false, 0},
        {"another key pressed after Escape let go",
         {{false, kEscape}, {true, kSpace}},
         {},
         true,
         true,
         false,
         false,
         false,
         false,
         0},
        {"left down", {}, {Down(BTN_LEFT)}, true, false, false, true, false, false, 0},
        {"left double click", {}, {Down(BTN_LEFT, true)}, true, false, false, true, false, false, 0},
        {"left up", {}, {Up(BTN_LEFT)}, false, false, false, false, true, false, 0},
        {"right down", {}, {Down(BTN_RIGHT)}, true, false, false, false, false, true, 0},
        {"middle down", {}, {Down(BTN_MIDDLE)}, true, false, false, false, false, false, 0},
        {"moves, relative motion and wheels press nothing",
         {},
         {TMouseEvent::Move(5, 5), TMouseEvent::Relative(0, 3), TMouseEvent::Wheel(2, 5, 5),
          TMouseEvent::Wheel(-3, 5, 5)},
         false,
         false,
         false,
         false,
         false,
         false,
         -1},
        {"down and up in one frame",
         {},
         {Down(BTN_LEFT), Up(BTN_LEFT)},
         true,
         false,
         false,
         true,
         true,
         false,
         0},
    };
    for (const TCase& c : cases) {
        const TFrame f(c.keys, c.mice);
        EXPECT_EQ(f.input.AnyPressed(), c.anyPressed) << c.name;
        EXPECT_EQ(f.input.AnyKeyPressed(), c.anyKeyPressed) << c.name;
        EXPECT_EQ(f.input.KeyPressed(kEscape), c.escapePressed) << c.name;
        EXPECT_EQ(f.input.LeftPressed(), c.leftPressed) << c.name;
        EXPECT_EQ(f.input.ButtonChanged(BTN_LEFT, false), c.leftReleased) << c.name;
        EXPECT_EQ(f.input.ButtonChanged(BTN_RIGHT, true), c.rightPressed) << c.name;
        EXPECT_EQ(f.input.WheelNotches(), c.notches) << c.name;
    }
}

// The area is judged by where the cursor is in the frame, edges as the rectangle counts them.
TEST(FrameInput, LeftPressOverAnAreaGoesByTheCursor) {
    // Read as x 10, y 20, width 30, height 40, inside means 10 <= x <= 39 and 20 <= y <= 59: (39,
    // 59) is inside, while (40, 30), (20, 60) and (9, 30) are not.
    const TRect area{10, 20, 30, 40};
    struct TCase {
        TPoint cursor;
        std::vector<TMouseEvent> mice;
        bool expected;
    };
    // The events sit at (5, 5), outside the area, yet the first two cases hold, so only the
    // frame's cursor counts. Only a left press counts, not a right press or a left release.
    const TCase cases[] = {
        {{10, 20}, {Down(BTN_LEFT)}, true},  {{39, 59}, {Down(BTN_LEFT)}, true},
        {{40, 30}, {Down(BTN_LEFT)}, false}, {{20, 60}, {Down(BTN_LEFT)}, false},
        {{9, 30}, {Down(BTN_LEFT)}, false},  {{20, 30}, {Down(BTN_RIGHT)}, false},
        {{20, 30}, {Up(BTN_LEFT)}, false},   {{20, 30}, {}, false},
    };
    for (const TCase& c : cases) {
        const TFrame f({}, c.mice, c.cursor);
        EXPECT_EQ(f.input.LeftPressedOver(area), c.expected) << c.cursor.mX << "," << c.cursor.mY;
    }
}

TEST(FrameInput, ConsumingTakesOnlyItsKindOfEvents) {
    struct TCase {
        const char* name;
        void (*consume)(TFrameInput&);
        int keys, mice, chars;
    };
    const TCase cases[] = {
        {"keys", [](TFrameInput& i) { i.ConsumeKeys(); }, 0, 1, 2},
        {"mouse", [](TFrameInput& i) { i.ConsumeMouse(); }, 1, 0, 2},
        {"all", [](TFrameInput& i) { i.ConsumeAll(); }, 0, 0, 0},
    };
    // Each consume zeroes the counts of its own kinds and leaves the others, and the queries then
    // see nothing of a consumed kind; only ConsumeAll takes the char events.
    for (const TCase& c : cases) {
        TFrame f({{true, kEscape}}, {Down(BTN_LEFT)});
        c.consume(f.input);
        EXPECT_EQ(f.input.mKeyEventCount, c.keys) << c.name;
        EXPECT_EQ(f.input.mMouseEventCount, c.mice) << c.name;
        EXPECT_EQ(f.input.mCharEventCount, c.chars) << c.name;
        EXPECT_EQ(f.input.KeyPressed(kEscape), c.keys > 0) << c.name;
        EXPECT_EQ(f.input.LeftPressed(), c.mice > 0) << c.name;
    }
}

TEST(Rect, ContainsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    // Covers x from -2 to 1 and y from 3 to 4: left and top edges are in, x + width and y + height
    // are out.
    const TRect r{-2, 3, 4, 2};
    struct TCase {
        TPoint p;
        bool inside;
    };
    const TCase cases[] = {{{-2, 3}, true},  {{1, 4}, true},  {{2, 4}, false}, {{1, 5}, false},
                           {{-3, 3}, false}, {{0, 2}, false}, {{0, 4}, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.mX << "," << c.p.mY;
    EXPECT_FALSE(TRect{}.Contains(TPoint{0, 0})) << "an empty rectangle holds no point";

    // Both corners count as inside, so the width is 447 - 257 + 1 = 191 and the height 182 - 84 +
    // 1 = 99; one past either far corner is outside.
    const TRect corners = TRect::FromCorners(257, 84, 447, 182);
    EXPECT_TRUE(corners.Contains(TPoint{447, 182}));
    EXPECT_FALSE(corners.Contains(TPoint{448, 182}));
    EXPECT_FALSE(corners.Contains(TPoint{447, 183}));
    EXPECT_TRUE(corners.Contains(TPoint{257, 84}));
}
