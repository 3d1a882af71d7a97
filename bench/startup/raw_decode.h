#pragma once
// The plain library decode of a picture file, as a yardstick for the game's loading: libjpeg-turbo
// and libpng into reused buffers, no padding, no channel shuffling, no upload.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct TRawBuffers {
    std::vector<uint8_t> mPixels;
    std::vector<uint8_t*> mRows;
};

// A ".jpg", ".png" or ".mjp" (both of its planes) by the path's ending; false when the data or
// the ending is not understood.
[[nodiscard]] bool RawDecode(const char* path, const uint8_t* data, size_t size, TRawBuffers& buffers);

} // namespace bench
