#pragma once
// Bitmap fonts for the game: the glyphs of a character set rendered from a font file into one page
// picture (straight red, green, blue, alpha) and the ".fontbin" that places them.
//
// Pen convention: a glyph's y offset is measured from the top of the line (ascender), so text drawn
// without vertical alignment has its tallest letters starting at the given y.
#include <cstdint>
#include <string>
#include <vector>

#include "game/resources/fontbin_layout.h"
#include "tools/writers/compressed_block.h"

namespace tools {

struct TRgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct TFontStyle {
    std::string mFile;         // a font file (".ttf" / ".otf")
    std::string mFallbackFile; // used for characters the first file lacks (may be empty)
    int mPixelSize = 20;       // the em size in pixels
    TRgba mTop{};              // glyph fill at the top of the line ...
    TRgba mBottom{};           // ... blended to this at the bottom
    int mOutline = 0;          // outline radius in pixels (0: none)
    TRgba mOutlineColour{0, 0, 0, 255};
    int mGlow = 0; // soft halo radius in pixels behind the glyph (0: none)
    TRgba mGlowColour{0, 0, 0, 160};
    int mSpacing = 0;         // character spacing written to the file
    int mExtraLineHeight = 0; // added to the face's line height
    int mPageWidth = 512;     // page width; the height grows as needed
};

struct TBuiltFont {
    int mPageWidth = 0;
    int mPageHeight = 0;
    std::vector<uint8_t> mPage; // mPageWidth * mPageHeight * 4 bytes, straight alpha
    std::vector<zel::TFontbinGlyph> mGlyphs;
    int32_t mSpacing = 0;
    int32_t mLineHeight = 0;

    TByteVector Fontbin() const;
    const zel::TFontbinGlyph* Find(uint16_t code) const;
};

// Renders every character of 'characters' (UTF-16 units, duplicates ignored) that the face or its
// fallback has; characters neither has are left out. Throws when the font cannot be read or a glyph
// picture exceeds 127 pixels.
TBuiltFont BuildFont(const TFontStyle& style, const std::u16string& characters);

// The characters of UTF-8 text as UTF-16 units (code points below 0x10000 only; others throw).
std::u16string Utf8ToUtf16(const std::string& text);

} // namespace tools
