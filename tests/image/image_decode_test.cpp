// Decoding JPEG, PNG and ".mjp" pictures from memory into padded images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "tessel/common/error.h"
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

// Smooth colours (so JPEG keeps them close) and an alpha that covers 0..255.
TByteVector MakeRgba(int width, int height) {
    // Width times height is taken in size_t before multiplying, four bytes per pixel in red,
    // green, blue, alpha order.
    TByteVector p(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* q = &p[(static_cast<size_t>(y) * width + x) * 4];
            // Red ramps from 0 at x 0 to 255 at the last column, and green does the same down the
            // rows, so width and height must each be at least 2. For 640 columns, x 320 gives 320
            // * 255 / 639 = 127.
            q[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            q[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            // Blue stays near 128 because (x - y) / 8 truncates towards zero; a 640 x 480 picture
            // spans 128 - 59 = 69 to 128 + 79 = 207.
            q[2] = static_cast<uint8_t>(128 + (x - y) / 8);
            // Alpha wraps every 256 steps of x + 3y, which is how the whole 0..255 range appears;
            // x 100, y 60 gives 280 & 0xFF = 24.
            q[3] = static_cast<uint8_t>((x + y * 3) & 0xFF);
        }
    return p;
}

// Keeps 'channels' of every 4 (1: red as grey, 2: red and alpha, 3: colour, 4: all).
TByteVector Select(const TByteVector& rgba, int channels) {
    // Reads the source four bytes at a time whatever the channel count, so the output has
    // 'channels' bytes per pixel, in source order.
    TByteVector out;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Two channels are red and alpha (bytes 0 and 3), not a prefix of the pixel, matching a
        // grey-with-alpha layout.
        if (channels == 2) {
            out.push_back(rgba[i]);
            out.push_back(rgba[i + 3]);
        } else {
            // Every other count takes the leading bytes of the pixel: red alone, red-green-blue,
            // or all four.
            out.insert(out.end(), rgba.begin() + i, rgba.begin() + i + channels);
        }
    }
    return out;
}

TByteVector Jpeg(const TByteVector& rgba, int w, int h, tools::TJpegColour colour = tools::TJpegColour::Rgb,
                 bool progressive = false) {
    // Grey feeds one channel and Rgb three; any other colour, such as Cmyk, is fed all four source
    // bytes per pixel.
    const int channels = colour == tools::TJpegColour::Grey ? 1 : colour == tools::TJpegColour::Rgb ? 3 : 4;
    return tools::EncodeJpeg(Select(rgba, channels).data(), w, h, {colour, 95, progressive});
}

TByteVector Png(const TByteVector& rgba, int w, int h, tools::TPngColour colour) {
    // Indexed by the enum's underlying value, so this assumes TPngColour values 0 to 3 have 1, 2,
    // 3 and 4 channels in that order.
    const int channels[] = {1, 2, 3, 4};
    return tools::EncodePng(Select(rgba, channels[static_cast<int>(colour)]).data(), w, h, colour);
}

// Runs a decoder on a guarded copy of the bytes and returns the image it filled in; anything the
// decoder throws passes straight out to the caller.
TImageRoundedToPow2 Decode(void (*decoder)(const uint8_t*, size_t, TImageRoundedToPow2&),
                           const TByteVector& bytes) {
    // The copy ends flush against an inaccessible page and lives until the return, so any read
    // past the last byte during decoding faults.
    TGuardedBuffer buffer(bytes, bytes.size());
    TImageRoundedToPow2 out;
    decoder(buffer.Data(), buffer.Size(), out);
    return out;
}

// Every byte outside the picture must be zero: transparent black.
void ExpectTransparentPadding(const TImageRoundedToPow2& img) {
    // Walks the whole padded texture in both directions and checks only the cells right of or
    // below the picture.
    for (int y = 0; y < img.mHeight; ++y)
        for (int x = 0; x < img.mWidth; ++x)
            if (x >= img.mPictureWidth || y >= img.mPictureHeight) {
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(img.Pixel(x, y)[c], 0) << "padding at " << x << "," << y;
            }
}

// Blue, green, red, alpha of the image against the source's red, green, blue, alpha.
void ExpectPixels(const TImageRoundedToPow2& img, const TByteVector& rgba, int colourTolerance,
                  int alphaMode) {
    for (int y = 0; y < img.mPictureHeight; ++y)
        for (int x = 0; x < img.mPictureWidth; ++x) {
            // The source is indexed with the picture width as its row stride, so it must hold
            // exactly the picture's pixels.
            const uint8_t* src = &rgba[(static_cast<size_t>(y) * img.mPictureWidth + x) * 4];
            const uint8_t* got = img.Pixel(x, y);
            // A decoded pixel is stored blue, green, red, alpha, so byte 2 is compared with the
            // source's red and byte 0 with its blue.
            ASSERT_NEAR(got[2], src[0], colourTolerance) << x << "," << y;
            ASSERT_NEAR(got[1], src[1], colourTolerance) << x << "," << y;
            ASSERT_NEAR(got[0], src[2], colourTolerance) << x << "," << y;
            // An alphaMode of 255 demands fully opaque pixels; any other value compares alpha
            // exactly with the source.
            ASSERT_EQ(got[3], alphaMode == 255 ? 255 : src[3]) << x << "," << y;
        }
}

class ImageDecodeTest : public ::testing::Test {
    // Constructed before and destroyed after the body of every test in this fixture.
    tessel::TExpectedErrorsScope mQuiet;
};

TEST_F(ImageDecodeTest, JpegIsPaddedToPowersOfTwoWithTransparentBlack) {
    const TByteVector rgba = MakeRgba(640, 480);
    // 640 rounds up to 1024 and 480 to 512, the next powers of two, while the picture keeps its
    // own size.
    const TImageRoundedToPow2 img = Decode(image::LoadJpeg, Jpeg(rgba, 640, 480));
    EXPECT_EQ(img.mWidth, 1024);
    EXPECT_EQ(img.mHeight, 512);
    EXPECT_EQ(img.mPictureWidth, 640);
    EXPECT_EQ(img.mPictureHeight, 480);
    // A colour JPEG reports three channels, yet the buffer below still holds four bytes per texel:
    // 1024 * 512 * 4 = 2,097,152.
    EXPECT_EQ(img.mChannels, 3);
    ASSERT_EQ(img.mPixels.size(), 1024u * 512u * 4u);
    // JPEG is lossy, hence a colour tolerance of 8, and a picture without alpha must come out
    // opaque.
    ExpectPixels(img, rgba, 8, 255);
    ExpectTransparentPadding(img);
}

TEST_F(ImageDecodeTest, RoundingKeepsPowersOfTwo) {
    // Zero rounds up to 1, an exact power of two stays, and anything else goes to the next one: 65
    // to 128, 768 to 1024.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1},   {1, 1},    {2, 2},     {3, 4},
                                                   {64, 64}, {65, 128}, {768, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(tessel::d3d::RoundUpToPow2(c.first), c.second) << c.first;
    // Only the height of 33 grows, to 64; the width of 64 is already a power of two.
    const TImageRoundedToPow2 img = Decode(image::LoadJpeg, Jpeg(MakeRgba(64, 33), 64, 33));
    EXPECT_EQ(img.mWidth, 64);
    EXPECT_EQ(img.mHeight, 64);
}

TEST_F(ImageDecodeTest, GreyscaleJpegComesOutAsGreyRgbAndCmykIsRefused) {
    const TByteVector rgba = MakeRgba(40, 30);
    // Select keeps only red for a grey JPEG, so the decoded grey is compared with the source's
    // red.
    const TImageRoundedToPow2 grey = Decode(image::LoadJpeg, Jpeg(rgba, 40, 30, tools::TJpegColour::Grey));
    EXPECT_EQ(grey.mChannels, 3);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint8_t* p = grey.Pixel(x, y);
            // Grey is spread into all three colour bytes, with alpha opaque.
            ASSERT_EQ(p[0], p[1]);
            ASSERT_EQ(p[1], p[2]);
            ASSERT_NEAR(p[2], rgba[(y * 40 + x) * 4], 8);
            ASSERT_EQ(p[3], 255);
        }
    const TByteVector cmyk = Jpeg(rgba, 40, 30, tools::TJpegColour::Cmyk);
    // rfind at position 0 returning 0 means the error starts with the prefix; the rest of the
    // decoder's text is not pinned.
    EXPECT_EQ(ErrorOf([&] { Decode(image::LoadJpeg, cmyk); }).rfind("jpeg error: ", 0), 0u);
}

TEST_F(ImageDecodeTest, PngChannelsFollowTheColourType) {
    struct TCase {
        tools::TPngColour mColour;
        int mChannels;
        bool mGrey;
    };
    // Grey comes out with three channels and grey-with-alpha with four: the count follows whether
    // the colour type carries alpha, not how many samples it stores.
    const TCase cases[] = {{tools::TPngColour::Rgba, 4, false},
                           {tools::TPngColour::Rgb, 3, false},
                           {tools::TPngColour::Grey, 3, true},
                           {tools::TPngColour::GreyAlpha, 4, true}};
    TByteVector rgba = MakeRgba(37, 21);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mChannels);
        // Expected pixels: grey types copy red into green and blue, and three-channel types become
        // opaque.
        TByteVector expected = rgba;
        for (size_t i = 0; i < expected.size(); i += 4) {
            if (c.mGrey)
                expected[i + 1] = expected[i + 2] = expected[i];
            if (c.mChannels == 3)
                expected[i + 3] = 255;
        }
        const TImageRoundedToPow2 img = Decode(image::LoadPng, Png(rgba, 37, 21, c.mColour));
        EXPECT_EQ(img.mChannels, c.mChannels);
        // 37 x 21 pads to 64 x 32.
        EXPECT_EQ(img.mWidth, 64);
        EXPECT_EQ(img.mHeight, 32);
        // PNG is lossless, hence tolerance 0; passing 0 as alphaMode compares alpha with the
        // expected bytes.
        ExpectPixels(img, expected, 0, c.mChannels == 3 ? 255 : 0);
        ExpectTransparentPadding(img);
    }
}

