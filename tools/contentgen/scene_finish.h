#pragma once
// The painted finish of a hidden-object scene: what turns the flat painting of a place into a picture
// that reads as painted by hand (brush texture, a softer and hazier back, glowing air around the lamps)
// and the colour grade every picture of the scene shares, so the photographs belong to the room.
#include <cstdint>
#include <vector>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/scene_builder.h"

namespace contentgen {

// The back layer once lit: brush strokes, a softened and hazier far wall (above 'horizon', the line
// where the floor meets the wall), light spilling into the air and onto the floor around the lamps.
// No brush strokes lie on the open sky ('sky': 1 where it shows, one byte a pixel; empty: none).
void PaintedFinish(TPicture& back, const TLighting& light, double horizon, uint32_t seed,
                   const std::vector<uint8_t>& sky);

// Where the sky of a place still shows: the pixels the finished painting shares with the picture taken
// right after the sky was drawn over the whole canvas.
std::vector<uint8_t> SkyMask(const TPicture& sky, const TPicture& painted);
// A mask turned left to right, as Flip turns its picture.
void FlipMask(std::vector<uint8_t>& mask, int width);

// Cool shadows, warm lights and a gentle S curve; applied to every picture of a scene.
void ColourGrade(TPicture& picture);

// The right half of a picture becomes the left half seen in a mirror (a differences scene plays its left
// half only; the whole picture is a stage's backdrop).
void MirrorLeftHalf(TPicture& picture);
// A picture turned left to right.
void Flip(TPicture& picture);

} // namespace contentgen
