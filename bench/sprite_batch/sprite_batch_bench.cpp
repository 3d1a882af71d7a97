// The cost of queuing and drawing 10,000 sprites a frame: our batcher alone (no device), our batcher
// on the OpenGL device, and the same sprites through SDL_Renderer's batched copies. The last two
// need a display (run under xvfb-run); without one they are skipped.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "tessel/common/os_fs.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/platform/platform.h"

namespace {

using namespace tessel;
using namespace tessel::d3d;

// Sprites drawn each frame by every benchmark here, SDL's included.
constexpr int kSprites = 10000;

// A device whose calls do nothing, so only the batcher's own work is timed.
class TNullBatchDevice : public IBatchDevice {
public:
    void SetRenderTarget(TTexture*) override {}
    void SetViewport(const TViewportRect&) override {}
    void ApplyState(const TRenderState&) override {}
    void WriteVertices(int, const void*, int, bool) override {}
    void WriteIndices(int, const void*, int, bool) override {}
    void DrawIndexed(int, int, int, int, int, int) override {}
};

// Sprite i of the frame: a spread of positions, small rotations and four depths.
void QueueSprites(TGeometryKeeper& keeper, const TSprite& sprite) {
    TDrawParams params;
    for (int i = 0; i < kSprites; ++i) {
        // Angles cycle through seven values from 0 to 0.6. The colour is opaque, with its low 24
        // bits taken from i * 2654435761 (wrapped to 32 bits) shifted right by 8.
        params.mAngle = static_cast<float>(i % 7) * 0.1f;
        params.mColour = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        // Positions wrap within 1000 by 740: sprite 30 sits at (110, 510). The depth cycles
        // through 0 to 3.
        keeper.DrawSprite(sprite, static_cast<float>((i * 37) % 1000), static_cast<float>((i * 91) % 740),
                          i % 4, params);
    }
}

void BM_BatcherWithoutDevice(benchmark::State& state) {
    TNullBatchDevice device;
    TGeometryKeeper keeper(device);
    TSprite sprite;
    sprite.mWidth = sprite.mHeight = 24;
    sprite.mUSpan = sprite.mVSpan = 1.0f;
    for (auto _ : state) {
        // Each iteration is one frame: reset, queue every sprite, then Flush hands the batches to
        // the device.
        keeper.ResetFrame();
        QueueSprites(keeper, sprite);
        keeper.Flush();
    }
    // Reads the keeper's statistics as they stand after the last iteration.
    state.counters["draw_calls"] = keeper.Stats().mDrawCalls;
}
BENCHMARK(BM_BatcherWithoutDevice)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // CPU time of every thread in the process, in milliseconds.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The processor time of every thread a frame (the software rasteriser draws on threads of its own):
// on a shared machine a steadier measure of the drawing's cost than the wall time.
void CountProcessCpu(benchmark::State& state, double startMs) {
    // kAvgIterations divides the total by the iteration count, giving milliseconds per frame.
    state.counters["all_threads_cpu_ms"] =
        benchmark::Counter(ProcessCpuMs() - startMs, benchmark::Counter::kAvgIterations);
}

bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

// Texture loader that fills a 32x32 four-channel picture with one opaque colour, the same values
// the SDL benchmark's pixels carry.
void FillPicture(void*, TImageRoundedToPow2& image, const TTextureKey&) {
    image.Allocate(32, 32, 4);
    for (size_t i = 0; i < image.mPixels.size(); i += 4) {
        image.mPixels[i] = 200;
        image.mPixels[i + 1] = 120;
        image.mPixels[i + 2] = 60;
        image.mPixels[i + 3] = 255;
    }
}

void BM_BatcherOnOpenGl(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    fs::SetPathsForTesting("/tmp/", "/tmp/");
    auto manager = std::make_unique<TD3DResourceManager>(platform::CreateRenderDevice());
    auto window = platform::CreateGameWindow(L"bench", false);
    TVideoMode mode{false, 1024, 768};
    // Sets a 1024x768 windowed mode on the window's device before anything is drawn.
    manager->SwitchVideoMode(window->DeviceWindow(), mode);
    {
        TTextureCacher cacher(*manager);
        std::unique_ptr<IBatchDevice> device = platform::CreateBatchDevice(*manager);
        TGeometryKeeper keeper(*device);
        keeper.SetScreenSize(1024, 768);
        TTextureRequest request;
        request.mPath = "bench.png";
        request.mLoader = FillPicture;
        request.mLoadNow = true;
        TTextureRef texture = cacher.GetTexture(request);
        const TSprite sprite(texture.Get());
        TRgbaImage shot;
        // Process CPU is read once before the loop; CountProcessCpu averages the difference over
        // the iterations.
        const double cpuStart = ProcessCpuMs();
        for (auto _ : state) {
            keeper.ResetFrame();
            manager->BeginScene();
            manager->Clear(0xFF000000u);
            QueueSprites(keeper, sprite);
            keeper.Flush();
            manager->EndScene();
            manager->RawDevice().ReadBackBuffer(shot); // waits for the frame, like a present would
        }
        CountProcessCpu(state, cpuStart);
        state.counters["draw_calls"] = keeper.Stats().mDrawCalls;
    }
    manager.reset();
    window.reset();
    platform::Shutdown();
}
BENCHMARK(BM_BatcherOnOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: SDL's default nearest-texel sampling; 1: linear filtering, as our sprites sample.
void BM_SdlRendererCopies(benchmark::State& state) {
    if (!HaveDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    // Batching is turned on, so SDL can group the copies much as our batcher does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads the scale-quality hint when a texture is created, so it must be set before
    // SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, state.range(0) ? "linear" : "nearest");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    std::vector<uint32_t> pixels(32 * 32, 0xFFC8783Cu);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 32 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<uint8_t> shot(1024 * 768 * 4);
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            // Same tint sequence as QueueSprites, applied to the texture as a colour mod before
            // each copy.
            const uint32_t c = static_cast<uint32_t>(i * 2654435761u >> 8);
            SDL_SetTextureColorMod(texture, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
            const SDL_FRect dst{static_cast<float>((i * 37) % 1000), static_cast<float>((i * 91) % 740), 24,
                                24};
            // SDL takes the angle in degrees: (i % 7) * 5.73 tracks the batcher's 0.1 radian
            // steps.
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, (i % 7) * 5.73, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        // Reading the pixels back waits for the frame to finish, as the OpenGL benchmark does.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), 1024 * 4);
    }
    CountProcessCpu(state, cpuStart);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// Runs twice, once with nearest and once with linear sampling.
BENCHMARK(BM_SdlRendererCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