// A transparency chunk for a grey PNG, placed right after the header chunk.
TByteVector WithGreyTransparency(TByteVector png, uint8_t grey) {
    // Data length 2 in four big-endian bytes, the chunk type, then the 16-bit grey sample: high
    // byte 0, low byte the given value.
    TByteVector chunk = {0, 0, 0, 2, 't', 'R', 'N', 'S', 0, grey};
    // The checksum covers type and data, the six bytes from index 4, and is appended big-endian.
    const uLong crc = crc32(0, chunk.data() + 4, 6);
    for (int i = 3; i >= 0; --i)
        chunk.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    // Offset 33 is the 8-byte signature plus the 25-byte header chunk (4 length, 4 type, 13 data,
    // 4 checksum).
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// A transparency chunk gives the pixels alpha, but only an alpha colour type makes the image a
// 4-channel one; inside an ".mjp" such a plane counts as having alpha.
TEST_F(ImageDecodeTest, PngTransparencyChunk) {
    TByteVector rgba = MakeRgba(16, 8);
    // The transparent grey is the red of pixel (0, 0), which is 0; red is 0 only in column 0, so
    // exactly that column turns transparent.
    const TByteVector png = WithGreyTransparency(Png(rgba, 16, 8, tools::TPngColour::Grey), rgba[0]);
    const TImageRoundedToPow2 img = Decode(image::LoadPng, png);
    // Still three channels, because the grey colour type carries no alpha, although the alpha
    // bytes below vary.
    EXPECT_EQ(img.mChannels, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(img.Pixel(x, y)[3], rgba[(y * 16 + x) * 4] == rgba[0] ? 0 : 255) << x << "," << y;
    const TByteVector colour = Jpeg(rgba, 16, 8);
    // Inside an ".mjp" the same PNG is refused both as the colour plane and as the alpha plane.
    EXPECT_EQ(ErrorOf([&] { Decode(image::LoadMjp, tools::AssembleMjp(png, nullptr)); }),
              "don't expected alpha channel in rgb channel");
    EXPECT_EQ(ErrorOf([&] { Decode(image::LoadMjp, tools::AssembleMjp(colour, &png)); }),
              "don't expected alpha channel in alpha channel of mjp");
}

TEST_F(ImageDecodeTest, PngErrors) {
    const TByteVector rgba = MakeRgba(8, 8);
    // Three 16-bit samples per pixel make 6 bytes each, 384 for 8 x 8.
    TByteVector wide(8 * 8 * 6, 0x40); // 16-bit samples are not reduced
    const TByteVector png = Png(rgba, 8, 8, tools::TPngColour::Rgb);
    TByteVector badSignature = png;
    badSignature[1] = 'Q';
    TByteVector badCrc = png;
    // Byte 30 lies in the header chunk's checksum (bytes 29 to 32), so the stored checksum no
    // longer matches.
    badCrc[30] ^= 0xFF; // inside the header chunk
    const std::pair<TByteVector, std::string> cases[] = {
        {TByteVector(png.begin(), png.begin() + 7), "LoadPng error: invalid short data"},
        {badSignature, "LoadPng error: invalid data, png_check_sig failed"},
        {tools::EncodePng(wide.data(), 8, 8, tools::TPngColour::Rgb, 16), "png_get_rowbytes/width mismatch"},
        {badCrc, "internal png error(see log for details)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Decode(image::LoadPng, c.first); }), c.second);
}

TEST_F(ImageDecodeTest, MjpCombinesColourAndAlphaPlanes) {
    struct TCase {
        tools::TPlaneCodec mColour, mAlpha;
        int mColourTolerance, mAlphaTolerance;
    };
    // PNG planes are exact: a PNG colour plane comes out with red and blue in place.
    const TCase cases[] = {{tools::TPlaneCodec::Jpeg, tools::TPlaneCodec::Png, 8, 0},
                           {tools::TPlaneCodec::Png, tools::TPlaneCodec::Png, 0, 0},
                           {tools::TPlaneCodec::Png, tools::TPlaneCodec::Jpeg, 0, 12}};
    const TByteVector rgba = MakeRgba(100, 60);
    for (const TCase& c : cases) {
        // Each plane is encoded with its own codec; the result always has four channels, and 100 x
        // 60 pads to 128 x 64.
        const TImageRoundedToPow2 img =
            Decode(image::LoadMjp, tools::EncodeMjp(rgba.data(), 100, 60, {c.mColour, c.mAlpha, 95, true}));
        EXPECT_EQ(img.mChannels, 4);
        EXPECT_EQ(img.mWidth, 128);
        EXPECT_EQ(img.mHeight, 64);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const uint8_t* src = &rgba[(y * 100 + x) * 4];
                const uint8_t* got = img.Pixel(x, y);
                // Tolerances come from the case: 0 where a plane is PNG, 8 for a JPEG colour
                // plane, 12 for a JPEG alpha plane.
                ASSERT_NEAR(got[0], src[2], c.mColourTolerance);
                ASSERT_NEAR(got[1], src[1], c.mColourTolerance);
                ASSERT_NEAR(got[2], src[0], c.mColourTolerance);
                ASSERT_NEAR(got[3], src[3], c.mAlphaTolerance);
            }
        ExpectTransparentPadding(img);
    }
}

TEST_F(ImageDecodeTest, MjpWithoutAlphaIsOpaqueEvenWithTrailingBytes) {
    const TByteVector rgba = MakeRgba(50, 20);
    // Without an alpha plane, bytes after the colour plane are accepted; with one, even a single
    // extra byte is refused as corrupt, as the next test shows.
    TByteVector mjp = tools::AssembleMjp(Jpeg(rgba, 50, 20), nullptr);
    mjp.insert(mjp.end(), {1, 2, 3, 4, 5});
    const TImageRoundedToPow2 img = Decode(image::LoadMjp, mjp);
    EXPECT_EQ(img.mChannels, 3);
    ExpectPixels(img, rgba, 8, 255);
    ExpectTransparentPadding(img);
}

TEST_F(ImageDecodeTest, MjpErrors) {
    const TByteVector rgba = MakeRgba(32, 16);
    const TByteVector colour = Jpeg(rgba, 32, 16);
    const TByteVector alpha = Png(rgba, 32, 16, tools::TPngColour::Grey);
    const TByteVector good = tools::AssembleMjp(colour, &alpha);
    // A valid container plus one byte.
    TByteVector extraByte = good;
    extraByte.push_back(0);
    TByteVector colourTooLong = good;
    // Overwrites bytes 0 and 3 of the four that precede the colour plane, which must make the
    // container corrupt.
    colourTooLong[0] = 0xFF;
    colourTooLong[3] = 0x7F;
    // Keeps the four leading bytes, the colour plane and only three bytes of what follows it.
    const TByteVector noAlphaLength(good.begin(), good.begin() + 4 + colour.size() + 3);
    // Drops only the last byte of the alpha plane.
    const TByteVector alphaCut(good.begin(), good.end() - 1);
    const TByteVector rgbaPng = Png(rgba, 32, 16, tools::TPngColour::Rgba);
    // A grey JPEG is refused with the same alpha message as an RGBA PNG, in either plane.
    const TByteVector greyJpeg = Jpeg(rgba, 32, 16, tools::TJpegColour::Grey);
    // Alpha planes of 32 x 8 and 16 x 16 against a 32 x 16 colour plane: a mismatch in either
    // height or width is refused.
    const TByteVector shorter = Png(rgba, 32, 8, tools::TPngColour::Grey);
    const TByteVector narrower = Png(rgba, 16, 16, tools::TPngColour::Grey);
    const std::pair<TByteVector, std::string> cases[] = {
        {extraByte, "corrupted image"},
        {TByteVector{5, 0, 0}, "corrupted image"},
        {TByteVector{}, "corrupted image"},
        {colourTooLong, "corrupted image"},
        {noAlphaLength, "corrupted image"},
        {alphaCut, "corrupted image"},
        {tools::AssembleMjp(rgbaPng, &alpha), "don't expected alpha channel in rgb channel"},
        {tools::AssembleMjp(greyJpeg, nullptr), "don't expected alpha channel in rgb channel"},
        {tools::AssembleMjp(colour, &rgbaPng), "don't expected alpha channel in alpha channel of mjp"},
        {tools::AssembleMjp(colour, &greyJpeg), "don't expected alpha channel in alpha channel of mjp"},
        {tools::AssembleMjp(colour, &shorter), "alpha/rgb size mismatch"},
        {tools::AssembleMjp(colour, &narrower), "alpha/rgb size mismatch"},
        {tools::AssembleMjp(TByteVector{}, nullptr), "jpeg error: Premature end of input file"},
    };
    // The case index goes into the message because several cases share the same expected text.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ErrorOf([&] { Decode(image::LoadMjp, cases[i].first); }), cases[i].second) << "case " << i;
}

TEST_F(ImageDecodeTest, DecoderIsChosenByTheExactEnding) {
    const TByteVector rgba = MakeRgba(16, 16);
    const TByteVector mjp = tools::AssembleMjp(Jpeg(rgba, 16, 16), nullptr);
    // Only the exact lowercase ".mjp" ending selects the ".mjp" decoder; other letter cases,
    // ".jpeg", and a bare "mjp" without a dot are refused.
    const std::pair<const char*, bool> cases[] = {{"textures/a.mjp", true},
                                                  {"textures/a.MJP", false},
                                                  {"textures/a.Mjp", false},
                                                  {"a.jpeg", false},
                                                  {"mjp", false},
                                                  {"", false}};
    for (const auto& c : cases) {
        TImageRoundedToPow2 img;
        const std::string error = ErrorOf([&] { image::LoadByPath(c.first, mjp.data(), mjp.size(), img); });
        // ErrorOf yields "(no error)" when nothing was thrown.
        EXPECT_EQ(error, c.second ? "(no error)" : "can load only *.jpg, *.mjp, *.png files") << c.first;
    }
    const TByteVector png = Png(rgba, 16, 16, tools::TPngColour::Rgba);
    TImageRoundedToPow2 img;
    // Paths ending in ".png" go to the PNG decoder, which reports the four channels of an RGBA
    // picture.
    image::LoadByPath("a/b.png", png.data(), png.size(), img);
    EXPECT_EQ(img.mChannels, 4);
    // The ending alone picks the decoder: PNG bytes under a ".jpg" name reach the JPEG decoder and
    // fail there.
    EXPECT_EQ(
        ErrorOf([&] { image::LoadByPath("a/b.jpg", png.data(), png.size(), img); }).rfind("jpeg error: ", 0),
        0u);
}

// Every cut of a valid file ends in the specified error; the guard page after the cut faults if a
// decoder reads past it.
TEST_F(ImageDecodeTest, TruncatedDataFailsWithoutReadingPastTheEnd) {
    const TByteVector rgba = MakeRgba(48, 40);
    struct TCase {
        const char* mName;
        TByteVector mBytes;
        void (*mDecoder)(const uint8_t*, size_t, TImageRoundedToPow2&);
    };
    const TCase cases[] = {
        {"baseline jpeg", Jpeg(rgba, 48, 40), image::LoadJpeg},
        {"progressive jpeg", Jpeg(rgba, 48, 40, tools::TJpegColour::Rgb, true), image::LoadJpeg},
        {"png", Png(rgba, 48, 40, tools::TPngColour::Rgba), image::LoadPng},
        {"mjp", tools::EncodeMjp(rgba.data(), 48, 40, {}), image::LoadMjp},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Every prefix is tried, from 0 bytes up to one short of the whole file.
        for (size_t cut = 0; cut < c.mBytes.size(); ++cut) {
            // Each prefix gets its own guarded copy, so the inaccessible page sits right after the
            // cut.
            TGuardedBuffer buffer(c.mBytes, cut);
            TImageRoundedToPow2 img;
            const std::string error = ErrorOf([&] { c.mDecoder(buffer.Data(), buffer.Size(), img); });
            // An ".mjp" checks its lengths before decoding a plane, so any cut is a damaged container.
            std::string expected = "corrupted image";
            // A JPEG reports premature end for every cut, even 0; a PNG shorter than its 8-byte
            // signature gets the short-data error, and longer cuts fail inside the PNG library.
            if (c.mDecoder == image::LoadJpeg)
                expected = "jpeg error: Premature end of input file";
            else if (c.mDecoder == image::LoadPng)
                expected =
                    cut < 8 ? "LoadPng error: invalid short data" : "internal png error(see log for details)";
            ASSERT_EQ(error, expected) << "cut at " << cut;
        }
    }
}

// Rewrites the sizes a JPEG's frame header declares (the first SOF0 or SOF2 marker).
TByteVector WithJpegSize(TByteVector jpeg, int width, int height) {
    // The bound keeps bytes i to i + 8 in range; after the marker come a 2-byte length and a
    // 1-byte precision, then height and width, each big-endian.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // Height 20000 is 0x4E20, written as 0x4E then 0x20.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    // Without a baseline or progressive frame header, the failure is recorded and the bytes come
    // back unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The same for a PNG's header chunk, with its checksum made right again.
TByteVector WithPngSize(TByteVector png, uint32_t width, uint32_t height) {
    // Offset 12 is the chunk type; width follows at 4 to 7 and height at 8 to 11, both big-endian.
    uint8_t* ihdr = &png[12]; // after the signature and the chunk's length
    for (int i = 0; i < 4; ++i) {
        ihdr[4 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        ihdr[8 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the type and the 13 data bytes, 17 in all, and is stored right after
    // them at 17 to 20.
    const uLong crc = crc32(0, ihdr, 17);
    for (int i = 0; i < 4; ++i)
        ihdr[17 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// A header that declares more than the texture limit (or the 8192 ceiling) is refused with the
// decoder's own error before the picture is allocated; the limit is that of the padded texture.
TEST_F(ImageDecodeTest, PicturesBeyondTheTextureLimitAreRefusedByTheirHeader) {
    const TByteVector rgba = MakeRgba(80, 16);
    const TByteVector jpeg = Jpeg(rgba, 80, 16);
    const TByteVector progressive = Jpeg(rgba, 80, 16, tools::TJpegColour::Rgb, true);
    const TByteVector png = Png(rgba, 80, 16, tools::TPngColour::Rgba);
    // An alpha plane whose JPEG header claims 80 x 20000.
    const TByteVector hugeAlpha = WithJpegSize(jpeg, 80, 20000);
    const std::string jpegAt8192 = "jpeg error: Maximum supported image dimension is 8192 pixels";
    const std::string pngRefused = "internal png error(see log for details)";
    struct TCase {
        const char* mName;
        TByteVector mBytes;
        void (*mDecoder)(const uint8_t*, size_t, TImageRoundedToPow2&);
        int mDeviceLimit; // 0: the device does not tell
        std::string mError;
    };
    // With limit 100 the 80-wide picture is still refused: it pads to 128, and the limit reported
    // is 64, the largest power of two not above 100. A limit of 16384 still meets the 8192
    // ceiling.
    const TCase cases[] = {
        {"huge jpeg", WithJpegSize(jpeg, 30000, 30000), image::LoadJpeg, 0, jpegAt8192},
        {"huge progressive jpeg", WithJpegSize(progressive, 16, 65000), image::LoadJpeg, 16384, jpegAt8192},
        {"jpeg over the device limit", jpeg, image::LoadJpeg, 64,
         "jpeg error: Maximum supported image dimension is 64 pixels"},
        {"limit that is no power of two", jpeg, image::LoadJpeg, 100,
         "jpeg error: Maximum supported image dimension is 64 pixels"},
        {"jpeg within the device limit", jpeg, image::LoadJpeg, 128, "(no error)"},
        {"huge png", WithPngSize(png, 100000, 3), image::LoadPng, 0, pngRefused},
        {"png over the device limit", png, image::LoadPng, 64, pngRefused},
        {"png within the device limit", png, image::LoadPng, 128, "(no error)"},
        {"mjp, huge colour plane", tools::AssembleMjp(WithJpegSize(jpeg, 9000, 16), nullptr), image::LoadMjp,
         0, jpegAt8192},
        {"mjp, huge png colour plane", tools::AssembleMjp(WithPngSize(png, 40000, 40000), nullptr),
         image::LoadMjp, 0, pngRefused},
        {"mjp, huge alpha plane", tools::AssembleMjp(jpeg, &hugeAlpha), image::LoadMjp, 0, jpegAt8192},
        {"mjp over the device limit", tools::AssembleMjp(jpeg, &jpeg), image::LoadMjp, 32,
         "jpeg error: Maximum supported image dimension is 32 pixels"},
        {"mjp within the device limit", tools::AssembleMjp(jpeg, &jpeg), image::LoadMjp, 4096, "(no error)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mName);
        TGuardedBuffer buffer(c.mBytes, c.mBytes.size());
        TImageRoundedToPow2 img;
        // The limit is set on the output image before decoding, so the decoder reads it from
        // there.
        img.mMaxSide = c.mDeviceLimit;
        EXPECT_EQ(ErrorOf([&] { c.mDecoder(buffer.Data(), buffer.Size(), img); }), c.mError);
        // Every accepted case is the 80-wide picture, padded to 128.
        if (c.mError == "(no error)") {
            EXPECT_EQ(img.mWidth, 128);
        }
    }
}

} // namespace
