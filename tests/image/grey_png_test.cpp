// The quick path for grey ".mjp" alpha planes: every row filter and chunk layout it takes comes out
// exact, and whatever it leaves to libpng still ends in libpng's result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "tessel/common/error.h"
#include "tessel/image/decoded_plane.h"
#include "tessel/image/image.h"
#include "tests/image/guarded_buffer.h"
#include "tests/support/error_text.h"
#include "tools/writers/image_encoders.h"

namespace {

using tessel::d3d::TImageRoundedToPow2;
using testing_support::ErrorOf;
using testing_support::TGuardedBuffer;
using tools::TByteVector;
namespace image = tessel::d3d::image;

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// A fixed pattern that differs from row to row and column to column, so every filter gets non-zero
// neighbours to predict from. The & 0xFF keeps it within 0 to 255.
uint8_t GreyAt(int x, int y) {
    return static_cast<uint8_t>((x * 7 + y * y * 3 + (x * y) / 5) & 0xFF);
}

// Paeth predictor: returns the neighbour nearest to a + b − c, and ties prefer a, then b. For
// example, a = 10, b = 20, c = 15 gives p = 15, with distances 5, 5 and 0, so it picks c.
int PaethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Writes the most significant byte first, as PNG lengths and checksums need.
void AppendBe32(TByteVector& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
}

// The checksum covers the type and body but not the length, so start marks the position just after
// the length.
void AppendChunk(TByteVector& out, const char* type, const TByteVector& body) {
    AppendBe32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    AppendBe32(out,
               static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

struct TGreyPngLayout {
    int mFilter = 0;       // 0-4 for every row; 5 and above: row y uses y % 5; a bad value with mBadFilter
    size_t mIdatBytes = 0; // 0: one image data chunk, else chunks of this size
    bool mTextBeforeData = false;
    bool mTextBetweenData = false; // splits the image data chunks, which PNG forbids
    bool mTransparency = false;
    int mBitDepth = 8;
    int mInterlace = 0;
    bool mBadDataCrc = false;
    bool mBadFilter = false;
};

// An 8-bit grey PNG written by hand, so that the filters and chunks are exactly the ones asked for.
TByteVector GreyPng(const TGreyPngLayout& layout) {
    TByteVector raw;
    for (int y = 0; y < kHeight; ++y) {
        // With mFilter 5 or above, rows cycle through filters 0 to 4 by y % 5. With mBadFilter,
        // the middle row (y = 11) is tagged 7.
        const int filter = layout.mBadFilter && y == kHeight / 2 ? 7
                           : layout.mFilter < 5                  ? layout.mFilter
                                                                 : y % 5;
        raw.push_back(static_cast<uint8_t>(filter));
        for (int x = 0; x < kWidth; ++x) {
            // Neighbours past the left or top edge count as 0; the predictions use the unfiltered
            // values from GreyAt.
            const int a = x > 0 ? GreyAt(x - 1, y) : 0;
            const int b = y > 0 ? GreyAt(x, y - 1) : 0;
            const int c = x > 0 && y > 0 ? GreyAt(x - 1, y - 1) : 0;
            // Eight entries, so filter 7 also reads a prediction of 0. The cast to uint8_t wraps
            // each residue modulo 256.
            const int predictions[] = {0, a, b, (a + b) / 2, PaethPredictor(a, b, c), 0, 0, 0};
            raw.push_back(static_cast<uint8_t>(GreyAt(x, y) - predictions[filter]));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    TByteVector packed(packedSize);
    // zlib's compress writes the zlib stream that PNG image data holds.
    EXPECT_EQ(compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    packed.resize(packedSize);

    // The eight-byte PNG signature.
    TByteVector png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    TByteVector header;
    AppendBe32(header, kWidth);
    AppendBe32(header, kHeight);
    // Colour type 0 (grey), compression and filter method 0, then the interlace flag. The rows
    // above stay one byte per pixel whatever mBitDepth says.
    header.insert(header.end(),
                  {static_cast<uint8_t>(layout.mBitDepth), 0, 0, 0, static_cast<uint8_t>(layout.mInterlace)});
    AppendChunk(png, "IHDR", header);
    if (layout.mTextBeforeData)
        AppendChunk(png, "tEXt", {'k', 0, 'v'});
    if (layout.mTransparency)
        AppendChunk(png, "tRNS", {0, 0});
    // The packed data is cut into data chunks of step bytes; the last chunk takes whatever
    // remains.
    const size_t step = layout.mIdatBytes ? layout.mIdatBytes : packed.size();
    for (size_t at = 0; at < packed.size(); at += step) {
        AppendChunk(png, "IDAT",
                    TByteVector(packed.begin() + at, packed.begin() + std::min(packed.size(), at + step)));
        // Placed after the first data chunk, so that with several chunks it comes between them.
        if (layout.mTextBetweenData && at == 0)
            AppendChunk(png, "tEXt", {'k', 0, 'v'});
    }
    // IEND is not appended yet, so the last four bytes are the last data chunk's checksum.
    if (layout.mBadDataCrc)
        png[png.size() - 1] ^= 0x55; // the last image data chunk's checksum
    AppendChunk(png, "IEND", {});
    return png;
}

// A flat colour plane of the same size.
TByteVector GreyJpeg() {
    // A flat grey colour plane; only the alpha taken from the PNG is checked.
    return tools::EncodeJpeg(std::vector<uint8_t>(kWidth * kHeight * 3, 128).data(), kWidth, kHeight,
                             {tools::TJpegColour::Rgb, 90, false});
}

bool QuickDecode(const TByteVector& png, image::TDecodedPlane& plane, int maxSide = 8192) {
    TGuardedBuffer buffer(png, png.size());
    // Decodes from the TGuardedBuffer copy rather than from the vector; maxSide is passed through
    // as the size limit.
    return image::DecodeGreyPngPlaneQuickly(buffer.Data(), buffer.Size(), maxSide, plane);
}

class GreyPngTest : public ::testing::Test {
    tessel::TExpectedErrorsScope mQuiet;
};

TEST_F(GreyPngTest, EveryFilterAndChunkLayoutDecodesExactly) {
    struct TCase {
        const char* mName;
        TGreyPngLayout mLayout;
    };
    const TCase cases[] = {
        {"no filter", {0}}, {"sub", {1}},   {"up", {2}},
        {"average", {3}},   {"paeth", {4}}, {"mixed rows, many data chunks, a text chunk", {5, 50, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const TByteVector png = GreyPng(c.mLayout);
        image::TDecodedPlane plane;
        ASSERT_TRUE(QuickDecode(png, plane));
        EXPECT_EQ(plane.mWidth, kWidth);
        EXPECT_EQ(plane.mHeight, kHeight);
        EXPECT_EQ(plane.mPixelBytes, 1);
        EXPECT_EQ(plane.mComponents, 3);
        // And as the alpha plane of an ".mjp", written straight into the picture.
        const TByteVector mjp = tools::AssembleMjp(GreyJpeg(), &png);
        TImageRoundedToPow2 img;
        image::LoadMjp(mjp.data(), mjp.size(), img);
        EXPECT_EQ(img.mChannels, 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(plane.Row(y)[x], GreyAt(x, y)) << x << "," << y;
                ASSERT_EQ(img.Pixel(x, y)[3], GreyAt(x, y)) << x << "," << y;
            }
    }
}

// Planes the quick path does not take; as ".mjp" alpha planes they still end as libpng decides.
TEST_F(GreyPngTest, OtherPlanesAreLeftToLibpng) {
    const std::string pngError = "internal png error(see log for details)";
    struct TCase {
        const char* mName;
        TGreyPngLayout mLayout;
        std::string mMjpError;
    };
    TGreyPngLayout transparency, sixteenBits, interlaced, badCrc, badFilter, splitData;
    transparency.mTransparency = true;
    sixteenBits.mBitDepth = 16;
    interlaced.mInterlace = 1;
    badCrc.mBadDataCrc = true;
    badFilter.mBadFilter = true;
    splitData.mIdatBytes = 40;
    splitData.mTextBetweenData = true;
    const TCase cases[] = {
        {"transparency chunk", transparency, "don't expected alpha channel in alpha channel of mjp"},
        {"16 bits", sixteenBits, "png_get_rowbytes/width mismatch"},
        {"interlaced", interlaced, pngError},
        {"damaged checksum", badCrc, pngError},
        {"unknown row filter", badFilter, pngError},
        {"image data split by another chunk", splitData, pngError},
    };
    const TByteVector colour = tools::EncodeJpeg(std::vector<uint8_t>(kWidth * kHeight * 3, 128).data(),
                                                 kWidth, kHeight, {tools::TJpegColour::Rgb, 90, false});
    image::TDecodedPlane overTheLimit;
    // A limit of 32 is under the 37-pixel width, so the quick path refuses an otherwise plain PNG.
    EXPECT_FALSE(QuickDecode(GreyPng({}), overTheLimit, 32));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const TByteVector png = GreyPng(c.mLayout);
        image::TDecodedPlane plane;
        EXPECT_FALSE(QuickDecode(png, plane));
        // A refusal leaves the plane without pixels.
        EXPECT_TRUE(plane.mPixels.empty());
        const TByteVector mjp = tools::AssembleMjp(GreyJpeg(), &png);
        TGuardedBuffer buffer(mjp, mjp.size());
        TImageRoundedToPow2 img;
        // LoadMjp still reaches libpng for each case, and the test compares the error text it ends
        // with.
        EXPECT_EQ(ErrorOf([&] { image::LoadMjp(buffer.Data(), buffer.Size(), img); }), c.mMjpError);
    }
}

} // namespace
