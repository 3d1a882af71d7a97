// Pictures: every decoder, with a texture limit as a small device would set it.
#include "fuzz/fuzz_target.h"
#include "tessel/image/image.h"

namespace {

using tessel::d3d::TImageRoundedToPow2;

template <typename F> void Decode(F decoder, const uint8_t* data, size_t size) {
    TImageRoundedToPow2 image;
    // A smaller limit than the ceiling keeps runs fast: a header may declare any size up to the limit,
    // and the picture is allocated at that size before its first row. The refusal path is the same.
    image.mMaxSide = 512;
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
