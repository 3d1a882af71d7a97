/*
 * Builds a bitmap font page and its glyph table with FreeType. BuildFont opens the face and an
 * optional fallback, takes the distinct requested characters in ascending order, and renders each
 * through RenderGlyph into straight-alpha RGBA with optional glow and outline layers. It then
 * shelf-packs the glyphs onto one page of fixed width and fills one zel::TFontbinGlyph record per
 * glyph. Fontbin serialises the records followed by spacing and line height. The library is
 * declared before the faces, so the faces' closers run first.
 */
#include "tools/fontbuilder/font_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tessel/common/error.h"

namespace tools {
namespace {

struct TLibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct TFaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, TLibraryCloser>;
using TFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, TFaceCloser>;

// Ownership is taken as soon as FT_New_Face succeeds, so a failed size setting still releases the
// face while the error unwinds; a width of 0 makes the width follow the height.
TFace OpenFace(FT_Library lib, const std::string& file, int pixelSize) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0)
        tessel::ThrowError("font builder: can't open font file '%s'", file.c_str());
    TFace owned(face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        tessel::ThrowError("font builder: '%s' has no size %d", file.c_str(), pixelSize);
    return owned;
}

// One rendered glyph before it is placed on the page: straight RGBA pixels.
struct TGlyphPicture {
    uint16_t mCode = 0;
    int mWidth = 0, mHeight = 0;
    // These are the padded picture's top-left corner relative to the pen: x from the origin and y
    // down from the line's top.
    int mXOffset = 0, mYOffset = 0;
    int mAdvance26 = 0; // 26.6 fixed point
    std::vector<uint8_t> mRgba;
};

// Grey coverage of a region with 'pad' empty pixels on every side.
struct TCoverage {
    int mWidth = 0, mHeight = 0;
    std::vector<float> mValues;
    // Anything outside the region reads as 0, so Dilate and BoxBlur need no edge handling.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return 0.0f;
        return mValues[static_cast<size_t>(y) * mWidth + x];
    }
};

// For each pixel, takes the largest neighbour value within distance radius + 0.5, scaled by min(1,
// radius + 1 - d) so the rim fades. With radius 2, a neighbour at distance 2 keeps weight 1, one
// at 2.24 gets 0.76, and one at 2.83 is skipped.
TCoverage Dilate(const TCoverage& in, int radius) {
    TCoverage out = in;
    for (int y = 0; y < in.mHeight; ++y)
        for (int x = 0; x < in.mWidth; ++x) {
            float best = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > radius + 0.5f)
                        continue;
                    const float weight = std::min(1.0f, radius + 0.5f - d + 0.5f);
                    best = std::max(best, in.At(x + dx, y + dy) * weight);
                }
            out.mValues[static_cast<size_t>(y) * in.mWidth + x] = best;
        }
    return out;
}

// The blur is separable: a horizontal mean goes into tmp, then a vertical mean of tmp goes into
// out. Samples outside count as 0 but still divide by 2r + 1, so values fade near the borders.
TCoverage BoxBlur(const TCoverage& in, int radius) {
    TCoverage tmp = in, out = in;
    const float n = static_cast<float>(2 * radius + 1);
    for (int y = 0; y < in.mHeight; ++y)
        for (int x = 0; x < in.mWidth; ++x) {
            float s = 0.0f;
            for (int d = -radius; d <= radius; ++d)
                s += in.At(x + d, y);
            tmp.mValues[static_cast<size_t>(y) * in.mWidth + x] = s / n;
        }
    for (int y = 0; y < in.mHeight; ++y)
        for (int x = 0; x < in.mWidth; ++x) {
            float s = 0.0f;
            for (int d = -radius; d <= radius; ++d)
                s += tmp.At(x, y + d);
            out.mValues[static_cast<size_t>(y) * in.mWidth + x] = s / n;
        }
    return out;
}

