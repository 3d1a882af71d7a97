// Decoding a 1024x768 ".mjp" (JPEG colour plane, PNG alpha plane) beside raw libjpeg-turbo decoding
// of the same colour plane, so the cost of the container, the alpha plane and the padding shows; and
// the grey alpha plane alone through plain libpng and plain libspng, to show what the PNG library costs.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#ifdef VELTRANE_BENCH_SPNG
#include <spng.h>
#endif

#include "tessel/image/decoded_plane.h"
#include "tessel/image/image.h"
#include "tools/writers/image_encoders.h"

namespace {

// Size of the generated test picture. The raw decoders below also use it for buffer sizes and row
// strides, so it must match the encoded image.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The encoded .mjp and its two planes cut out of it, built once and shared by every benchmark.
struct TPictures {
    tools::TByteVector mMjp;
    tools::TByteVector mColourPlane;
    tools::TByteVector mAlphaPlane;
};

// A picture with some detail, so the JPEG is of a realistic size, and a soft-edged alpha.
const TPictures& Pictures() {
    // Built on first use in a function-local static, so the encoding stays out of every timed
    // loop.
    static const TPictures pictures = [] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
                // Each colour channel mixes x and y in a different way, so the JPEG has detail to
                // code.
                p[0] = static_cast<uint8_t>(x ^ y);
                p[1] = static_cast<uint8_t>((x * 3 + y) >> 2);
                p[2] = static_cast<uint8_t>((x * y) >> 8);
                const int dx = x - kWidth / 2, dy = y - kHeight / 2;
                // Squared distance from the centre, divided by 512, fades the alpha. At the centre
                // d is 0 and alpha is 255. At corner (0,0), 512² + 384² = 409600 and d = 800,
                // which is clamped to alpha 0.
                const int d = (dx * dx + dy * dy) >> 9;
                p[3] = static_cast<uint8_t>(d > 255 ? 0 : 255 - d);
            }
        TPictures out;
        out.mMjp = tools::EncodeMjp(rgba.data(), kWidth, kHeight, {});
        // The container starts with the colour plane's byte count, little-endian, followed by the
        // colour plane. A second four-byte field, skipped here, precedes the alpha plane, which
        // runs to the end.
        const uint32_t colourSize = out.mMjp[0] | out.mMjp[1] << 8 | out.mMjp[2] << 16 | out.mMjp[3] << 24;
        out.mColourPlane.assign(out.mMjp.begin() + 4, out.mMjp.begin() + 4 + colourSize);
        out.mAlphaPlane.assign(out.mMjp.begin() + 8 + colourSize, out.mMjp.end());
        return out;
    }();
    return pictures;
}

void BM_DecodeMjp(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    // Declared outside the loop, so every iteration decodes into the same image object.
    tessel::d3d::TImageRoundedToPow2 image;
    for (auto _ : state) {
        tessel::d3d::image::LoadMjp(pictures.mMjp.data(), pictures.mMjp.size(), image);
        benchmark::DoNotOptimize(image.mPixels.data());
    }
    // Throughput is counted against the compressed .mjp size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * pictures.mMjp.size());
}
// CPU time is measured for the whole process, while iterations are timed by wall clock.
BENCHMARK(BM_DecodeMjp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The plain library path: jpeg_mem_src and scanlines into a reused buffer, nothing else.
void BM_RawLibjpegColourPlane(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    // One RGB buffer, reused each iteration. Rows are indexed with kWidth, so the plane must be
    // kWidth wide with three components.
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        // The decoder is created and destroyed inside the loop, so its setup cost is measured too.
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, pictures.mColourPlane.data(), pictures.mColourPlane.size());
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            // Each scanline lands at its own row offset: row 10 starts at 10 * 1024 * 3 = 30720
            // bytes.
            JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * kWidth * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * pictures.mColourPlane.size());
}
BENCHMARK(BM_RawLibjpegColourPlane)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The ".mjp" without its alpha plane: the container and padding cost over the raw decode.
void BM_DecodeMjpColourOnly(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    // Rewraps the colour plane with no alpha plane, outside the timed loop.
    const tools::TByteVector mjp = tools::AssembleMjp(pictures.mColourPlane, nullptr);
    tessel::d3d::TImageRoundedToPow2 image;
    for (auto _ : state) {
        tessel::d3d::image::LoadMjp(mjp.data(), mjp.size(), image);
        benchmark::DoNotOptimize(image.mPixels.data());
    }
}
BENCHMARK(BM_DecodeMjpColourOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Read cursor over an in-memory PNG, handed to libpng as its io pointer.
struct TPngReader {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

void ReadPngFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<TPngReader*>(png_get_io_ptr(png));
    // Asking for more bytes than remain raises a libpng error, which longjmps back to the setjmp
    // in the benchmark.
    if (length > in->mSize - in->mPos)
        png_error(png, "short");
    std::memcpy(out, in->mData + in->mPos, length);
    in->mPos += length;
}

// The grey alpha plane through libpng's row interface into a reused buffer, nothing else.
void BM_RawLibpngAlphaPlane(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    std::vector<uint8_t> grey(static_cast<size_t>(kWidth) * kHeight);
    // Row pointers into the grey buffer are set once, outside the timing.
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[y] = grey.data() + static_cast<size_t>(y) * kWidth;
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        TPngReader reader{pictures.mAlphaPlane.data(), pictures.mAlphaPlane.size(), 0};
        // On a libpng error, control returns here; the structs are freed and the loop stops.
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("libpng failed");
            png_destroy_read_struct(&png, &info, nullptr);
            break;
        }
        png_set_read_fn(png, &reader, ReadPngFromMemory);
        png_read_info(png, info);
        // No transforms are set, so each stored row must fit in the kWidth bytes its row pointer
        // allows.
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(grey.data());
    }
}
BENCHMARK(BM_RawLibpngAlphaPlane)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same plane through the game's own grey-plane path (libdeflate).
void BM_QuickAlphaPlane(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    for (auto _ : state) {
        // A fresh plane each iteration, so its allocation is part of the measured cost.
        tessel::d3d::image::TDecodedPlane plane;
        // A false result flags the run with an error but does not skip the DoNotOptimize below.
        if (!tessel::d3d::image::DecodeGreyPngPlaneQuickly(pictures.mAlphaPlane.data(),
                                                           pictures.mAlphaPlane.size(),
                                                           tessel::d3d::kMaxPictureSide, plane))
            state.SkipWithError("not a plain grey plane");
        benchmark::DoNotOptimize(plane.mPixels.data());
    }
}
BENCHMARK(BM_QuickAlphaPlane)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

#ifdef VELTRANE_BENCH_SPNG
// The same plane through libspng's whole-image decode.
void BM_RawLibspngAlphaPlane(benchmark::State& state) {
    const TPictures& pictures = Pictures();
    std::vector<uint8_t> grey(static_cast<size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        // A new context per iteration, matching the per-picture setup of the libpng path.
        spng_ctx* ctx = spng_ctx_new(0);
        spng_set_png_buffer(ctx, pictures.mAlphaPlane.data(), pictures.mAlphaPlane.size());
        // SPNG_FMT_G8 requests 8-bit grey into the kWidth*kHeight buffer; a non-zero result flags
        // the run.
        if (spng_decode_image(ctx, grey.data(), grey.size(), SPNG_FMT_G8, 0) != 0)
            state.SkipWithError("libspng failed");
        spng_ctx_free(ctx);
        benchmark::DoNotOptimize(grey.data());
    }
}
BENCHMARK(BM_RawLibspngAlphaPlane)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
