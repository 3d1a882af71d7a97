#pragma once
// The layout of a ".fontbin" file, shared by the font loader and the font builder:
// u32 glyph count N, N glyph records, then i32 character spacing and i32 line height.
#include <cstdint>

namespace zel {

#pragma pack(push, 1)
struct TFontbinGlyph {
    int16_t mA; // left bearing, 8.8 fixed point
    int16_t mB; // advance width, 8.8 fixed point
    int16_t mC; // right bearing, 8.8 fixed point
    int16_t mX; // picture position in the page, pixels
    int16_t mY;
    uint16_t mCode;  // UTF-16 unit
    int8_t mXOffset; // picture offset from the pen position, pixels
    int8_t mYOffset;
    int8_t mWidth; // picture size, 0..127 pixels
    int8_t mHeight;
};
#pragma pack(pop)
static_assert(sizeof(TFontbinGlyph) == 16, "a fontbin glyph record is 16 bytes");

} // namespace zel
