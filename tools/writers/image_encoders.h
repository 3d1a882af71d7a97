#pragma once
// JPEG and PNG encoders into memory, and the ".mjp" container (a colour plane and an optional
// alpha plane, each a JPEG or a PNG, behind little-endian u32 lengths).
#include <cstdint>

#include "tools/writers/compressed_block.h"

namespace tools {

// Pixels are tightly packed rows: 1 byte (grey), 3 (red, green, blue) or 4 (cyan, magenta, yellow,
// black; Adobe-style inverted as libjpeg writes it).
enum class TJpegColour { Grey, Rgb, Cmyk };
struct TJpegOptions {
    TJpegColour mColour = TJpegColour::Rgb;
    int mQuality = 90;
    bool mProgressive = false;
};
TByteVector EncodeJpeg(const uint8_t* pixels, int width, int height, const TJpegOptions& options);

// Pixels are tightly packed rows of the colour type's samples (grey; grey, alpha; red, green, blue;
// red, green, blue, alpha), 8-bit, or 16-bit big-endian when bitDepth is 16.
enum class TPngColour { Grey, GreyAlpha, Rgb, Rgba };
TByteVector EncodePng(const uint8_t* pixels, int width, int height, TPngColour colour, int bitDepth = 8);

// The ".mjp" layout around two encoded planes; no alpha plane writes an alpha length of 0.
TByteVector AssembleMjp(const TByteVector& colourPlane, const TByteVector* alphaPlane);

enum class TPlaneCodec { Jpeg, Png };
struct TMjpOptions {
    TPlaneCodec mColourCodec = TPlaneCodec::Jpeg;
    TPlaneCodec mAlphaCodec = TPlaneCodec::Png; // grey PNG; a JPEG alpha plane is stored as RGB
    int mQuality = 90;
    bool mWithAlpha = true;
};
// An ".mjp" from red, green, blue, alpha pixels.
TByteVector EncodeMjp(const uint8_t* rgba, int width, int height, const TMjpOptions& options);

} // namespace tools
