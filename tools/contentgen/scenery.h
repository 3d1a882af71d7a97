#pragma once
// Shared scenery of the harbour city: skies, rooftops, lit windows, fog. Every backdrop of the
// demo game is drawn from these so the screens look like one place.
#include <vector>

#include "tools/contentgen/canvas.h"

namespace contentgen {

// Night sky gradient with stars (the same stars for the same seed).
void DrawNightSky(cairo_t* cr, int width, int height, int yOffset, uint32_t seed);
// Star positions of DrawNightSky (screen coordinates), for glints that sit on the stars.
struct TStar {
    double x, y, size;
};
std::vector<TStar> SkyStars(uint32_t seed);
void DrawMoon(cairo_t* cr, double cx, double cy, double r);
// A row of gabled houses between x0 and x1 standing on baseY, heights in [minH, maxH], with a few
// windows in 'window' colour (alpha 0 for none).
void DrawRooftops(cairo_t* cr, TRandom& rnd, double x0, double x1, double baseY, double minH, double maxH,
                  const TColour& body, const TColour& window, double litShare);
// A soft fog band that tiles horizontally with period 'width'.
void DrawFogBand(cairo_t* cr, TRandom& rnd, int width, int height, const TColour& colour, int blobs);
// A lit window with its halo, centred at (cx, cy).
void DrawLitWindow(cairo_t* cr, double cx, double cy, double w, double h, double halo);
// Harbour water with the reflections of lights at the given x positions.
void DrawWater(cairo_t* cr, TRandom& rnd, double y0, double width, double height,
               const std::vector<double>& lights);

} // namespace contentgen
