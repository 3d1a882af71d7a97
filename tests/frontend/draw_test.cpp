/*
 * Tests drawing of UI pieces by reading back the quads the sprite batcher sends to a fake device.
 * The helpers flush the batch and turn each group of four vertices from clip space into a pixel
 * rectangle on a 1024 by 768 screen, with the quad's alpha. The rectangles are then compared with
 * hand-worked layouts: the stretched frame's pieces, the path of the dialog frame's sparks, button
 * images per state, and the glow pictures behind text buttons and their fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/frontend/button.h"
#include "game/frontend/dialog_frame.h"
#include "tests/frontend/ui_fixture.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

// An integer pixel rectangle. The ordering lets a test sort quads, so the order they were drawn in
// does not matter.
struct TQuadRect {
    int left, top, right, bottom;
    bool operator==(const TQuadRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator<(const TQuadRect& o) const {
        return std::tie(left, top, right, bottom) < std::tie(o.left, o.top, o.right, o.bottom);
    }
};
std::ostream& operator<<(std::ostream& os, const TQuadRect& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// Screen rectangles of the quads the batcher drew, with the alpha of each quad's first vertex.
std::vector<std::pair<TQuadRect, int>> DrawnQuads(TFrameBuilder& f) {
    // Flushing sends any batched quads to the fake device, so none are missed.
    f.mKeeper.Flush();
    std::vector<std::pair<TQuadRect, int>> out;
    for (const auto& d : f.mDevice.mDraws)
        for (size_t i = 0; i + 3 < d.mVertices.size(); i += 4) {
            float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
            for (size_t k = i; k < i + 4; ++k) {
                // Clip space -1..1 maps onto 1024 by 768 pixels, with y flipped. Adding 0.5 undoes
                // the half-pixel shift in the vertices: a vertex at clip x -1 - 1/1024 gives
                // (-1/1024) * 512 + 0.5 = 0.
                const float x = (d.mVertices[k].x + 1.0f) * 512.0f + 0.5f;
                const float y = (1.0f - d.mVertices[k].y) * 384.0f + 0.5f;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
            // The alpha is the top byte of the first vertex's packed colour.
            out.push_back({TQuadRect{static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)),
                                     static_cast<int>(std::lround(r)), static_cast<int>(std::lround(b))},
                           static_cast<int>(d.mVertices[i].colour >> 24)});
        }
    return out;
}

// The rectangles alone, sorted.
std::vector<TQuadRect> Quads(TFrameBuilder& f) {
    std::vector<TQuadRect> out;
    for (const auto& q : DrawnQuads(f))
        out.push_back(q.first);
    // Sorted, so a test can compare against a list in any drawing order.
    std::sort(out.begin(), out.end());
    return out;
}

// The quads with an area (glyphs of the test font have none).
std::vector<std::pair<TQuadRect, int>> Pictures(TFrameBuilder& f) {
    std::vector<std::pair<TQuadRect, int>> out;
    for (const auto& q : DrawnQuads(f))
        if (q.first.right > q.first.left && q.first.bottom > q.first.top)
            out.push_back(q);
    return out;
}

// A sprite of the given size using the whole texture, enough for the batcher to place a quad.
d3d::TSprite Box(int w, int h) {
    d3d::TSprite s;
    s.mWidth = w;
    s.mHeight = h;
    s.mUSpan = s.mVSpan = 1.0f;
    return s;
}

} // namespace

TEST(StretchFrame, CornersStayAndEdgesStretchBetweenThem) {
    TFakeUiResources ui;
    TFrameBuilder f;
    // Corners first (10 by 10), then the two horizontal edges (20 by 4), then the two vertical
    // edges (4 by 20).
    std::array<d3d::TSprite, 8> pieces = {Box(10, 10), Box(10, 10), Box(10, 10), Box(10, 10),
                                          Box(20, 4),  Box(20, 4),  Box(4, 20),  Box(4, 20)};
    TStretchFrame frame(pieces);
    EXPECT_EQ(frame.mPieces[4].mWidth, 18); // one pixel off each end
    EXPECT_EQ(frame.mPieces[6].mHeight, 18);
    // For a 200 by 100 frame at (100, 100), the corners keep their size. The top and bottom edges
    // stretch from 110 to 290 and the side edges from 110 to 190.
    frame.Draw(f.mKeeper, 100, 100, 200, 100, 0);
    const std::vector<TQuadRect> expected = {
        {100, 100, 110, 110}, {100, 110, 104, 190}, {100, 190, 110, 200}, {110, 100, 290, 104},
        {110, 196, 290, 200}, {290, 100, 300, 110}, {290, 190, 300, 200}, {296, 110, 300, 190},
    };
    EXPECT_EQ(Quads(f), expected);
    EXPECT_FLOAT_EQ(frame.mParams.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(frame.mParams.mScaleY, 1.0f);
}

TEST(DialogFrame, SparksRunRoundTheBoxBothWays) {
    struct TCase {
        float d, x, y;
    };
    // A 100 by 50 path from (0, 0): down the left, along the bottom, up the right, back along the top.
    const std::vector<TCase> cases = {{0, 0, 0},      {30, 0, 30},  {50, 0, 50}, {80, 30, 50},
                                      {160, 100, 40}, {210, 90, 0}, {299, 1, 0}};
    for (const TCase& c : cases) {
        float x, y;
        TDialogFrame::SparkPoint(c.d, 0, 0, 100, 50, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.d;
        EXPECT_FLOAT_EQ(y, c.y) << c.d;
    }
    TFakeUiResources ui;
    TDialogFrame frame;
    for (size_t i = 0; i < frame.mSparks.size(); ++i) {
        const float speed = std::fabs(frame.mSparks[i].mSpeed);
        EXPECT_GE(speed, 48.0f);
        EXPECT_LE(speed, 80.0f);
        // Sparks with an index above 14 run backwards (negative speed), the rest forwards.
        EXPECT_EQ(frame.mSparks[i].mSpeed<0, i> 14);
    }
    // Positions are kept inside the perimeter whichever way the sparks run.
    TFrameBuilder f;
    frame.Draw(TUiContext{f.mKeeper, 0.0f}, 100, 100, 320, 160, 0, 7.3f);
    // 2 * (352 + 192) = 1088.
    const float perimeter = 2.0f * ((320 + 32) + (160 + 32)); // edge tiles of 32: 10 by 5 of them
    for (const auto& s : frame.mSparks) {
        EXPECT_GE(s.mPosition, 0.0f);
        EXPECT_LT(s.mPosition, perimeter);
    }
}

TEST(Button, DrawsTheImageOfItsStateShiftedWhilePressed) {
    TFakeUiResources ui;
    TFrameBuilder f;
    // Each image's width is 100 plus its index: normal 0, pressed 1, highlighted 2, disabled 3.
    TWidgetContainer c(100);
    TButtonImages images;
    for (int i = 0; i < 4; ++i)
        images.mImages[i] = Box(100 + i, 30); // the width tells the images apart
    TButton b(c, images);
    b.SetPosition(50, 60);
    b.mPressedImageShift = 3;
    struct TCase {
        TButtonState state;
        bool disabled;
        TQuadRect rect;
    };
    // Pressed uses image 1 moved by the 3-pixel shift on both axes: (53, 63) to (154, 93). A
    // disabled button draws image 3 in place whatever its state.
    const std::vector<TCase> cases = {
        {BS_NORMAL, false, {50, 60, 150, 90}},
        {BS_PRESSED, false, {53, 63, 154, 93}},
        {BS_HIGHLIGHTED, false, {50, 60, 152, 90}},
        {BS_PRESSED, true, {50, 60, 153, 90}}, // disabled: no pressed look
    };
    for (const TCase& k : cases) {
        TFrameBuilder frame;
        b.mState = k.state;
        b.mDisabled = k.disabled;
        c.Draw(UiContext(frame.Input()));
        EXPECT_EQ(Quads(frame), std::vector<TQuadRect>{k.rect});
    }
    // An invisible button draws nothing at all.
    b.mVisible = false;
    TFrameBuilder none;
    c.Draw(UiContext(none.Input()));
    EXPECT_TRUE(Quads(none).empty());
}

TEST(GlowTextButton, GlowsOnlyWhileHighlightedAndFadesIn) {
    TFakeUiResources ui; // the glow picture is 120 by 40
    TWidgetContainer c;
    TFontSet fonts;
    fonts.mFonts[0] = &ui.mFont;
    TGlowTextButton b(c, L"Go", fonts); // 20 by 20
    b.SetPosition(100, 100);
    TFrameBuilder f;
    c.Draw(UiContext(f.Input()));
    EXPECT_TRUE(Pictures(f).empty());

    TFrameBuilder over;
    over.Move(105, 105).Dt(0.15f);
    c.ProcessMouse(over.Input());
    c.Draw(UiContext(over.Input()));
    auto glow = Pictures(over);
    ASSERT_EQ(glow.size(), 1u);
    // Centred on (100 + 10 + 3, 100 + 10 + 1); drawn before this frame's step of the ramp, so still clear.
    EXPECT_EQ(glow[0].first, (TQuadRect{53, 91, 173, 131}));
    EXPECT_EQ(glow[0].second, 0);
    TFrameBuilder next;
    c.Draw(UiContext(next.Input()));
    // The 0.15 s step taken in the previous frame is half of the ramp, and 0.5 * 255 = 127.5 is
    // truncated to 127.
    EXPECT_EQ(Pictures(next)[0].second, 127); // half of the 0.3 s
}

TEST(MenuButton, GlowIsDrawnInEveryStateAtSixTenthsOfTheRamp) {
    TFakeUiResources ui;
    TWidgetContainer c;
    TFontSet fonts;
    fonts.mFonts[0] = &ui.mFont;
    TMenuButton b(c, L"Play", fonts, Box(60, 20), false);
    b.SetPosition(0, 0);
    b.mGlow.mValue = 0.4f; // fully lit
    TFrameBuilder f;
    c.Draw(UiContext(f.Input()));
    auto glow = Pictures(f);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].first, (TQuadRect{-7, 3, 53, 23})); // 60 by 20, centred on (40 / 2 + 3, 20 / 2 + 3)
    // The glow is drawn at 0.6 of full alpha, so 0.6 * 255 = 153.
    EXPECT_EQ(glow[0].second, static_cast<int>(0.6f * 255.0f));
}
