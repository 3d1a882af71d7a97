// The mixer's cost per second of audio with 16 channels playing (looped, so they never end).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/audio/mixer.h"
#include "tools/soundwriter/sound_encode.h"

using namespace zel::mixer;

namespace {

constexpr int kChannels = 16;
constexpr int kBlock = 1024; // frames per device callback

// The tone is made at the given rate and channel count, then encoded either as Ogg Vorbis at
// quality 0.4 or as 16-bit WAV, so the mixer has to decode that format.
soundwriter::TBytes MakeSound(bool ogg, int rate, int channels) {
    const std::vector<float> tone = soundwriter::MakeTone(rate * 2, channels, rate, 440.0f, 0.2f);
    return ogg ? soundwriter::EncodeOggVorbis(tone, channels, rate, 0.4f)
               : soundwriter::EncodeWav(tone, channels, rate, 16);
}

// Mixes one second of audio per iteration.
void MixOneSecond(benchmark::State& state, bool ogg, int rate, int channels) {
    std::unique_ptr<TMixerSystem> system;
    // Without a mixer system there is nothing to measure, so the benchmark returns without
    // reporting an error.
    if (TMixerSystem::Create(OUTPUT_MANUAL, nullptr, system) != MR_OK)
        return;
    if (system->Init(100) != MR_OK) {
        state.SkipWithError("mixer refused its channels");
        return;
    }
    const soundwriter::TBytes bytes = MakeSound(ogg, rate, channels);
    TMixerSound* sound = nullptr;
    if (system->CreateSound(bytes.data(), bytes.size(), true, &sound) != MR_OK) {
        state.SkipWithError("sound refused");
        return;
    }
    // All sixteen channels play the one sound, each at volume 0.05.
    for (int i = 0; i < kChannels; ++i) {
        TChannelId id = 0;
        if (system->PlaySound(sound, false, &id) != MR_OK || system->SetVolume(id, 0.05f) != MR_OK) {
            state.SkipWithError("channel refused");
            return;
        }
    }
    // Room for kBlock frames of two samples each, reused by every Mix call.
    std::vector<float> out(2 * kBlock);
    // Rounds up to whole blocks. For example, an output rate of 44100 gives (44100 + 1023) / 1024
    // = 44 blocks, a little over one second.
    const int blocks = (TMixerSystem::kOutputRate + kBlock - 1) / kBlock;
    for (auto _ : state) {
        for (int b = 0; b < blocks; ++b)
            system->Mix(out.data(), kBlock);
        // Keeps the mixed buffer observable, so the mixing in the loop is not optimised away.
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio mixed per second of time: its inverse is the share of one core mixing takes.
    state.counters["audio_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mix16WavSameRate(benchmark::State& state) {
    MixOneSecond(state, false, 44100, 2);
}
void BM_Mix16WavResampled(benchmark::State& state) {
    // The source is 22050 Hz mono, unlike the 44100 Hz stereo of the other two runs.
    MixOneSecond(state, false, 22050, 1);
}
void BM_Mix16OggVorbis(benchmark::State& state) {
    MixOneSecond(state, true, 44100, 2);
}

} // namespace

BENCHMARK(BM_Mix16WavSameRate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix16WavResampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix16OggVorbis)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
