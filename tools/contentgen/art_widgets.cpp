#include "tools/contentgen/art_widgets.h"

#include <cmath>

#include "tools/contentgen/widgets.h"

namespace contentgen {

namespace {

// A brass rim: light at the top, dark at the bottom, as if lit from above.
void Rim(cairo_t* cr, double top, double bottom, double width, double bright) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98 * bright, 0.86 * bright, 0.55 * bright);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62 * bright, 0.45 * bright, 0.18 * bright);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85 * bright, 0.70 * bright, 0.40 * bright);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

} // namespace

TPicture OptionsSliderPlate(int w, int h) {
    TCanvas c(w, h);
    cairo_t* cr = c.Cr();
    // The plate: a dark inset with a faint inner shadow along its top edge.
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2.0 - 1);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.01, 0.02, 0.05, 0.92);
    cairo_pattern_add_color_stop_rgba(body, 0.35, 0.04, 0.07, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.07, 0.11, 0.22, 0.85);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    Rim(cr, 0, h, 1.6, 0.95);
    // The plate itself is the knob's track: ticks along its lower edge, the caption in its middle.
    for (int i = 0; i <= 10; ++i) {
        const double x = 14 + (w - 28) * i / 10.0;
        const double len = i % 5 == 0 ? 4.5 : 2.5;
        cairo_rectangle(cr, x - 0.6, h - 3 - len, 1.2, len);
        cairo_set_source_rgba(cr, 0.94, 0.89, 0.78, i % 5 == 0 ? 0.5 : 0.28);
        cairo_fill(cr);
    }
    // A lamp-light sheen at the upper edge.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 2, 0, h * 0.45);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1.0, 0.89, 0.64, 0.18);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1.0, 0.89, 0.64, 0.0);
    RoundedRect(cr, 4, 3, w - 8, h * 0.45, h / 2.0 - 3);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    return c.Picture();
}

TPicture OptionsCheckBox(bool checked, int state) {
    // 70 by 92: the box (about 31 pixels) sits at x 16..48 and y 42..74, inside the reacting frame.
    TCanvas c(70, 92);
    c.Paint(CheckBox(52, checked, state), 6, 32);
    return c.Picture();
}

} // namespace contentgen
