#pragma once
// Decoders of the encoded sound formats the mixer plays: Ogg Vorbis and PCM WAV. A decoder reads
// from encoded bytes held in memory by its caller and produces float frames while the sound plays.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/audio/mixer_result.h"

namespace zel {
namespace mixer {

enum TCodec { CODEC_WAV = 0, CODEC_OGG_VORBIS = 1 };

struct TStreamFormat {
    TCodec mCodec = CODEC_WAV;
    int mChannels = 0; // 1 or 2
    int mRate = 0;     // frames per second
};

class TDecoder {
public:
    virtual ~TDecoder() = default;
    // Decodes up to 'frames' frames as interleaved floats (the stream's channels) into 'out';
    // returns how many, 0 at the end of the stream or when the rest of it is damaged.
    virtual int Read(float* out, int frames) = 0;
    // Goes back to the first frame; false when the stream cannot be rewound.
    virtual bool Rewind() = 0;
};

// Recognises and checks the encoded bytes; on MR_OK 'format' describes the stream.
TResult ProbeFormat(const uint8_t* data, size_t size, TStreamFormat& format);

// A decoder over the bytes, which must outlive it. The bytes must have passed ProbeFormat.
TResult CreateDecoder(const uint8_t* data, size_t size, const TStreamFormat& format,
                      std::unique_ptr<TDecoder>& decoder);

} // namespace mixer
} // namespace zel
