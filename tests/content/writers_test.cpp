// The region-table writer and the font builder of the content tools.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/error_text.h"
#include "tools/fontbuilder/font_builder.h"
#include "tools/packwriter/pack_writer.h"

namespace {

using testing_support::ErrorOf;

// Regions are measured against the picture padded to powers of two, the picture at the top left.
TEST(PackWriter, RegionsUseThePaddedTextureSize) {
    struct TCase {
        tools::TRegionRect mRect;
        int mPictureWidth, mPictureHeight;
        float mLeftU, mTopV, mUSpan, mVSpan;
    };
    // Each picture pads up to powers of two. A 640 by 480 picture pads to 1024 by 512, which gives
    // spans 0.625 and 0.9375. A 64 by 100 picture pads to 64 by 128, so the rect at (32, 16) of
    // size 16 by 8 gives U 0.5, V 0.125, U span 0.25 and V span 0.0625.
    const TCase cases[] = {
        {{0, 0, 640, 480}, 640, 480, 0.0f, 0.0f, 0.625f, 0.9375f},
        {{0, 0, 1024, 768}, 1024, 768, 0.0f, 0.0f, 1.0f, 0.75f},
        {{32, 16, 16, 8}, 64, 100, 0.5f, 0.125f, 0.25f, 0.0625f},
    };
    for (const TCase& c : cases) {
        const zel::TPackbinRecord r = tools::MakeRegionRecord(3, c.mRect, c.mPictureWidth, c.mPictureHeight);
        EXPECT_EQ(r.mWidth, c.mRect.mWidth);
        EXPECT_EQ(r.mHeight, c.mRect.mHeight);
        EXPECT_EQ(r.mTextureIndex, 3u);
        EXPECT_FLOAT_EQ(r.mLeftU, c.mLeftU);
        EXPECT_FLOAT_EQ(r.mTopV, c.mTopV);
        EXPECT_FLOAT_EQ(r.mUSpan, c.mUSpan);
        EXPECT_FLOAT_EQ(r.mVSpan, c.mVSpan);
    }
}

TEST(PackWriter, WritesExactlyTheRecordsAndRefusesGapsAndStrayRegions) {
    // The writer is built for two regions and one texture.
    tools::TPackWriter writer("Sample", 2, 1);
    writer.SetRegion(0, 0, {0, 0, 10, 10}, 64, 64);
    // Building before region 1 is set must fail.
    EXPECT_NE(ErrorOf([&] { writer.Build(); }).find("region 1 has no picture"), std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  // Texture index 1 is out of range when there is a single texture.
                  writer.SetRegion(1, 1, {0, 0, 4, 4}, 64, 64);
              }).find("texture 1 of 1"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  // The rect ends at x = 60 + 8 = 68, past the 64-wide picture.
                  writer.SetRegion(1, 0, {60, 0, 8, 4}, 64, 64);
              }).find("not inside"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  // Region 0 was already set, so setting it again is refused.
                  writer.SetRegion(0, 0, {0, 0, 4, 4}, 64, 64);
              }).find("set twice"),
              std::string::npos);
    writer.SetRegion(1, 0, {10, 20, 30, 40}, 64, 64);
    const tools::TByteVector bytes = writer.Build();
    // Two records take 88 bytes, so the second one starts at byte 44.
    ASSERT_EQ(bytes.size(), 88u);
    zel::TPackbinRecord second;
    std::memcpy(&second, bytes.data() + 44, 44);
    EXPECT_EQ(second.mWidth, 30);
    // V is measured against the 64-texel height, giving 20 / 64.
    EXPECT_FLOAT_EQ(second.mTopV, 20.0f / 64.0f);
}

TEST(FontBuilder, GlyphsLieOnThePageAndAdvanceLikeTheFace) {
    tools::TFontStyle style;
    style.mFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    style.mPixelSize = 20;
    style.mOutline = 2;
    // The text has six characters with 'B' twice, so five glyphs are expected.
    const tools::TBuiltFont font = tools::BuildFont(style, u"B?8 \u2019B");
    ASSERT_EQ(font.mGlyphs.size(), 5u); // the repeated 'B' once
    const tools::TByteVector bin = font.Fontbin();
    // A fontbin of five glyphs is the 4-byte count, 5 records of 16 bytes, and the 8 trailing
    // bytes: 92 bytes in all.
    EXPECT_EQ(bin.size(), 4 + 16 * 5 + 8u);
    for (const zel::TFontbinGlyph& g : font.mGlyphs) {
        EXPECT_LE(g.mX + g.mWidth, font.mPageWidth);
        EXPECT_LE(g.mY + g.mHeight, font.mPageHeight);
        // mA + mB + mC is the advance; it must be positive even for a glyph without a picture.
        EXPECT_GT(g.mA + g.mB + g.mC, 0) << g.mCode; // every glyph advances the pen
    }
    const zel::TFontbinGlyph* space = font.Find(u' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->mWidth, 0);
    const zel::TFontbinGlyph* b = font.Find(u'B');
    ASSERT_NE(b, nullptr);
    // The outline widens the picture but not the advance: 'B' of DejaVu Sans at 20 px advances 13.7 px.
    EXPECT_GT(b->mWidth, 13);
    // The advance is stored in 1/256 pixel units, so dividing the sum by 256 gives pixels.
    EXPECT_NEAR((b->mA + b->mB + b->mC) / 256.0, 13.7, 0.6);
    // The picture holds the glyph: some pixel of its box is opaque.
    int opaque = 0;
    // The page is RGBA with 4 bytes per pixel, and byte 3 of each pixel is its alpha.
    for (int y = b->mY; y < b->mY + b->mHeight; ++y)
        for (int x = b->mX; x < b->mX + b->mWidth; ++x)
            opaque += font.mPage[(static_cast<size_t>(y) * font.mPageWidth + x) * 4 + 3] == 255;
    EXPECT_GT(opaque, 20);
    EXPECT_GT(font.mLineHeight, 20);
}

TEST(FontBuilder, CharactersTheFaceLacksAreLeftOutAndBadFilesRefused) {
    tools::TFontStyle style;
    style.mFile = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf";
    style.mPixelSize = 20;
    // This digit face has no glyph for U+4E2D, so the builder leaves that character out and still
    // builds the digits.
    const tools::TBuiltFont digits = tools::BuildFont(style, u"0123456789:\u4e2d");
    EXPECT_EQ(digits.Find(u'\u4e2d'), nullptr);
    EXPECT_NE(digits.Find(u'7'), nullptr);
    style.mFile = "/no/such/font.ttf";
    // A font file that can't be opened is refused with an error.
    EXPECT_NE(ErrorOf([&] { tools::BuildFont(style, u"A"); }).find("can't open font file"),
              std::string::npos);
}

} // namespace
