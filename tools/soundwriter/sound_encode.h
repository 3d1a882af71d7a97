#pragma once
// Encoders for generated sounds: PCM WAV and Ogg Vorbis bytes from float samples.
#include <cstdint>
#include <vector>

namespace soundwriter {

using TBytes = std::vector<uint8_t>;

// Interleaved samples in -1..1 (clamped) as a PCM WAV file of 8 or 16 bits.
TBytes EncodeWav(const std::vector<float>& samples, int channels, int rate, int bits);

// Interleaved samples as an Ogg Vorbis file (quality -0.1..1). Deterministic for the same input;
// empty when the encoder refuses the channel count or rate.
TBytes EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality);

// A sine tone of 'frames' frames, the same on every channel, with short ramps at both ends.
std::vector<float> MakeTone(int frames, int channels, int rate, float frequency, float amplitude);

} // namespace soundwriter
