/*
 * Tests loading fonts from the binary glyph table, and measuring and drawing text with them. Glyph
 * and Fontbin build that table in memory: a 32-bit glyph count, the raw TFontbinGlyph records and,
 * unless cut off, the character spacing and line height. TFontFixture supplies a sprite over a
 * 256x128 page texture, so glyph x positions turn into U coordinates over 256. Drawing goes
 * through a TGeometryKeeper into a recording device, and Corners turns the recorded quads back
 * into pixels of a 1024x768 screen for the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/resources/font.h"
#include "game/resources/fontbin_layout.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/recording_batch_device.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// a, b and c are stored as 8.8 fixed point, so 0.5 becomes 128; the tests treat the advance as a +
// b + c, which is 10 for 'A' and 6 for '?'. The narrowing casts store out-of-range values as they
// are, such as a width of -100, which the error test relies on.
TFontbinGlyph Glyph(wchar_t code, int x, int w, int h, int yOffset, float a, float b, float c) {
    TFontbinGlyph g{};
    g.mCode = static_cast<uint16_t>(code);
    g.mX = static_cast<int16_t>(x);
    g.mWidth = static_cast<int8_t>(w);
    g.mHeight = static_cast<int8_t>(h);
    g.mYOffset = static_cast<int8_t>(yOffset);
    g.mA = static_cast<int16_t>(a * 256);
    g.mB = static_cast<int16_t>(b * 256);
    g.mC = static_cast<int16_t>(c * 256);
    return g;
}

// Fields are copied in host byte order. Four glyphs give 4 + 4 * sizeof(TFontbinGlyph) + 8 bytes;
// with tail false the last 8 are absent and loading stops with an end-of-file error.
TByteVector Fontbin(const std::vector<TFontbinGlyph>& glyphs, int spacing, int lineHeight, bool tail = true) {
    const uint32_t n = static_cast<uint32_t>(glyphs.size());
    TByteVector out(4 + n * sizeof(TFontbinGlyph));
    std::memcpy(out.data(), &n, 4);
    // An empty vector may hand out a null data pointer, and memcpy from null is undefined even for
    // zero bytes.
    if (n)
        std::memcpy(out.data() + 4, glyphs.data(), n * sizeof(TFontbinGlyph));
    if (tail) {
        out.resize(out.size() + 8);
        std::memcpy(out.data() + out.size() - 8, &spacing, 4);
        std::memcpy(out.data() + out.size() - 4, &lineHeight, 4);
    }
    return out;
}

struct TFontFixture {
    TFontFixture() {
        // The file is written empty; the loader below ignores its content and allocates the pixels
        // itself.
        mPage = mRoots.Dir().Write("game/page.png", "");
        tessel::d3d::TTextureRequest r;
        r.mPath = "page.png";
        r.mLoader = [](void*, tessel::d3d::TImageRoundedToPow2& image, const tessel::d3d::TTextureKey&) {
            // The page is 256 wide, so glyph x 10 maps to U 10/256.
            image.Allocate(256, 128, 4);
        };
        mTexture = mContext.mCacher->GetTexture(r);
        // mTexture is declared before mPageSprite, so the reference the sprite is built from
        // exists first and is destroyed last.
        mPageSprite = tessel::d3d::TSprite(mTexture.Get());
    }
    testing_support::TTestRoots mRoots;
    testing_support::TFakeRenderContext mContext;
    std::string mPage;
    tessel::d3d::TTextureRef mTexture;
    tessel::d3d::TSprite mPageSprite;
};

// 'A' advances 10, '?' 6, 'B' is the reference (y offset 2, height 12); spacing 2, line height 20.
std::vector<TFontbinGlyph> BasicGlyphs() {
    // Each glyph starts 10 pixels after the previous one, and all are 12 high with a y offset of
    // 2.
    return {Glyph(L'A', 0, 8, 12, 2, 1, 8, 1), Glyph(L'?', 10, 5, 12, 2, 0.5f, 5, 0.5f),
            Glyph(L'B', 20, 8, 12, 2, 1, 8, 1), Glyph(L'8', 30, 8, 12, 2, 1, 8, 1)};
}

TEST(Font, LoadingFallbacksAndErrors) {
    TFontFixture f;
    // With '?' present it is the fallback for unmapped characters, and 'B' is taken as the
    // reference glyph.
    TFont font = LoadFont(Fontbin(BasicGlyphs(), 2, 20), f.mPageSprite, "test");
    EXPECT_EQ(font.mLineHeight, 20);
    EXPECT_EQ(font.mFallback.mCode, L'?');
    EXPECT_EQ(font.mReference.mCode, L'B');
    EXPECT_FLOAT_EQ(font.GlyphFor(L'A').mSprite.mLeftU, 0.0f);
    EXPECT_FLOAT_EQ(font.GlyphFor(L'?').mSprite.mLeftU, 10.0f / 256.0f);
    EXPECT_EQ(font.GlyphFor(L'Z').mCode, L'?'); // unmapped: the '?' glyph

    auto noQuestion = BasicGlyphs();
    // Removing '?' makes '8' the fallback; removing '8' as well leaves no fallback and loading
    // fails.
    noQuestion.erase(noQuestion.begin() + 1);
    EXPECT_EQ(LoadFont(Fontbin(noQuestion, 2, 20), f.mPageSprite, "test").mFallback.mCode, L'8');
    auto neither = noQuestion;
    neither.pop_back();
    EXPECT_EQ(ErrorOf([&] { LoadFont(Fontbin(neither, 2, 20), f.mPageSprite, "test"); }),
              "font 'test' has neither '?' nor '8'");
    EXPECT_EQ(ErrorOf([&] { LoadFont(Fontbin(BasicGlyphs(), 2, 20, false), f.mPageSprite, "test"); }),
              "End of file during deserialization");
    auto damaged = BasicGlyphs();
    // 'B' gets width -100, which the int8 field keeps and the loader reports together with its
    // height.
    damaged[2].mWidth = static_cast<int8_t>(-100);
    EXPECT_EQ(ErrorOf([&] { LoadFont(Fontbin(damaged, 2, 20), f.mPageSprite, "test"); }),
              "font 'test' has a glyph of size -100x12");
    // Each pair breaks a bound: a line height of INT32_MAX or -20, a spacing of -2147483647, or a
    // spacing of 5000, above 1024. The message always quotes both values.
    const struct {
        int spacing, lineHeight;
    } metrics[] = {{2, 2147483647}, {2, -20}, {-2147483647, 20}, {5000, 20}};
    for (const auto& m : metrics)
        EXPECT_EQ(ErrorOf([&] {
                      LoadFont(Fontbin(BasicGlyphs(), m.spacing, m.lineHeight), f.mPageSprite, "test");
                  }),
                  "font 'test' has a character spacing of " + std::to_string(m.spacing) +
                      " and a line height of " + std::to_string(m.lineHeight) + " (at most 1024)");
}

TEST(Font, TextWidthCountsSpacingBetweenCharactersOnly) {
    TFontFixture f;
    TFont font = LoadFont(Fontbin(BasicGlyphs(), 2, 20), f.mPageSprite, "test");
    EXPECT_FLOAT_EQ(TextWidth(font, L"A", nullptr, 1.0f, 0.0f), 10.0f);
    // Spacing only goes between characters: 10 + 2 + 10 = 22, and 'Z' falls back to the 6-wide '?'
    // for 10 + 2 + 6.
    EXPECT_FLOAT_EQ(TextWidth(font, L"AA", nullptr, 1.0f, 0.0f), 22.0f);
    EXPECT_FLOAT_EQ(TextWidth(font, L"AZ", nullptr, 1.0f, 0.0f), 18.0f); // Z drawn and advanced as '?'
    // With 2 and 1 as the last two arguments, each character counts (10 + 2 + 1) * 2 = 26 and the
    // gap after the last, 3 * 2 = 6, is removed, giving 46.
    EXPECT_FLOAT_EQ(TextWidth(font, L"AA", nullptr, 2.0f, 1.0f), 2 * (10 + 3) * 2 - 2 * 3.0f);
    // Empty text is 0 wide, not minus one gap.
    EXPECT_FLOAT_EQ(TextWidth(font, L"", nullptr, 1.0f, 0.0f), 0.0f);
}

// Top-left screen corners of the glyph quads drawn, in drawing order of x then y.
struct TCorner {
    float x, y;
    uint32_t colour;
};
// Each quad is four vertices, and its first vertex is read as the top-left corner. x maps -1..1 to
// 0..1024 and y maps 1..-1 to 0..768; the added 0.5 brings a glyph placed at a whole pixel back to
// that pixel, 100 for a pen at 100. Sorting by y then x makes the result independent of draw
// order.
std::vector<TCorner> Corners(const testing_support::TRecordingDevice& dev) {
    std::vector<TCorner> out;
    for (const auto& d : dev.mDraws)
        for (size_t i = 0; i + 3 < d.mVertices.size(); i += 4)
            out.push_back({(d.mVertices[i].x + 1.0f) * 512.0f + 0.5f,
                           (1.0f - d.mVertices[i].y) * 384.0f + 0.5f, d.mVertices[i].colour});
    std::sort(out.begin(), out.end(),
              [](const TCorner& a, const TCorner& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

TEST(Font, LinesAlignmentAndSlant) {
    TFontFixture f;
    TFont font = LoadFont(Fontbin(BasicGlyphs(), 2, 20), f.mPageSprite, "test");
    testing_support::TRecordingDevice dev;
    tessel::d3d::TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    // Top alignment: the line's y is y - reference y offset; glyphs add their own y offset back.
    DrawText(L"A\\\\A", font, keeper, TTextAlign{0, 0}, 100, 50, 10, 0xFFFFFFFF, 1.0f, TSlant{});
    keeper.Flush();
    auto c = Corners(dev);
    // The backslashes break the line and draw no quad, so only the two A glyphs appear.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_FLOAT_EQ(c[0].x, 100.0f);
    EXPECT_FLOAT_EQ(c[0].y, 50.0f);
    EXPECT_FLOAT_EQ(c[1].y, 50.0f + 6.0f + 20.0f); // a third of 20 truncated, then a full line

    // Right alignment of slanted text moves it left by the width plus the slant of one line.
    testing_support::TRecordingDevice dev2;
    tessel::d3d::TGeometryKeeper keeper2(dev2);
    keeper2.SetScreenSize(1024, 768);
    DrawText(L"AA", font, keeper2, TTextAlign{2, 3}, 500, 100, 10, 0xFFFFFFFF, 1.0f, TSlant{0.5f, 0.0f});
    DrawText(L"AA", font, keeper2, TTextAlign{1, 3}, 500, 300, 10, 0xFFFFFFFF, 1.0f, TSlant{});
    keeper2.Flush();
    c = Corners(dev2);
    // Sorted by y, the slanted line near y 100 supplies the first two corners and the centred line
    // near y 300 the last two.
    ASSERT_EQ(c.size(), 4u);
    // First glyph: pen x = -(22 + 20 * 0.5) = -32; its top-left corner is sheared by 0.5 * y offset.
    EXPECT_FLOAT_EQ(c[0].x, 500.0f - 32.0f + 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(c[2].x, 500.0f - 11.0f); // centred: half of 22
}

TEST(Font, NeighbouringGlyphsAlternateDepthsAndChildrenDrawBehind) {
    TFontFixture f;
    TFont font = LoadFont(Fontbin(BasicGlyphs(), 2, 20), f.mPageSprite, "test");
    // shadow is copied before mChild is set, so it does not point at itself; both fonts share
    // glyphs and metrics.
    TFont shadow = font;
    font.mChild = &shadow;
    // The drawn quads keep the alpha 0x80 of the text colour and take red, green and blue from the
    // child colour, giving 0x80112233 for the shadow.
    font.mChildColour = 0x00112233;
    testing_support::TRecordingDevice dev;
    tessel::d3d::TGeometryKeeper keeper(dev);
    keeper.SetScreenSize(1024, 768);
    DrawText(L"AAA", font, keeper, TTextAlign{0, 0}, 0, 0, 100, 0x80FFFFFF, 1.0f, TSlant{});
    keeper.Flush();
    // One state, so one draw; inside it the quads follow the depths, back to front: the child's
    // glyphs (depths 98, 97) before the parent's (96, 95), each pair split by alternating depths.
    ASSERT_EQ(dev.mDraws.size(), 1u);
    std::vector<uint32_t> colours;
    std::vector<float> xs;
    // Four vertices per quad; the first vertex of each supplies its colour and x.
    for (size_t i = 0; i < dev.mDraws[0].mVertices.size(); i += 4) {
        colours.push_back(dev.mDraws[0].mVertices[i].colour);
        xs.push_back(dev.mDraws[0].mVertices[i].x);
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x80112233, 0x80112233, 0x80112233, 0x80FFFFFF, 0x80FFFFFF,
                                              0x80FFFFFF}));
    EXPECT_LT(xs[0], xs[1]); // glyphs 1 and 3 of the child share depth 98
    EXPECT_GT(xs[2], xs[0]); // glyph 2 at depth 97 comes after them
}

} // namespace
