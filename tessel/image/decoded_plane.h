#pragma once
// What the JPEG and PNG decoders deliver before a picture is padded: tightly packed rows of
// mComponents bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessel {
namespace d3d {
namespace image {

struct TDecodedPlane {
    int mWidth = 0;
    int mHeight = 0;
    int mComponents = 0;
    // PNG delivers blue, green, red; JPEG red, green, blue.
    bool mBlueFirst = false;
    // Only PNG: whether the colour type itself carries alpha.
    bool mColourTypeHasAlpha = false;
    std::vector<uint8_t> mPixels;

    const uint8_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth * mComponents; }
};

// forceRgb: ask the decoder for red, green, blue whatever the file's colour space (".jpg" files);
// otherwise the library's default output (one component for grey, four for CMYK).
void DecodeJpegPlane(const uint8_t* data, size_t size, bool forceRgb, TDecodedPlane& plane);
// wantAlpha: every pixel gets 4 bytes, a missing alpha filled with 255; otherwise 3 bytes, or 4
// for a picture that has alpha.
void DecodePngPlane(const uint8_t* data, size_t size, bool wantAlpha, TDecodedPlane& plane);
bool HasPngSignature(const uint8_t* data, size_t size);

} // namespace image
} // namespace d3d
} // namespace tessel
