// JPEG decoding from memory. libjpeg reports errors through a callback that must not return; it
// jumps back here and the error is thrown once no library frame is left on the stack.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/image/decoded_plane.h"
#include "tessel/image/jpeg_error.h"

namespace tessel {
namespace d3d {
namespace image {
namespace {

// The whole block is handed over on the first request; asking again means the data ended early.
struct TMemorySource {
    jpeg_source_mgr mPublic;
    const uint8_t* mData;
    size_t mSize;
    bool mGiven;
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->mMessage);
    std::longjmp(err->mJump, 1);
}

void OutputMessage(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    LOG_DEBUG("jpeg: %s", message);
}

} // namespace

jpeg_error_mgr* InstallJpegErrorManager(TJpegErrorManager& err) {
    jpeg_std_error(&err.mPublic);
    err.mPublic.error_exit = ErrorExit;
    err.mPublic.output_message = OutputMessage;
    err.mMessage[0] = 0;
    return &err.mPublic;
}

namespace {

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<TMemorySource*>(cinfo->src);
    if (src->mGiven || src->mSize == 0)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    src->mGiven = true;
    src->mPublic.next_input_byte = src->mData;
    src->mPublic.bytes_in_buffer = src->mSize;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    auto* src = reinterpret_cast<TMemorySource*>(cinfo->src);
    size_t skip = static_cast<size_t>(count);
    while (skip > src->mPublic.bytes_in_buffer) {
        if (src->mGiven)
            ERREXIT(cinfo, JERR_INPUT_EOF);
        skip -= src->mPublic.bytes_in_buffer;
        FillInputBuffer(cinfo);
    }
    src->mPublic.next_input_byte += skip;
    src->mPublic.bytes_in_buffer -= skip;
}

// What one decode is asked for and where its rows go.
struct TJpegRequest {
    bool mForceRgb = false; // any colour space to red, green, blue (".jpg" files)
    // Set: blue, green, red, 255 straight into the picture area of mImage. Else: a tight plane.
    TImageRoundedToPow2* mImage = nullptr;
    int mImageChannels = 3;
    TDecodedPlane* mPlane = nullptr;
    int mMaxSide = kMaxPictureSide; // a larger side is refused before anything is allocated
    // Out: the component count of the library's default output.
    int mDefaultComponents = 0;
};

enum TJpegResult { JR_OK, JR_LIBRARY_ERROR, JR_NOT_THREE_COMPONENTS };

// No C++ object with a destructor lives in this frame: libjpeg errors leave it by longjmp.
TJpegResult Decode(jpeg_decompress_struct& cinfo, TJpegErrorManager& err, TMemorySource& src,
                   const uint8_t* data, size_t size, TJpegRequest& request) {
    cinfo.err = InstallJpegErrorManager(err);
    if (setjmp(err.mJump)) {
        jpeg_destroy_decompress(&cinfo);
        return JR_LIBRARY_ERROR;
    }
    jpeg_create_decompress(&cinfo);
    src.mPublic.init_source = InitSource;
    src.mPublic.fill_input_buffer = FillInputBuffer;
    src.mPublic.skip_input_data = SkipInputData;
    src.mPublic.resync_to_restart = jpeg_resync_to_restart;
    src.mPublic.term_source = TermSource;
    src.mPublic.next_input_byte = nullptr;
    src.mPublic.bytes_in_buffer = 0;
    src.mData = data;
    src.mSize = size;
    src.mGiven = false;
    cinfo.src = &src.mPublic;

    jpeg_read_header(&cinfo, TRUE);
    if (request.mForceRgb)
        cinfo.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&cinfo);
    const auto maxSide = static_cast<JDIMENSION>(request.mMaxSide);
    if (cinfo.output_width > maxSide || cinfo.output_height > maxSide)
        ERREXIT1(&cinfo, JERR_IMAGE_TOO_BIG, maxSide);
    request.mDefaultComponents = cinfo.out_color_components;
    if (request.mImage) {
        if (cinfo.out_color_space != JCS_RGB) {
            jpeg_destroy_decompress(&cinfo);
            return JR_NOT_THREE_COMPONENTS;
        }
        // libjpeg-turbo writes the texture's byte order itself, alpha byte 255.
        cinfo.out_color_space = JCS_EXT_BGRA;
    }
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    uint8_t* first;
    size_t stride;
    // Sized here, before any further library call can jump out of this frame.
    try {
        if (request.mImage) {
            request.mImage->AllocateForOverwrite(width, height, request.mImageChannels);
            first = request.mImage->mPixels.data();
            stride = static_cast<size_t>(request.mImage->mWidth) * 4;
        } else {
            TDecodedPlane& plane = *request.mPlane;
            plane.mWidth = width;
            plane.mHeight = height;
            plane.mComponents = cinfo.output_components;
            plane.mPixelBytes = cinfo.output_components;
            plane.mBlueFirst = false;
            plane.mColourTypeHasAlpha = false;
            stride = static_cast<size_t>(width) * plane.mComponents;
            plane.mPixels.resize(stride * height);
            first = plane.mPixels.data();
        }
    } catch (...) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    // Several rows a call spare the library its own row buffer when it upsamples.
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = first + (cinfo.output_scanline + i) * stride;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JR_OK;
}

// Runs one decode; throws the library's message as "jpeg error".
TJpegResult Run(const uint8_t* data, size_t size, TJpegRequest& request) {
    jpeg_decompress_struct cinfo{};
    TJpegErrorManager err{};
    TMemorySource src{};
    const TJpegResult result = Decode(cinfo, err, src, data, size, request);
    if (result == JR_LIBRARY_ERROR)
        ThrowError("jpeg error: %s", err.mMessage);
    return result;
}

} // namespace

void DecodeJpegPlane(const uint8_t* data, size_t size, int maxSide, TDecodedPlane& plane) {
    TJpegRequest request;
    request.mPlane = &plane;
    request.mMaxSide = maxSide;
    Run(data, size, request);
}

bool DecodeJpegIntoImage(const uint8_t* data, size_t size, bool forceRgb, int channels,
                         TImageRoundedToPow2& image, int& defaultComponents) {
    TJpegRequest request;
    request.mForceRgb = forceRgb;
    request.mImage = &image;
    request.mImageChannels = channels;
    request.mMaxSide = PictureSideLimit(image.mMaxSide);
    const TJpegResult result = Run(data, size, request);
    defaultComponents = request.mDefaultComponents;
    return result == JR_OK;
}

} // namespace image
} // namespace d3d
} // namespace tessel