// Straight-alpha "over": paints colour c with coverage a over dst.
void Over(float* dst, const TRgba& c, float a) {
    // The effective source alpha is the coverage times the colour's own alpha.
    const float sa = a * (c.a / 255.0f);
    const float da = dst[3];
    const float oa = sa + da * (1.0f - sa);
    // When both alphas are zero the result is transparent black, which also avoids dividing by
    // zero.
    if (oa <= 0.0f) {
        dst[0] = dst[1] = dst[2] = dst[3] = 0.0f;
        return;
    }
    const float col[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    for (int i = 0; i < 3; ++i)
        dst[i] = (col[i] * sa + dst[i] * da * (1.0f - sa)) / oa;
    dst[3] = oa;
}

uint8_t ToByte(float v) {
    // Values are clamped, then rounded to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

TRgba Mix(const TRgba& a, const TRgba& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The difference is computed in int, so falling channels work; 0 to 255 at t 0.5 gives 127.5,
    // which rounds to 128.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return TRgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

TGlyphPicture RenderGlyph(FT_Face face, uint16_t code, const TFontStyle& style, int ascender,
                          int lineHeight) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        tessel::ThrowError("font builder: can't render character %u of '%s'", code, style.mFile.c_str());
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    TGlyphPicture g;
    g.mCode = code;
    g.mAdvance26 = static_cast<int>(slot->advance.x);
    if (bm.width == 0 || bm.rows == 0)
        return g; // blank glyph (space): advance only
    // The padding leaves room for the outline and glow; an outline of 2 and a glow of 3 give 7
    // empty pixels on each side.
    const int pad = std::max(style.mOutline, style.mGlow * 2) + 1;
    TCoverage cov;
    cov.mWidth = static_cast<int>(bm.width) + 2 * pad;
    cov.mHeight = static_cast<int>(bm.rows) + 2 * pad;
    cov.mValues.assign(static_cast<size_t>(cov.mWidth) * cov.mHeight, 0.0f);
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x) {
            // Bitmap rows are pitch bytes apart, not width, so the row stride uses the pitch's
            // magnitude.
            const uint8_t v = bm.buffer[y * static_cast<unsigned>(std::abs(bm.pitch)) + x];
            cov.mValues[static_cast<size_t>(y + pad) * cov.mWidth + x + pad] = v / 255.0f;
        }
    const TCoverage outline = style.mOutline > 0 ? Dilate(cov, style.mOutline) : TCoverage{};
    const TCoverage glow =
        style.mGlow > 0 ? BoxBlur(BoxBlur(Dilate(cov, style.mGlow), style.mGlow), style.mGlow) : TCoverage{};
    g.mWidth = cov.mWidth;
    g.mHeight = cov.mHeight;
    g.mXOffset = slot->bitmap_left - pad;
    // y is measured down from the line's top, so an ascender of 16, bitmap_top 14 and pad 1 give
    // 1.
    g.mYOffset = ascender - slot->bitmap_top - pad;
    g.mRgba.assign(static_cast<size_t>(g.mWidth) * g.mHeight * 4, 0);
    for (int y = 0; y < g.mHeight; ++y)
        for (int x = 0; x < g.mWidth; ++x) {
            float px[4] = {0, 0, 0, 0};
            const size_t i = static_cast<size_t>(y) * g.mWidth + x;
            // The layers are painted back to front, glow then outline then fill, each over what is
            // already there.
            if (style.mGlow > 0)
                Over(px, style.mGlowColour, glow.mValues[i]);
            if (style.mOutline > 0)
                Over(px, style.mOutlineColour, outline.mValues[i]);
            // t is the pixel's depth within the line rather than within the glyph, so every glyph
            // shares the same top-to-bottom colour per row; a y offset of 1, row 9 and line height
            // 20 give t 0.5.
            const float t = static_cast<float>(g.mYOffset + y) / static_cast<float>(std::max(1, lineHeight));
            Over(px, Mix(style.mTop, style.mBottom, t), cov.mValues[i]);
            for (int c = 0; c < 4; ++c)
                g.mRgba[i * 4 + c] = ToByte(px[c]);
        }
    return g;
}

int16_t To88(int pixels26) {
    // 26.6 has 6 fraction bits and 8.8 has 8, so multiplying by 4 converts; one pixel, 64, becomes
    // 256.
    return static_cast<int16_t>(pixels26 * 4); // 26.6 to 8.8
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        uint32_t cp = 0;
        int extra = 0;
        // Only one-, two- and three-byte sequences are taken; four-byte leads and stray
        // continuation bytes throw.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            tessel::ThrowError("text holds a character outside the 16-bit range or invalid UTF-8: '%s'",
                               text.c_str());
        }
        // The last continuation byte must lie inside the text. For example, C3 A9 gives (0x03 <<
        // 6) | 0x29 = 0xE9.
        if (i + extra >= text.size())
            tessel::ThrowError("truncated UTF-8 in '%s'", text.c_str());
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        out.push_back(static_cast<char16_t>(cp));
        i += 1 + extra;
    }
    return out;
}

TByteVector TBuiltFont::Fontbin() const {
    TByteVector out;
    // The layout is a u32 glyph count, the records copied as raw memory, then spacing and line
    // height as u32.
    AppendU32(out, static_cast<uint32_t>(mGlyphs.size()));
    const size_t at = out.size();
    out.resize(at + mGlyphs.size() * sizeof(zel::TFontbinGlyph));
    // The copy is skipped when empty because data() need not point anywhere then.
    if (!mGlyphs.empty())
        std::memcpy(out.data() + at, mGlyphs.data(), mGlyphs.size() * sizeof(zel::TFontbinGlyph));
    AppendU32(out, static_cast<uint32_t>(mSpacing));
    AppendU32(out, static_cast<uint32_t>(mLineHeight));
    return out;
}

