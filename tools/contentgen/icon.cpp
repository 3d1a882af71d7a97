// Draws the game's icon as vector art: PNG files of the desktop's icon sizes, one SVG, and the window's
// icon beside the game. Usage: icongen <icon folder> <game folder>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979;
const int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowIconSize = 64;

void RoundedSquare(cairo_t* cr, double x, double y, double size, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + size - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + size - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The icon on a 256 x 256 canvas: a night harbour town under the moon, seen through a magnifying glass.
void DrawIcon(cairo_t* cr, int size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    const bool small = size <= 24; // tiny icons keep only the night, the moon and the glass
    RoundedSquare(cr, 8, 8, 240, 44);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.10, 0.13, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.28, 0.22, 0.40);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.08, 0.16, 0.24);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_source_rgb(cr, 0.78, 0.62, 0.32);
    cairo_set_line_width(cr, small ? 14 : 8);
    cairo_stroke(cr);
    // The town and the water stay inside the rounded frame.
    cairo_save(cr);
    RoundedSquare(cr, 12, 12, 232, 40);
    cairo_clip(cr);

    // The moon: a pale disc.
    cairo_arc(cr, 178, 70, 30, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.96, 0.92, 0.78);
    cairo_fill(cr);
    if (!small) {
        // Roofs along the water.
        cairo_move_to(cr, 16, 196);
        const double roofs[][2] = {{16, 150},  {40, 150},  {56, 126},  {72, 150},  {92, 150},  {92, 118},
                                   {116, 118}, {116, 160}, {150, 160}, {166, 136}, {182, 160}, {240, 160}};
        for (const auto& p : roofs)
            cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, 240, 196);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.12, 0.10, 0.18);
        cairo_fill(cr);
        // Lit windows.
        cairo_set_source_rgb(cr, 1.0, 0.78, 0.38);
        const double lit[][2] = {{100, 130}, {58, 140}, {170, 148}, {212, 170}};
        for (const auto& w : lit) {
            cairo_rectangle(cr, w[0], w[1], 8, 10);
            cairo_fill(cr);
        }
        // The harbour water.
        cairo_rectangle(cr, 16, 196, 224, 40);
        cairo_set_source_rgb(cr, 0.10, 0.24, 0.34);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The magnifying glass: a lens with a glint, a gold rim and a handle.
    cairo_arc(cr, 104, 116, small ? 62 : 56, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.75, 0.88, 1.0, 0.28);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.88, 0.70, 0.34);
    cairo_set_line_width(cr, small ? 22 : 14);
    cairo_stroke(cr);
    if (!small) {
        cairo_arc(cr, 104, 116, 40, 1.1 * kPi, 1.45 * kPi);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.7);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 146, 160);
    cairo_line_to(cr, 208, 222);
    cairo_set_source_rgb(cr, 0.45, 0.28, 0.16);
    cairo_set_line_width(cr, small ? 34 : 24);
    cairo_stroke(cr);
}

bool WritePng(const std::string& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteSvg(const std::string& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, 256);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen <icon folder> <game folder>\n");
        return 2;
    }
    const std::string icons = std::string(argv[1]) + "/";
    bool ok = true;
    for (const int size : kSizes)
        ok = WritePng(icons + std::to_string(size) + ".png", size) && ok;
    ok = WriteSvg(icons + "scalable.svg") && ok;
    ok = WritePng(std::string(argv[2]) + "/icon.png", kWindowIconSize) && ok;
    if (!ok)
        std::fprintf(stderr, "icongen: can't write the icons\n");
    return ok ? 0 : 1;
}
