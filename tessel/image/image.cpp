// Padding decoded planes into power-of-two images, the ".mjp" container and the choice of decoder.
#include "tessel/image/image.h"

#include <cstring>

#include "tessel/common/error.h"
#include "tessel/image/decoded_plane.h"

namespace tessel {
namespace d3d {

uint32_t RoundUpToPow2(uint32_t n) {
    uint32_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

int PictureSideLimit(int textureLimit) {
    const int limit = textureLimit > 0 && textureLimit < kMaxPictureSide ? textureLimit : kMaxPictureSide;
    int side = 1;
    while (side <= limit / 2)
        side <<= 1;
    return side;
}

void TImageRoundedToPow2::SetSizes(int pictureWidth, int pictureHeight, int channels) {
    mPictureWidth = pictureWidth;
    mPictureHeight = pictureHeight;
    mWidth = static_cast<int>(RoundUpToPow2(static_cast<uint32_t>(pictureWidth)));
    mHeight = static_cast<int>(RoundUpToPow2(static_cast<uint32_t>(pictureHeight)));
    mChannels = channels;
}

void TImageRoundedToPow2::Allocate(int pictureWidth, int pictureHeight, int channels) {
    SetSizes(pictureWidth, pictureHeight, channels);
    mPixels.assign(static_cast<size_t>(mWidth) * mHeight * 4, 0);
}

void TImageRoundedToPow2::AllocateForOverwrite(int pictureWidth, int pictureHeight, int channels) {
    SetSizes(pictureWidth, pictureHeight, channels);
    mPixels.resize(static_cast<size_t>(mWidth) * mHeight * 4);
    const size_t stride = static_cast<size_t>(mWidth) * 4;
    const size_t pictureBytes = static_cast<size_t>(pictureWidth) * 4;
    if (pictureBytes < stride)
        for (int y = 0; y < pictureHeight; ++y)
            std::memset(&mPixels[y * stride + pictureBytes], 0, stride - pictureBytes);
    std::memset(mPixels.data() + static_cast<size_t>(pictureHeight) * stride, 0,
                static_cast<size_t>(mHeight - pictureHeight) * stride);
}

namespace image {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// An ".mjp" plane: PNG (read without alpha) when it carries the PNG signature, otherwise JPEG.
void DecodePlaneFromMemory(const uint8_t* data, size_t size, TPngOutput output, int maxSide,
                           TDecodedPlane& plane) {
    if (HasPngSignature(data, size))
        DecodePngPlane(data, size, output, maxSide, plane);
    else
        DecodeJpegPlane(data, size, maxSide, plane);
}

[[noreturn]] void ThrowCorrupted() {
    ThrowError("corrupted image");
}

// Offsets of red, green and blue inside a 3-component plane pixel.
struct TRgbOrder {
    int mRed, mGreen, mBlue;
};
TRgbOrder OrderOf(const TDecodedPlane& plane) {
    return plane.mBlueFirst ? TRgbOrder{2, 1, 0} : TRgbOrder{0, 1, 2};
}

} // namespace

void LoadJpeg(const uint8_t* data, size_t size, TImageRoundedToPow2& image) {
    int components = 0;
    DecodeJpegIntoImage(data, size, true, 3, image, components);
}

void LoadPng(const uint8_t* data, size_t size, TImageRoundedToPow2& image) {
    TDecodedPlane plane;
    DecodePngPlane(data, size, PO_WITH_ALPHA, PictureSideLimit(image.mMaxSide), plane);
    image.AllocateForOverwrite(plane.mWidth, plane.mHeight, plane.mColourTypeHasAlpha ? 4 : 3);
    const size_t rowBytes = static_cast<size_t>(plane.mWidth) * 4;
    for (int y = 0; y < plane.mHeight; ++y)
        std::memcpy(&image.mPixels[static_cast<size_t>(y) * image.mWidth * 4], plane.Row(y), rowBytes);
}

void LoadMjp(const uint8_t* data, size_t size, TImageRoundedToPow2& image) {
    if (size < 4)
        ThrowCorrupted();
    const uint32_t colourSize = ReadU32(data);
    size_t left = size - 4;
    if (colourSize > left)
        ThrowCorrupted();
    const uint8_t* colourData = data + 4;
    const int maxSide = PictureSideLimit(image.mMaxSide);
    // The usual JPEG colour plane is decoded straight into the image; a PNG one goes through a plane.
    TDecodedPlane colour;
    bool colourInImage = false;
    if (HasPngSignature(colourData, colourSize)) {
        DecodePngPlane(colourData, colourSize, PO_PLANE, maxSide, colour);
    } else {
        colourInImage = DecodeJpegIntoImage(colourData, colourSize, false, 3, image, colour.mComponents);
        if (!colourInImage) // decoded in full first, so that damaged data reports its own error
            DecodeJpegPlane(colourData, colourSize, maxSide, colour);
    }
    if (!colourInImage && colour.mComponents != 3)
        ThrowError("don't expected alpha channel in rgb channel");
    const int width = colourInImage ? image.mPictureWidth : colour.mWidth;
    const int height = colourInImage ? image.mPictureHeight : colour.mHeight;
    left -= colourSize;
    if (left < 4)
        ThrowCorrupted();
    const uint32_t alphaSize = ReadU32(colourData + colourSize);
    left -= 4;

    TDecodedPlane alpha;
    bool alphaInImage = false;
    if (alphaSize != 0) {
        if (alphaSize > left)
            ThrowCorrupted();
        const uint8_t* alphaData = colourData + colourSize + 4;
        // The usual grey PNG alpha plane goes straight into the image's alpha bytes; libpng decodes
        // any other plane (and reports damage) as before, writing every alpha byte again.
        alphaInImage = colourInImage && DecodeGreyPngAlphaQuickly(alphaData, alphaSize, image);
        if (alphaInImage)
            alpha.mComponents = 3;
        else
            DecodePlaneFromMemory(alphaData, alphaSize, PO_ALPHA_PLANE, maxSide, alpha);
        if (alpha.mComponents != 3)
            ThrowError("don't expected alpha channel in alpha channel of mjp");
        if (alphaSize != left)
            ThrowCorrupted();
        if (!alphaInImage && (alpha.mHeight != height || alpha.mWidth != width))
            ThrowError("alpha/rgb size mismatch");
    }

    const bool hasAlpha = alphaSize != 0;
    if (!colourInImage) {
        // A PNG plane comes blue first: its red and blue are put back in place.
        image.AllocateForOverwrite(width, height, 3);
        const TRgbOrder order = OrderOf(colour);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = colour.Row(y);
            uint8_t* out = &image.mPixels[static_cast<size_t>(y) * image.mWidth * 4];
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[order.mBlue];
                out[1] = in[order.mGreen];
                out[2] = in[order.mRed];
                out[3] = 255;
            }
        }
    }
    image.mChannels = hasAlpha ? 4 : 3;
    if (!hasAlpha || alphaInImage)
        return;
    // The alpha is the first component of the alpha plane as delivered (a grey plane gives its grey level).
    const int step = alpha.mPixelBytes;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = alpha.Row(y);
        uint8_t* out = &image.mPixels[static_cast<size_t>(y) * image.mWidth * 4 + 3];
        for (int x = 0; x < width; ++x)
            out[x * 4] = in[x * step];
    }
}

void LoadByPath(const char* path, const uint8_t* data, size_t size, TImageRoundedToPow2& image) {
    const size_t length = std::strlen(path);
    const char* ending = length >= 4 ? path + length - 4 : "";
    if (std::strcmp(ending, ".png") == 0)
        LoadPng(data, size, image);
    else if (std::strcmp(ending, ".jpg") == 0)
        LoadJpeg(data, size, image);
    else if (std::strcmp(ending, ".mjp") == 0)
        LoadMjp(data, size, image);
    else
        ThrowError("can load only *.jpg, *.mjp, *.png files");
}

} // namespace image
} // namespace d3d
} // namespace tessel