const zel::TFontbinGlyph* TBuiltFont::Find(uint16_t code) const {
    // The search is linear and returns the first record with the code, or nullptr when none has
    // it.
    for (const auto& g : mGlyphs)
        if (g.mCode == code)
            return &g;
    return nullptr;
}

TBuiltFont BuildFont(const TFontStyle& style, const std::u16string& characters) {
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0)
        tessel::ThrowError("font builder: FreeType initialisation failed");
    TLibrary lib(rawLib);
    TFace face = OpenFace(rawLib, style.mFile, style.mPixelSize);
    TFace fallback =
        style.mFallbackFile.empty() ? TFace() : OpenFace(rawLib, style.mFallbackFile, style.mPixelSize);

    // Metrics are in 26.6 units: the ascender rounds up and the descender rounds down, so 1000
    // gives 16 and -260 gives -5, and the line height becomes 21 plus the extra.
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descender = static_cast<int>(face->size->metrics.descender >> 6); // negative
    const int lineHeight = ascender - descender + style.mExtraLineHeight;

    // The set removes duplicates and sorts the codes, so page order follows code value, not input
    // order.
    const std::set<char16_t> codes(characters.begin(), characters.end());
    std::vector<TGlyphPicture> pictures;
    for (const char16_t code : codes) {
        FT_Face use = nullptr;
        // The primary face is tried first, then the fallback; a space missing from both is still
        // rendered from the primary face so it keeps an advance.
        if (FT_Get_Char_Index(face.get(), code) != 0)
            use = face.get();
        else if (fallback && FT_Get_Char_Index(fallback.get(), code) != 0)
            use = fallback.get();
        if (use == nullptr && code != u' ')
            continue;
        if (use == nullptr)
            use = face.get();
        pictures.push_back(RenderGlyph(use, code, style, ascender, lineHeight));
        const TGlyphPicture& g = pictures.back();
        // Size and offsets must fit the record's signed 8-bit fields.
        if (g.mWidth > 127 || g.mHeight > 127 || g.mXOffset < -128 || g.mXOffset > 127 || g.mYOffset < -128 ||
            g.mYOffset > 127)
            tessel::ThrowError("font builder: glyph %u of '%s' at size %d does not fit a glyph record", code,
                               style.mFile.c_str(), style.mPixelSize);
    }

    // Shelf packing in character order, two pixels apart so filtering never bleeds.
    TBuiltFont font;
    font.mPageWidth = style.mPageWidth;
    font.mSpacing = style.mSpacing;
    font.mLineHeight = lineHeight;
    const int gap = 2;
    // Shelf packing: a glyph that would pass the page's right edge minus the gap starts a new
    // shelf below the tallest glyph of the current one. Blank glyphs still move x on by the gap.
    int x = gap, y = gap, rowHeight = 0;
    std::vector<std::pair<int, int>> positions;
    for (const auto& g : pictures) {
        if (x + g.mWidth + gap > font.mPageWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        x += g.mWidth + gap;
        rowHeight = std::max(rowHeight, g.mHeight);
    }
    // The page is only as tall as the last shelf plus the bottom gap.
    font.mPageHeight = y + rowHeight + gap;
    font.mPage.assign(static_cast<size_t>(font.mPageWidth) * font.mPageHeight * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& g = pictures[i];
        const auto [px, py] = positions[i];
        // Copying goes row by row because the glyph and page strides differ.
        for (int row = 0; row < g.mHeight; ++row)
            std::memcpy(&font.mPage[(static_cast<size_t>(py + row) * font.mPageWidth + px) * 4],
                        &g.mRgba[static_cast<size_t>(row) * g.mWidth * 4], static_cast<size_t>(g.mWidth) * 4);
        zel::TFontbinGlyph rec{};
        // A, B and C split the advance into left bearing, width and remainder, so they always add
        // up to it. An advance of 9 pixels, x offset -1 and width 8 give 8.8 values of -256, 2048
        // and 512.
        const int a = g.mWidth > 0 ? g.mXOffset * 64 : 0;
        const int b = g.mWidth * 64;
        rec.mA = To88(a);
        rec.mB = To88(b);
        rec.mC = To88(g.mAdvance26 - a - b);
        rec.mX = static_cast<int16_t>(px);
        rec.mY = static_cast<int16_t>(py);
        rec.mCode = g.mCode;
        rec.mXOffset = static_cast<int8_t>(g.mXOffset);
        rec.mYOffset = static_cast<int8_t>(g.mYOffset);
        rec.mWidth = static_cast<int8_t>(g.mWidth);
        rec.mHeight = static_cast<int8_t>(g.mHeight);
        font.mGlyphs.push_back(rec);
    }
    return font;
}

} // namespace tools
