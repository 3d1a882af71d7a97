#pragma once
// What the JPEG and PNG decoders deliver before a picture is padded: tightly packed rows of
// mPixelBytes bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tessel/image/image.h"

namespace tessel {
namespace d3d {
namespace image {

struct TDecodedPlane {
    int mWidth = 0;
    int mHeight = 0;
    // Components as the format defines them (grey PNG planes count as three)...
    int mComponents = 0;
    // ...and bytes a pixel in mPixels (one for a grey alpha plane, which is kept grey).
    int mPixelBytes = 0;
    // PNG delivers blue, green, red; JPEG red, green, blue.
    bool mBlueFirst = false;
    // Only PNG: whether the colour type itself carries alpha.
    bool mColourTypeHasAlpha = false;
    std::vector<uint8_t> mPixels;

    const uint8_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth * mPixelBytes; }
};

// The library's default output: three components for colour, one for grey, four for CMYK. A picture
// wider or higher than maxSide is refused with the library's error before anything is allocated.
void DecodeJpegPlane(const uint8_t* data, size_t size, int maxSide, TDecodedPlane& plane);
// A picture with red, green, blue output straight into the picture area of 'image' as blue, green,
// red, 255 ('image' is allocated with 'channels', within its mMaxSide). Without forceRgb only three-component
// pictures are decoded: for others it returns false, having decoded nothing, with the library's default
// component count in 'defaultComponents'.
bool DecodeJpegIntoImage(const uint8_t* data, size_t size, bool forceRgb, int channels,
                         TImageRoundedToPow2& image, int& defaultComponents);
enum TPngOutput {
    PO_WITH_ALPHA, // every pixel 4 bytes, a missing alpha filled with 255 (".png" files)
    PO_PLANE,      // 3 bytes a pixel, or 4 for a picture that has alpha (".mjp" colour planes)
    // As PO_PLANE, except that a grey picture stays one byte a pixel: only the first component of
    // an alpha plane is used, and grey expanded to three would give the same first byte.
    PO_ALPHA_PLANE,
};
// maxSide as for JPEG: libpng itself refuses larger headers.
void DecodePngPlane(const uint8_t* data, size_t size, TPngOutput output, int maxSide, TDecodedPlane& plane);
// An 8-bit grey, non-interlaced PNG as PO_ALPHA_PLANE, without libpng. False, with 'plane' untouched,
// for any other PNG and for any damage: libpng then decodes it and reports what is wrong.
[[nodiscard]] bool DecodeGreyPngPlaneQuickly(const uint8_t* data, size_t size, int maxSide,
                                             TDecodedPlane& plane);
// The same plane straight into the alpha bytes of the picture area of 'image', which must be of the
// plane's size (false otherwise). On false the alpha bytes may have been partly written.
[[nodiscard]] bool DecodeGreyPngAlphaQuickly(const uint8_t* data, size_t size, TImageRoundedToPow2& image);
bool HasPngSignature(const uint8_t* data, size_t size);

} // namespace image
} // namespace d3d
} // namespace tessel
