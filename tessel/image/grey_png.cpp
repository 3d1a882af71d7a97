// A quick path for the commonest ".mjp" alpha plane: an 8-bit grey, non-interlaced PNG. libdeflate
// inflates the whole image data at once, several times faster than zlib's streaming inflate under
// libpng. Anything it does not expect, damaged data included, is left to libpng, so the messages and
// the outcome of unusual files stay libpng's.
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tessel/common/log.h"
#include "tessel/image/decoded_plane.h"

namespace tessel {
namespace d3d {
namespace image {
namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkOverhead = 12; // length, type and CRC

uint32_t ReadBe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

bool IsType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct TDecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

uint8_t Paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = p > left ? p - left : left - p;
    const int pb = p > up ? p - up : up - p;
    const int pc = p > upLeft ? p - upLeft : upLeft - p;
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(pb <= pc ? up : upLeft);
}

// Undoes one row's filter into every Step-th byte of 'out'; 'prior' is the row above as written
// (the same step), zeros for the first row.
template <int Step>
bool Unfilter(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t width) {
    switch (filter) {
    case 0:
        for (size_t x = 0; x < width; ++x)
            out[x * Step] = in[x];
        return true;
    case 1: {
        uint8_t left = 0;
        for (size_t x = 0; x < width; ++x)
            out[x * Step] = left = static_cast<uint8_t>(in[x] + left);
        return true;
    }
    case 2:
        for (size_t x = 0; x < width; ++x)
            out[x * Step] = static_cast<uint8_t>(in[x] + prior[x * Step]);
        return true;
    case 3: {
        int left = 0;
        for (size_t x = 0; x < width; ++x)
            out[x * Step] =
                static_cast<uint8_t>(left = static_cast<uint8_t>(in[x] + ((left + prior[x * Step]) >> 1)));
        return true;
    }
    case 4: {
        int left = 0, upLeft = 0;
        for (size_t x = 0; x < width; ++x) {
            const int up = prior[x * Step];
            out[x * Step] =
                static_cast<uint8_t>(left = static_cast<uint8_t>(in[x] + Paeth(left, up, upLeft)));
            upLeft = up;
        }
        return true;
    }
    default:
        return false;
    }
}

// The image data of a plain grey PNG, inflated but still filtered: a filter byte before each row.
struct TFilteredGrey {
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    std::vector<uint8_t> mRows;
};

bool Inflate(const uint8_t* data, size_t size, int maxSide, TFilteredGrey& out) {
    if (!HasPngSignature(data, size))
        return false;
    size_t pos = kSignatureBytes;
    uint32_t width = 0, height = 0;
    bool seenHeader = false, seenData = false, dataEnded = false, seenEnd = false;
    std::vector<uint8_t> compressed;
    while (!seenEnd) {
        if (size - pos < kChunkOverhead)
            return false;
        const uint32_t length = ReadBe32(data + pos);
        const uint8_t* type = data + pos + 4;
        if (length > size - pos - kChunkOverhead)
            return false;
        for (int i = 0; i < 4; ++i)
            if (!IsLetter(type[i]))
                return false;
        const uint8_t* body = type + 4;
        const uint32_t crc = ReadBe32(body + length);
        if (libdeflate_crc32(0, type, length + 4) != crc)
            return false;
        pos += kChunkOverhead + length;
        if (seenData && !IsType(type, "IDAT"))
            dataEnded = true;
        if (IsType(type, "IHDR")) {
            // 8-bit grey, compression and filter method 0, no interlacing; nothing else comes here.
            if (seenHeader || length != 13 || body[8] != 8 || body[9] != 0 || body[10] != 0 ||
                body[11] != 0 || body[12] != 0)
                return false;
            width = ReadBe32(body);
            height = ReadBe32(body + 4);
            if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSide) ||
                height > static_cast<uint32_t>(maxSide))
                return false;
            seenHeader = true;
        } else if (!seenHeader) {
            return false;
        } else if (IsType(type, "IDAT")) {
            if (dataEnded)
                return false;
            seenData = true;
            compressed.insert(compressed.end(), body, body + length);
        } else if (IsType(type, "IEND")) {
            if (length != 0 || !seenData)
                return false;
            seenEnd = true;
        } else if ((type[0] & 0x20) == 0 || IsType(type, "tRNS")) {
            return false; // a palette or another critical chunk, or a transparency that makes it grey-alpha
        }
    }

    out.mRows.resize((static_cast<size_t>(width) + 1) * height);
    const std::unique_ptr<libdeflate_decompressor, TDecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor)
        return false;
    size_t used = 0;
    if (libdeflate_zlib_decompress_ex(decompressor.get(), compressed.data(), compressed.size(),
                                      out.mRows.data(), out.mRows.size(), &used,
                                      nullptr) != LIBDEFLATE_SUCCESS ||
        used != compressed.size())
        return false;
    out.mWidth = width;
    out.mHeight = height;
    return true;
}

// Unfilters every row into 'first' (rows 'stride' bytes apart, pixels Step bytes apart).
template <int Step> bool UnfilterAll(const TFilteredGrey& grey, uint8_t* first, size_t stride) {
    const size_t width = grey.mWidth;
    const std::vector<uint8_t> zeros(width * Step, 0);
    const uint8_t* prior = zeros.data();
    for (uint32_t y = 0; y < grey.mHeight; ++y) {
        const uint8_t* in = grey.mRows.data() + y * (width + 1);
        uint8_t* out = first + y * stride;
        if (!Unfilter<Step>(in[0], in + 1, prior, out, width))
            return false;
        prior = out;
    }
    return true;
}

void LogDecoded(const TFilteredGrey& grey) {
    LOG_DEBUG("loading PNG: size %dx%d, color depth: %d*%d (%s)", static_cast<int>(grey.mWidth),
              static_cast<int>(grey.mHeight), 8, 1, "gray");
}

} // namespace

bool DecodeGreyPngPlaneQuickly(const uint8_t* data, size_t size, int maxSide, TDecodedPlane& plane) {
    TFilteredGrey grey;
    if (!Inflate(data, size, maxSide, grey))
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(grey.mWidth) * grey.mHeight);
    if (!UnfilterAll<1>(grey, pixels.data(), grey.mWidth))
        return false;
    LogDecoded(grey);
    plane.mWidth = static_cast<int>(grey.mWidth);
    plane.mHeight = static_cast<int>(grey.mHeight);
    plane.mComponents = 3;
    plane.mPixelBytes = 1;
    plane.mBlueFirst = true;
    plane.mColourTypeHasAlpha = false;
    plane.mPixels = std::move(pixels);
    return true;
}

bool DecodeGreyPngAlphaQuickly(const uint8_t* data, size_t size, TImageRoundedToPow2& image) {
    TFilteredGrey grey;
    if (!Inflate(data, size, std::max(image.mPictureWidth, image.mPictureHeight), grey) ||
        grey.mWidth != static_cast<uint32_t>(image.mPictureWidth) ||
        grey.mHeight != static_cast<uint32_t>(image.mPictureHeight))
        return false;
    if (!UnfilterAll<4>(grey, image.mPixels.data() + 3, static_cast<size_t>(image.mWidth) * 4))
        return false;
    LogDecoded(grey);
    return true;
}

} // namespace image
} // namespace d3d
} // namespace tessel
