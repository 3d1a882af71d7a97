#pragma once
#include "tessel/d3d/render_device.h"

namespace tessel {

// Writes the image as an 8-bit RGB PNG file; failures are fatal.
void WritePng(const char* path, const d3d::TRgbaImage& image);

} // namespace tessel
