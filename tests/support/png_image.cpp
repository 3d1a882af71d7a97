/*
 * Loads a PNG file into a packed 8-bit RGB buffer for tests through libpng, returning false for a
 * missing file, a libpng error, or any layout other than three 8-bit channels once alpha is
 * dropped.
 */
#include "png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace testing_support {

bool ReadPng(const std::string& path, TImage& image) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // libpng reports errors by longjmp back here, where setjmp returns nonzero and ok stays false;
    // the cleanup below runs in both cases.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        // Alpha is stripped before the info update so RGBA images read as RGB; grey, palette and
        // 16-bit images still fail the check below.
        png_set_strip_alpha(png);
        png_read_update_info(png, info);
        image.width = static_cast<int>(png_get_image_width(png, info));
        image.height = static_cast<int>(png_get_image_height(png, info));
        if (png_get_channels(png, info) == 3 && png_get_bit_depth(png, info) == 8) {
            image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
            std::vector<png_bytep> rows(static_cast<size_t>(image.height));
            for (int y = 0; y < image.height; ++y)
                rows[static_cast<size_t>(y)] = &image.rgb[static_cast<size_t>(y) * image.width * 3];
            png_read_image(png, rows.data());
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

} // namespace testing_support
