/*
 * Loads a bitmap font from a ".fontbin" record list and a page sprite, then measures and draws
 * wide strings with it. LoadFont fills mGlyphs and a 65536-entry mCharMap from UTF-16 unit to
 * glyph index, then picks the fallback and reference glyphs through that map; GlyphFor, Advance
 * and TextWidth read the map, and AlignOffset places text vertically from the reference glyph.
 * DrawText splits text into lines at backslashes, draws each glyph as a sprite, then draws the
 * same text again with any chained child font at a different depth, using the child's colour but
 * the caller's alpha.
 */
#include "font.h"

#include <cmath>
#include <cstring>

#include "game/resources/fontbin_layout.h"
#include "tessel/d3d/texture_cacher.h"

namespace zel {

namespace {

// Drawable means a nonzero size and a texture, so a mapped but empty glyph is not picked by
// PickGlyph's first check.
bool Usable(const TGlyph& g) {
    return g.mSprite.mWidth != 0 && g.mSprite.mHeight != 0 && g.mSprite.mTexture;
}

const TGlyph* Mapped(const TFont& font, wchar_t c) {
    // Out-of-range codes return null before indexing, since mCharMap has exactly 65536 entries;
    // 0xFFFF in the map means no glyph.
    if (c < 0 || c > 0xFFFF)
        return nullptr;
    const uint16_t index = font.mCharMap[static_cast<size_t>(c)];
    return index == 0xFFFF ? nullptr : &font.mGlyphs[index];
}

// The glyph of 'preferred' when it can be drawn, else the one of '8'; a font without either is
// refused rather than copying a glyph that does not exist.
TGlyph PickGlyph(const TFont& font, wchar_t preferred, const char* name) {
    const TGlyph* g = Mapped(font, preferred);
    if (g && Usable(*g))
        return *g;
    // Only the existence of '8' is checked here, not whether it is drawable.
    const TGlyph* eight = Mapped(font, L'8');
    if (!eight)
        ThrowError("font '%s' has neither '%c' nor '8'", name, static_cast<char>(preferred));
    return *eight;
}

// Bound on the file's character spacing and line height.
constexpr int kMaxFontMetric = 1024;

} // namespace

// Unmapped characters draw mFallback, which LoadFont set to '?' or else '8'.
const TGlyph& TFont::GlyphFor(wchar_t c) const {
    const TGlyph* g = Mapped(*this, c);
    return g ? *g : mFallback;
}

bool TFont::Has(wchar_t c) const {
    // The empty check lets a default-constructed TFont answer false without indexing an empty map.
    return !mCharMap.empty() && Mapped(*this, c) != nullptr;
}

// A, B and C were converted from 8.8 fixed point at load; with A 0, B 6, C 1, spacing 1, no extra
// and scale 2 the advance is 16.
float TFont::Advance(wchar_t c, float scale, float extraSpacing) const {
    const TGlyph& g = GlyphFor(c);
    return (g.mA + g.mB + g.mC + mCharSpacing + extraSpacing) * scale;
}

// The file must hold the record array and then two 32-bit values; fewer than 8 bytes left after
// the records is refused.
TFont LoadFont(const TByteVector& fontbin, const d3d::TSprite& page, const char* name) {
    TMemReader reader(fontbin.data(), fontbin.size());
    std::vector<TFontbinGlyph> records;
    reader.ReadArray(records);
    if (reader.Left() < 8)
        ThrowError("End of file during deserialization");
    TFont font;
    // The u32 is reinterpreted as signed so a negative spacing survives.
    const int32_t spacing = static_cast<int32_t>(reader.u32());
    font.mLineHeight = static_cast<int32_t>(reader.u32());
    // Glyphs are at most 127 pixels; the screens add and multiply these in ints.
    if (spacing < -kMaxFontMetric || spacing > kMaxFontMetric || font.mLineHeight < 0 ||
        font.mLineHeight > kMaxFontMetric)
        ThrowError("font '%s' has a character spacing of %d and a line height of %d (at most %d)", name,
                   static_cast<int>(spacing), static_cast<int>(font.mLineHeight), kMaxFontMetric);
    font.mCharSpacing = static_cast<float>(spacing);
    // Indices are stored as uint16_t and 0xFFFF marks "none", so at most 0xFFFF glyphs fit.
    if (records.size() > 0xFFFF)
        ThrowError("font '%s' has too many glyphs", name);
    const float pw = static_cast<float>(page.mWidth), ph = static_cast<float>(page.mHeight);
    // du and dv are texture span per page pixel: a 256-pixel page spanning U 0.5 gives du 1/512; a
    // zero-size page gives 0 instead of dividing by zero.
    const float du = pw != 0.0f ? page.mUSpan / pw : 0.0f;
    const float dv = ph != 0.0f ? page.mVSpan / ph : 0.0f;
    font.mCharMap.assign(65536, 0xFFFF);
    font.mGlyphs.reserve(records.size());
    for (const TFontbinGlyph& r : records) {
        // Picture sizes are stored as 0..127; a negative one only comes from a damaged file.
        if (r.mWidth < 0 || r.mHeight < 0)
            ThrowError("font '%s' has a glyph of size %dx%d", name, static_cast<int>(r.mWidth),
                       static_cast<int>(r.mHeight));
        TGlyph g;
        g.mSprite.mTexture = page.mTexture;
        g.mSprite.mWidth = static_cast<int>(r.mWidth);
        g.mSprite.mHeight = static_cast<int>(r.mHeight);
        // The page's own place in its texture is added, so a page may sit anywhere in an atlas.
        g.mSprite.mLeftU = page.mLeftU + du * static_cast<float>(r.mX);
        g.mSprite.mTopV = page.mTopV + dv * static_cast<float>(r.mY);
        g.mSprite.mUSpan = du * static_cast<float>(r.mWidth);
        g.mSprite.mVSpan = dv * static_cast<float>(r.mHeight);
        g.mXOffset = static_cast<int>(r.mXOffset); // signed: a glyph may start left of or above the pen
        g.mYOffset = static_cast<int>(r.mYOffset);
        g.mA = static_cast<float>(r.mA) / 256.0f;
        g.mB = static_cast<float>(r.mB) / 256.0f;
        g.mC = static_cast<float>(r.mC) / 256.0f;
        g.mCode = r.mCode;
        // A later record with the same code takes over the map entry; the earlier glyph stays in
        // mGlyphs unreachable.
        font.mCharMap[r.mCode] = static_cast<uint16_t>(font.mGlyphs.size());
        font.mGlyphs.push_back(g);
    }
    // Chosen after all records, since PickGlyph looks them up through mCharMap.
    font.mFallback = PickGlyph(font, L'?', name);
    font.mReference = PickGlyph(font, L'B', name);
    return font;
}

// A null end means the text is zero-terminated. One trailing spacing is removed: two glyphs with
// A+B+C 5, spacing 1, scale 1 give 6+6-1 = 11. With a child font the wider of the two is returned.
float TextWidth(const TFont& font, const wchar_t* begin, const wchar_t* end, float scale,
                float extraSpacing) {
    if (!end)
        end = begin + std::wcslen(begin);
    float width = 0.0f;
    if (begin != end) {
        for (const wchar_t* p = begin; p != end; ++p)
            width += font.Advance(*p, scale, extraSpacing);
        width -= scale * (extraSpacing + font.mCharSpacing);
    }
    if (font.mChild)
        width = std::max(width, TextWidth(*font.mChild, begin, end, scale, extraSpacing));
    return width;
}

// For kind 1, a reference glyph with YOffset 2 and height 11 gives -(2+5) = -7, the height halved
// in ints.
float AlignOffset(int kind, const TFont& font) {
    const float oy = static_cast<float>(font.mReference.mYOffset);
    const int h = font.mReference.mSprite.mHeight;
    switch (kind) {
    case 0:
        return -oy;
    case 1:
        return -(oy + static_cast<float>(h / 2));
    case 2:
        return -(oy + static_cast<float>(h));
    default:
        return 0.0f;
    }
}

void DrawText(const wchar_t* text, const TFont& font, d3d::TGeometryKeeper& context, TTextAlign align, int x,
              int y, int depth, uint32_t colour, float scale, TSlant slant) {
    DrawText(text, text + std::wcslen(text), 0.0f, font, context, align, x, y, depth, colour, scale, slant);
}

void DrawText(const wchar_t* begin, const wchar_t* end, float extraSpacing, const TFont& font,
              d3d::TGeometryKeeper& context, TTextAlign align, int x, int y, int depth, uint32_t colour,
              float scale, TSlant slant) {
    // chain counts this font and its children; the child pass runs with depth+2 and one link
    // fewer, so its glyphs land 4 above the parent's and the two passes never collide.
    int chain = 0;
    for (const TFont* f = &font; f; f = f->mChild)
        ++chain;
    const float verticalTerm = -AlignOffset(align.mVertical, font);
    float lineY = (font.mYOffset - verticalTerm) * scale + static_cast<float>(y);
    // At scale 1 lines snap to whole pixels.
    if (scale == 1.0f)
        lineY = std::trunc(lineY);
    const float step = std::trunc(font.mLineGap) + static_cast<float>(font.mLineHeight);

    d3d::TDrawParams params;
    params.mColour = colour;
    params.mScale = scale;
    params.mShearX = slant.mShearX;
    params.mShearY = slant.mShearY;

    // "<=" lets empty text still run one pass; a backslash ends a line.
    for (const wchar_t* line = begin; line <= end;) {
        const wchar_t* lineEnd = line;
        while (lineEnd != end && *lineEnd != L'\\')
            ++lineEnd;
        const float width = TextWidth(font, line, lineEnd, scale, extraSpacing);
        // The shear's horizontal reach over one line step widens alignment: width 100, step 20,
        // shear 0.25 gives 105, and centring moves the pen left by 52.
        const float indent = width + std::fabs(step * slant.mShearX);
        float penX = scale * font.mXOffset;
        if (align.mHorizontal == 1)
            penX -= std::trunc(indent * 0.5f);
        else if (align.mHorizontal == 2)
            penX -= indent;
        // The pen starts on the sheared baseline, and each advance moves it along that slope.
        float penY = penX * slant.mShearY;
        int glyphIndex = 0;
        for (const wchar_t* p = line; p != lineEnd; ++p, ++glyphIndex) {
            const TGlyph& g = font.GlyphFor(*p);
            params.mOffsetX = static_cast<float>(g.mXOffset);
            params.mOffsetY = static_cast<float>(g.mYOffset);
            // Neighbouring glyphs never share a depth: equal depths are ordered by state, not by call.
            const int glyphDepth = depth - 2 * chain - (glyphIndex & 1);
            context.DrawSprite(g.mSprite, penX + static_cast<float>(x), penY + lineY, glyphDepth, params);
            const float advance = font.Advance(*p, scale, extraSpacing);
            penX += advance;
            penY += advance * slant.mShearY;
        }
        if (lineEnd == end)
            break;
        const wchar_t* next = lineEnd + 1;
        // An empty next line, from two backslashes or a trailing one, moves down only a third of a
        // step: step 20 at scale 1 gives 6.67, truncated to 6.
        const bool nextEmpty = next == end || *next == L'\\';
        lineY += nextEmpty ? scale * step * 0.33333334f : scale * step;
        if (scale == 1.0f)
            lineY = std::trunc(lineY);
        line = next;
    }

    // The child is changed through the parent's pointer: its line gap is set to the parent's for
    // matching line spacing, then restored.
    if (font.mChild) {
        TFont& child = *font.mChild;
        const float savedGap = child.mLineGap;
        child.mLineGap = font.mLineGap;
        // The child shares the parent's baseline.
        const int childY =
            static_cast<int>(std::trunc((font.mYOffset - verticalTerm) * scale - scale * child.mYOffset)) + y;
        // Alpha comes from the caller's colour, RGB from mChildColour: 0x80FF0000 with 0xFFFFFFFF
        // gives 0x80FFFFFF.
        const uint32_t childColour = (colour & 0xFF000000u) | (font.mChildColour & 0x00FFFFFFu);
        // Vertical kind 3 adds no offset, since childY already holds the alignment.
        DrawText(begin, end, extraSpacing, child, context, TTextAlign{align.mHorizontal, 3}, x, childY,
                 depth + 2, childColour, scale, slant);
        child.mLineGap = savedGap;
    }
}

} // namespace zel
