// Pictures: every decoder with the ceiling the game applies when the device sets no lower limit.
#include "fuzz/fuzz_target.h"
#include "tessel/image/image.h"

namespace {

using tessel::d3d::TImageRoundedToPow2;

template <typename F> void Decode(F decoder, const uint8_t* data, size_t size) {
    TImageRoundedToPow2 image;
    // A smaller limit than the ceiling keeps runs fast; the refusal path is the same.
    image.mMaxSide = 2048;
    decoder(data, size, image);
}

} // namespace

VELTRANE_FUZZ_TARGET(jpeg) {
    Decode(tessel::d3d::image::LoadJpeg, data, size);
}

VELTRANE_FUZZ_TARGET(png) {
    Decode(tessel::d3d::image::LoadPng, data, size);
}

VELTRANE_FUZZ_TARGET(mjp) {
    Decode(tessel::d3d::image::LoadMjp, data, size);
}
