#pragma once
// Bitmap fonts: glyph pictures on a page region of the Global package, laid out from a ".fontbin"
// description and drawn as sprites through the batcher.
#include <cstdint>
#include <vector>

#include "game/binary/binary_stream.h"
#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/sprite.h"

namespace zel {

struct TGlyph {
    d3d::TSprite mSprite;
    int mXOffset = 0;
    int mYOffset = 0;
    float mA = 0.0f;
    float mB = 0.0f;
    float mC = 0.0f;
    uint16_t mCode = 0;
};

class TFont {
public:
    TGlyph mFallback;
    TGlyph mReference;
    float mCharSpacing = 0.0f;
    float mLineGap = 0.0f;
    float mXOffset = 0.0f;
    float mYOffset = 0.0f;
    TFont* mChild = nullptr;
    uint32_t mChildColour = 0xFFFFFFFFu;
    int mLineHeight = 0;
    std::vector<TGlyph> mGlyphs;
    std::vector<uint16_t> mCharMap; // 65536 entries: glyph index or 0xFFFF

    const TGlyph& GlyphFor(wchar_t c) const;
    // Whether the font has a glyph of its own for the character (else the fallback is drawn).
    bool Has(wchar_t c) const;
    // The advance of one character: A + B + C + spacing + extra, times the scale.
    float Advance(wchar_t c, float scale, float extraSpacing) const;
};

// 'name' names the font in load errors.
TFont LoadFont(const TByteVector& fontbin, const d3d::TSprite& page, const char* name);

// Horizontal: 0 left, 1 centre, 2 right. Vertical: 0 top, 1 middle, 2 bottom, 3 none.
struct TTextAlign {
    int mHorizontal = 0;
    int mVertical = 0;
};
struct TSlant {
    float mShearX = 0.0f;
    float mShearY = 0.0f;
};

float TextWidth(const TFont& font, const wchar_t* begin, const wchar_t* end, float scale, float extraSpacing);
void DrawText(const wchar_t* text, const TFont& font, d3d::TGeometryKeeper& context, TTextAlign align, int x,
              int y, int depth, uint32_t colour, float scale, TSlant slant);
void DrawText(const wchar_t* begin, const wchar_t* end, float extraSpacing, const TFont& font,
              d3d::TGeometryKeeper& context, TTextAlign align, int x, int y, int depth, uint32_t colour,
              float scale, TSlant slant);
float AlignOffset(int kind, const TFont& font);

} // namespace zel
