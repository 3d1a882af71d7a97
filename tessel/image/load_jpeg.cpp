// JPEG decoding from memory. libjpeg reports errors through a callback that must not return; it
// jumps back here and the error is thrown once no library frame is left on the stack.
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

// No C++ object with a destructor lives in this frame: libjpeg errors leave it by longjmp.
// Returns false with the library's message in 'err' on failure.
bool Decode(jpeg_decompress_struct& cinfo, TJpegErrorManager& err, TMemorySource& src, const uint8_t* data,
            size_t size, bool forceRgb, TDecodedPlane& plane) {
    cinfo.err = InstallJpegErrorManager(err);
    if (setjmp(err.mJump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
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
    if (forceRgb)
        cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (forceRgb && cinfo.output_components != 3) {
        std::snprintf(err.mMessage, sizeof(err.mMessage), "unsupported number of colour components (%d)",
                      cinfo.output_components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    plane.mWidth = static_cast<int>(cinfo.output_width);
    plane.mHeight = static_cast<int>(cinfo.output_height);
    plane.mComponents = cinfo.output_components;
    plane.mBlueFirst = false;
    plane.mColourTypeHasAlpha = false;
    // Sized here, before any further library call can jump out of this frame.
    try {
        plane.mPixels.resize(static_cast<size_t>(plane.mWidth) * plane.mHeight * plane.mComponents);
    } catch (...) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    const size_t stride = static_cast<size_t>(plane.mWidth) * plane.mComponents;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = plane.mPixels.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

void DecodeJpegPlane(const uint8_t* data, size_t size, bool forceRgb, TDecodedPlane& plane) {
    jpeg_decompress_struct cinfo{};
    TJpegErrorManager err{};
    TMemorySource src{};
    if (!Decode(cinfo, err, src, data, size, forceRgb, plane)) {
        plane.mPixels.clear();
        ThrowError("jpeg error: %s", err.mMessage);
    }
}

} // namespace image
} // namespace d3d
} // namespace tessel
