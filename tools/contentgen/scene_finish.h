#pragma once
// The painted finish of a hidden-object scene: what turns the flat painting of a place into a picture
// that reads as painted by hand (brush texture, a softer and hazier back, glowing air around the lamps)
// and the colour grade every picture of the scene shares, so the photographs belong to the room.
#include <cstdint>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/scene_builder.h"

namespace contentgen {

// The back layer once lit: brush strokes, a softened and hazier far wall (above 'horizon', the line
// where the floor meets the wall), light spilling into the air and onto the floor around the lamps.
void PaintedFinish(TPicture& back, const TLighting& light, double horizon, uint32_t seed);

// Cool shadows, warm lights and a gentle S curve; applied to every picture of a scene.
void ColourGrade(TPicture& picture);

// The right half of a picture becomes the left half seen in a mirror (a differences scene plays its left
// half only; the whole picture is a stage's backdrop).
void MirrorLeftHalf(TPicture& picture);
// A picture turned left to right.
void Flip(TPicture& picture);

} // namespace contentgen
