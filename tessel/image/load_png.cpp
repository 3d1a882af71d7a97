// PNG decoding from memory. libpng reports errors through a callback that must not return; it
// jumps back here and the error is thrown once no library frame is left on the stack.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/image/decoded_plane.h"

namespace tessel {
namespace d3d {
namespace image {
namespace {

struct TPngInput {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<TPngInput*>(png_get_io_ptr(png));
    if (length > in->mSize - in->mPos)
        png_error(png, "unexpected end of file during reading png-file data");
    std::memcpy(out, in->mData + in->mPos, length);
    in->mPos += length;
}

void ReportPNGErrorReportFunc(png_structp, png_const_charp message) {
    LOG_WARNING("Png error/warning: %s", message);
}

void ReportPNGError(png_structp png, png_const_charp message) {
    ReportPNGErrorReportFunc(png, message);
    png_longjmp(png, 1);
}

const char* ColourTypeName(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return "gray";
    case PNG_COLOR_TYPE_RGB:
        return "RGB";
    case PNG_COLOR_TYPE_PALETTE:
        return "palette";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return "gray-alpha";
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return "RGBA";
    default:
        return "unknown";
    }
}

enum TPngResult { PR_OK, PR_LIBRARY_ERROR, PR_ROW_SIZE_MISMATCH };

// No C++ object with a destructor lives in this frame: libpng errors leave it by longjmp.
TPngResult Decode(png_structp png, png_infop info, TPngInput& input, TPngOutput output, TDecodedPlane& plane,
                  std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return PR_LIBRARY_ERROR;
    png_set_read_fn(png, &input, ReadFromMemory);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    LOG_DEBUG("loading PNG: size %dx%d, color depth: %d*%d (%s)", width, height, bitDepth,
              png_get_channels(png, info), ColourTypeName(colourType));

    const bool typeHasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    const bool hasAlpha = typeHasAlpha || png_get_valid(png, info, PNG_INFO_tRNS);
    const bool wantAlpha = output == PO_WITH_ALPHA;
    const int components = wantAlpha || hasAlpha ? 4 : 3;
    const bool keepGrey = output == PO_ALPHA_PLANE && !hasAlpha && !(colourType & PNG_COLOR_MASK_COLOR);
    // Palette, low bit depths and a transparency chunk all become 8-bit samples (with alpha).
    png_set_expand(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR) && !keepGrey)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (wantAlpha && !hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int bytesPerPixel = keepGrey ? 1 : components;
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * bytesPerPixel)
        return PR_ROW_SIZE_MISMATCH;

    plane.mWidth = width;
    plane.mHeight = height;
    plane.mComponents = components;
    plane.mPixelBytes = bytesPerPixel;
    plane.mBlueFirst = true;
    plane.mColourTypeHasAlpha = typeHasAlpha;
    // Sized here, before any further library call can jump out of this frame.
    plane.mPixels.resize(static_cast<size_t>(width) * height * bytesPerPixel);
    rows.resize(height);
    for (int y = 0; y < height; ++y)
        rows[y] = plane.mPixels.data() + static_cast<size_t>(y) * width * bytesPerPixel;
    png_read_image(png, rows.data());
    // Reads the chunks after the image too, so data cut anywhere is noticed.
    png_read_end(png, nullptr);
    return PR_OK;
}

} // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

void DecodePngPlane(const uint8_t* data, size_t size, TPngOutput output, int maxSide, TDecodedPlane& plane) {
    if (size < 8)
        ThrowError("LoadPng error: invalid short data");
    if (!HasPngSignature(data, size))
        ThrowError("LoadPng error: invalid data, png_check_sig failed");
    if (output == PO_ALPHA_PLANE && DecodeGreyPngPlaneQuickly(data, size, maxSide, plane))
        return;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportPNGError, ReportPNGErrorReportFunc);
    if (!png)
        ThrowError("png_create_read_struct failed");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        ThrowError("png_create_info_struct failed");
    }
    // libpng checks the header against these before the rows are sized.
    const auto limit = static_cast<png_uint_32>(maxSide);
    png_set_user_limits(png, limit, limit);
    TPngInput input{data, size, 0};
    std::vector<png_bytep> rows;
    TPngResult result;
    try {
        result = Decode(png, info, input, output, plane, rows);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (result == PR_LIBRARY_ERROR) {
        plane.mPixels.clear();
        ThrowError("internal png error(see log for details)");
    }
    if (result == PR_ROW_SIZE_MISMATCH)
        ThrowError("png_get_rowbytes/width mismatch");
}

} // namespace image
} // namespace d3d
} // namespace tessel
