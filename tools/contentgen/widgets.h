#pragma once
// Pictures of the interface widgets in one style: dark harbour-blue bodies, brass rims, ivory marks.
#include "tools/contentgen/canvas.h"

namespace contentgen {

enum TButtonLook { kNormal = 0, kPressed = 1, kHighlighted = 2, kDisabled = 3 };

// A rounded button body of w x h in a state.
TPicture ButtonPicture(int w, int h, int state);
// A round button with an arrow pointing at 'angle' (0 right, pi/2 down).
TPicture ArrowButton(int size, double angle, int state);
// A check box, checked or not, in a state.
TPicture CheckBox(int size, bool checked, int state);
// A slider groove and its knob.
TPicture SliderTrack(int w, int h);
TPicture SliderKnob(int w, int h, bool highlighted);
// A framed panel of the interface (used for HUD panels and screens not built yet).
TPicture Panel(int w, int h, double radius, bool parchment = false);
// A soft glow of colour c filling an ellipse of w x h.
TPicture SoftGlow(int w, int h, const TColour& c);
// A four-pointed sparkle.
TPicture Sparkle(int size, const TColour& c);
// A copy of 'base' with a colour-emoji glyph drawn into the square (x, y, size).
TPicture WithEmoji(const TPicture& base, uint32_t emoji, double x, double y, double size);
// A closed envelope of w x h centred on the origin, its flap's edges and a wine-red seal of radius r.
void DrawEnvelope(cairo_t* cr, double w, double h, double r, const TColour& paper);
// Brass ornament scroll drawn into a w x h box.
void DrawOrnament(cairo_t* cr, double x, double y, double w, double h);

} // namespace contentgen
