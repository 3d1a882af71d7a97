// Encoders for the content tools and the tests. Library errors leave the setjmp frames below by
// longjmp; those frames hold no C++ object with a destructor.
#include "tools/writers/image_encoders.h"

#include <csetjmp>
#include <cstdlib>
#include <vector>

#include <png.h>

#include "tessel/common/error.h"
#include "tessel/image/jpeg_error.h"

namespace tools {
namespace {

// Runs the whole libjpeg compression inside one setjmp frame; an error in any libjpeg call
// longjmps back, the object is destroyed, and false is returned with the message left in err. The
// error manager is installed before setjmp so that the first error already has somewhere to jump.
bool CompressJpeg(jpeg_compress_struct& cinfo, tessel::d3d::image::TJpegErrorManager& err,
                  const uint8_t* pixels, int width, int height, const TJpegOptions& options,
                  unsigned char** out, unsigned long* outSize) {
    cinfo.err = tessel::d3d::image::InstallJpegErrorManager(err);
    if (setjmp(err.mJump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer and grows it as needed; the caller frees it.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    switch (options.mColour) {
    case TJpegColour::Grey:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        break;
    case TJpegColour::Rgb:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        break;
    case TJpegColour::Cmyk:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        break;
    }
    // The defaults read in_color_space, so the colour space must be set first.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, options.mQuality, TRUE);
    if (options.mProgressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Each row is width times the component count in bytes; scanlines are fed one at a time until
    // next_scanline reaches the height.
    const size_t stride = static_cast<size_t>(width) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// libpng's write callback appends the bytes to the vector passed as io pointer. A C++ exception
// must not pass through libpng's C frames, so a failed allocation becomes png_error, which
// longjmps to CompressPng.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<TByteVector*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}
void FlushNothing(png_structp) {}
// The message is copied into the 200-byte buffer that EncodePng passed as error pointer;
// png_longjmp then leaves, because a libpng error handler must not return.
void PngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(text, 200, "%s", message);
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// rows is supplied by the caller so that nothing with a destructor lives in this setjmp frame.
bool CompressPng(png_structp png, png_infop info, const uint8_t* pixels, int width, int height,
                 int colourType, int bitDepth, int samples, TByteVector& out, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Row length in bytes: width 100 in RGBA at 16 bits gives 100 * 4 * 2 = 800.
    const size_t stride = static_cast<size_t>(width) * samples * (bitDepth / 8);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + y * stride);
    // The "up" filter alone: the cheapest to undo when the game decodes, and it suits drawn pictures.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_rows(png, info, rows);
    // IDENTITY writes the bytes as given, so 16-bit samples must already be big-endian.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

TByteVector EncodeJpeg(const uint8_t* pixels, int width, int height, const TJpegOptions& options) {
    jpeg_compress_struct cinfo{};
    tessel::d3d::image::TJpegErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = CompressJpeg(cinfo, err, pixels, width, height, options, &buffer, &size);
    TByteVector out;
    if (ok)
        out.assign(buffer, buffer + size);
    // The libjpeg buffer is freed on both paths, and the message is thrown only after that.
    std::free(buffer);
    if (!ok)
        tessel::ThrowError("jpeg error: %s", err.mMessage);
    return out;
}

TByteVector EncodePng(const uint8_t* pixels, int width, int height, TPngColour colour, int bitDepth) {
    int colourType = PNG_COLOR_TYPE_GRAY;
    int samples = 1;
    switch (colour) {
    case TPngColour::Grey:
        break;
    case TPngColour::GreyAlpha:
        colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        samples = 2;
        break;
    case TPngColour::Rgb:
        colourType = PNG_COLOR_TYPE_RGB;
        samples = 3;
        break;
    case TPngColour::Rgba:
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        samples = 4;
        break;
    }
    // Sized to match the 200 bytes that PngError writes at most.
    char message[200] = "";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null as well, so one check covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        tessel::ThrowError("png_create_write_struct failed");
    }
    TByteVector out;
    // Allocated here, outside the setjmp frame.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const bool ok =
        CompressPng(png, info, pixels, width, height, colourType, bitDepth, samples, out, rows.data());
    // Destroyed before any throw, so libpng's structures are freed on failure too.
    png_destroy_write_struct(&png, &info);
    if (!ok)
        tessel::ThrowError("png error: %s", message);
    return out;
}

// Layout: u32 colour length, colour bytes, u32 alpha length, alpha bytes; planes of 1000 and 200
// bytes give 1208 bytes.
TByteVector AssembleMjp(const TByteVector& colourPlane, const TByteVector* alphaPlane) {
    TByteVector out;
    AppendU32(out, static_cast<uint32_t>(colourPlane.size()));
    out.insert(out.end(), colourPlane.begin(), colourPlane.end());
    AppendU32(out, alphaPlane ? static_cast<uint32_t>(alphaPlane->size()) : 0);
    if (alphaPlane)
        out.insert(out.end(), alphaPlane->begin(), alphaPlane->end());
    return out;
}

TByteVector EncodeMjp(const uint8_t* rgba, int width, int height, const TMjpOptions& options) {
    const size_t count = static_cast<size_t>(width) * height;
    TByteVector rgb(count * 3);
    TByteVector alpha(count);
    // Splits the RGBA pixels into packed RGB and a one-byte-per-pixel alpha plane.
    for (size_t i = 0; i < count; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
        alpha[i] = rgba[i * 4 + 3];
    }
    // Both JPEG planes use the requested quality with baseline, not progressive, encoding.
    const TJpegOptions jpeg{TJpegColour::Rgb, options.mQuality, false};
    const TByteVector colourPlane = options.mColourCodec == TPlaneCodec::Jpeg
                                        ? EncodeJpeg(rgb.data(), width, height, jpeg)
                                        : EncodePng(rgb.data(), width, height, TPngColour::Rgb);
    if (!options.mWithAlpha)
        return AssembleMjp(colourPlane, nullptr);
    TByteVector alphaPlane;
    if (options.mAlphaCodec == TPlaneCodec::Png) {
        alphaPlane = EncodePng(alpha.data(), width, height, TPngColour::Grey);
    } else {
        // The reader wants three components in every plane: the grey level goes into all three.
        TByteVector grey(count * 3);
        for (size_t i = 0; i < count; ++i)
            grey[i * 3] = grey[i * 3 + 1] = grey[i * 3 + 2] = alpha[i];
        alphaPlane = EncodeJpeg(grey.data(), width, height, jpeg);
    }
    return AssembleMjp(colourPlane, &alphaPlane);
}

} // namespace tools
