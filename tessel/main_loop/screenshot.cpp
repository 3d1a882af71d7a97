/*
 * Writes a captured frame as a PNG file with libpng and reports every failure through ThrowError.
 * A libpng error comes back through longjmp to the setjmp inside WritePng, so the libpng cleanup
 * and the file close run on both paths before any throw.
 */
#include "tessel/main_loop/screenshot.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

#include "tessel/common/error.h"

namespace tessel {

namespace {
// libpng's error handler must not return, so this jumps back to the setjmp in WritePng.
void OnPngError(png_structp png, png_const_charp) {
    longjmp(png_jmpbuf(png), 1);
}
// Warnings are silenced.
void OnPngWarning(png_structp, png_const_charp) {}
} // namespace

void WritePng(const char* path, const d3d::TRgbaImage& image) {
    // The pixel buffer must hold exactly four bytes for each pixel, or nothing is written.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        ThrowError("screenshot '%s': no frame to write", path);
    FILE* file = std::fopen(path, "wb");
    if (!file)
        ThrowError("can't write screenshot '%s'", path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
    bool ok = png && info;
    // setjmp returns 0 on the first pass and nonzero when an error jumps back, which leads into
    // the else branch.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_filler(png, 0, PNG_FILLER_AFTER); // rows hold RGBA; the alpha byte is dropped
        png_write_image(png, rows.data());
        png_write_end(png, info);
    } else {
        ok = false;
    }
    // Runs on every path, including when creation failed and png or info is null.
    png_destroy_write_struct(&png, &info);
    // The file is closed before any throw, and a failed close is reported like a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed)
        ThrowError("can't write screenshot '%s'", path);
}

} // namespace tessel
