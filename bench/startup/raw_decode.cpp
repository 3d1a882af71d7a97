/*
 * Decodes JPEG, PNG and .mjp data straight through libjpeg and libpng into caller-owned buffers,
 * choosing the format by the path's ending. The buffers grow when needed but never shrink. An .mjp
 * holds a little-endian colour size, the colour plane, a little-endian alpha size and the alpha
 * plane. Each plane is decoded as PNG if it has the PNG signature, and as JPEG otherwise, into the
 * same buffers, so the alpha decode overwrites the colour pixels. Both libraries report errors by
 * longjmp, caught in the function that set the jump.
 */
#include "raw_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace bench {
namespace {

// The library's error manager comes first, so JpegFail can cast cinfo->err back to this struct.
struct TJpegError {
    jpeg_error_mgr mManager;
    jmp_buf mJump;
};

void JpegFail(j_common_ptr cinfo) {
    // Replaces libjpeg's default error exit with a jump back into RawJpeg.
    longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->mJump, 1);
}

// No object with a destructor lives in this frame: errors leave it by longjmp.
bool RawJpeg(const uint8_t* data, size_t size, TRawBuffers& buffers) {
    jpeg_decompress_struct cinfo;
    TJpegError err;
    cinfo.err = jpeg_std_error(&err.mManager);
    err.mManager.error_exit = JpegFail;
    // Any libjpeg error after this point lands here, frees the decoder and returns false.
    if (setjmp(err.mJump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // Rows are packed: a 640-wide RGB image gives 640 * 3 = 1920 bytes a row.
    const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    if (buffers.mPixels.size() < rowBytes * cinfo.output_height)
        buffers.mPixels.resize(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = buffers.mPixels.data() + cinfo.output_scanline * rowBytes;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct TPngInput {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

// Feeds libpng from memory; reading past the end raises an error that PngFail turns into a
// longjmp.
void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<TPngInput*>(png_get_io_ptr(png));
    if (length > in->mSize - in->mPos)
        png_error(png, "short data");
    std::memcpy(out, in->mData + in->mPos, length);
    in->mPos += length;
}

// Warnings are dropped.
void PngSilent(png_structp, png_const_charp) {}

void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

bool RawPngRead(png_structp png, png_infop info, TPngInput& input, TRawBuffers& buffers) {
    // Errors jump back here; RawPng then frees the structs.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &input, PngRead);
    png_read_info(png, info);
    // 8-bit samples, as the game asks for; the layout otherwise stays the file's own.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    // The row size is taken after the transforms are applied, so it matches the output.
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (buffers.mPixels.size() < rowBytes * height)
        buffers.mPixels.resize(rowBytes * height);
    if (buffers.mRows.size() < height)
        buffers.mRows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        buffers.mRows[y] = buffers.mPixels.data() + y * rowBytes;
    png_read_image(png, buffers.mRows.data());
    png_read_end(png, nullptr);
    return true;
}

bool RawPng(const uint8_t* data, size_t size, TRawBuffers& buffers) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngSilent);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    TPngInput input{data, size, 0};
    const bool ok = info && RawPngRead(png, info, input, buffers);
    // The info struct is freed only if it was created.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

bool RawPlane(const uint8_t* data, size_t size, TRawBuffers& buffers) {
    // An eight-byte PNG signature selects libpng; anything else goes to libjpeg.
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0)
        return RawPng(data, size, buffers);
    return RawJpeg(data, size, buffers);
}

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool EndsWith(const char* path, const char* ending) {
    const size_t a = std::strlen(path), b = std::strlen(ending);
    return a >= b && std::strcmp(path + a - b, ending) == 0;
}

} // namespace

bool RawDecode(const char* path, const uint8_t* data, size_t size, TRawBuffers& buffers) {
    if (EndsWith(path, ".jpg"))
        return RawJpeg(data, size, buffers);
    if (EndsWith(path, ".png"))
        return RawPng(data, size, buffers);
    if (!EndsWith(path, ".mjp") || size < 8)
        return false;
    const uint32_t colourSize = ReadU32(data);
    // Checked before the alpha size is read. The colour plane plus both size fields must fit: with
    // size 100, colourSize 92 passes and the alpha size is read from bytes 96 to 99.
    if (colourSize > size - 8)
        return false;
    const uint32_t alphaSize = ReadU32(data + 4 + colourSize);
    if (alphaSize > size - 8 - colourSize)
        return false;
    if (!RawPlane(data + 4, colourSize, buffers))
        return false;
    // A zero alpha size means a colour-only file. Otherwise the alpha plane is decoded into the
    // same buffers, replacing the colour result.
    return alphaSize == 0 || RawPlane(data + 8 + colourSize, alphaSize, buffers);
}

} // namespace bench
