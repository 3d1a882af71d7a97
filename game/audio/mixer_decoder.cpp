/*
 * Decodes the two supported encodings from bytes held in memory. ProbeFormat checks the bytes and
 * reports the channel count and rate. CreateDecoder then builds a TDecoder over the same bytes:
 * for WAV it re-parses the header, and for any other codec it opens an Ogg Vorbis stream through
 * memory callbacks. Read turns the stream into interleaved floats, and Rewind goes back to the
 * first frame.
 */
#include "game/audio/mixer_decoder.h"

#include <algorithm>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace zel {
namespace mixer {
namespace {

uint32_t U32(const uint8_t* p) {
    // Little-endian. The top byte is widened first so that shifting it by 24 does not overflow a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// ---- WAV ----

struct TWavLayout {
    int mChannels = 0;
    int mRate = 0;
    int mBits = 0;
    size_t mDataOffset = 0;
    size_t mFrames = 0;
};

// Walks the RIFF chunks in order. "fmt " must come before "data"; parsing stops at "data", and
// chunks after it are never read.
TResult ParseWav(const uint8_t* data, size_t size, TWavLayout& layout) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return MR_ERR_FORMAT;
    bool haveFormat = false;
    size_t pos = 12;
    // The loop condition keeps pos within size, so 'available' below cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* chunk = data + pos;
        const size_t chunkSize = U32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available)
                return MR_ERR_FILE_BAD;
            const uint8_t* f = data + body;
            uint16_t tag = U16(f);
            // In the extensible layout the sub-format GUID starts at byte 24 of the chunk, which
            // requires a chunk of at least 40 bytes.
            if (tag == 0xFFFE) { // extensible: the sub-format's first two bytes carry the real tag
                if (chunkSize < 40)
                    return MR_ERR_FILE_BAD;
                tag = U16(f + 24);
            }
            layout.mChannels = U16(f + 2);
            // Clamped before the range test so a rate above INT_MAX cannot turn negative when
            // converted to int.
            layout.mRate = static_cast<int>(std::min<uint32_t>(U32(f + 4), 0x7FFFFFFF));
            const int blockAlign = U16(f + 12);
            layout.mBits = U16(f + 14);
            if (tag != 1 || (layout.mBits != 8 && layout.mBits != 16) || layout.mChannels < 1 ||
                layout.mChannels > 2 || layout.mRate < 1000 || layout.mRate > 384000)
                return MR_ERR_FORMAT;
            // Example: 16-bit stereo needs a block align of 4.
            if (blockAlign != layout.mChannels * layout.mBits / 8)
                return MR_ERR_FILE_BAD;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return MR_ERR_FILE_BAD;
            // A writer that never patched the size leaves it too large: play what is there.
            const size_t bytes = std::min(chunkSize, available);
            layout.mDataOffset = body;
            // The accepted formats give at least one byte per frame, so the division is safe.
            // Example: 1000 bytes of 16-bit stereo are 250 frames.
            layout.mFrames = bytes / (layout.mChannels * layout.mBits / 8);
            return MR_OK;
        }
        if (chunkSize > available)
            return MR_ERR_FILE_BAD;
        // Chunks are padded to an even size. Padding on a final odd chunk can put pos one past
        // size; the test below ends the walk.
        pos = body + chunkSize + (chunkSize & 1);
        if (pos > size)
            break;
    }
    return MR_ERR_FILE_BAD;
}

class TWavDecoder : public TDecoder {
public:
    TWavDecoder(const uint8_t* data, const TWavLayout& layout) : mData(data), mLayout(layout) {}

    int Read(float* out, int frames) override {
        // Capped at the frames that remain, so 0 is returned at the end.
        const size_t n = std::min<size_t>(frames, mLayout.mFrames - mFrame);
        const size_t samples = n * mLayout.mChannels;
        const size_t first = mFrame * mLayout.mChannels;
        const uint8_t* src = mData + mLayout.mDataOffset;
        if (mLayout.mBits == 8) {
            for (size_t i = 0; i < samples; ++i)
                out[i] = (int(src[first + i]) - 128) * (1.0f / 128.0f);
        } else {
            for (size_t i = 0; i < samples; ++i)
                out[i] = int16_t(U16(src + 2 * (first + i))) * (1.0f / 32768.0f);
        }
        mFrame += n;
        return static_cast<int>(n);
    }
    bool Rewind() override {
        mFrame = 0;
        return true;
    }

private:
    const uint8_t* mData;
    TWavLayout mLayout;
    size_t mFrame = 0;
};

// ---- Ogg Vorbis over memory ----

struct TMemorySource {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

// Reads whole items only, as the stdio fread contract used by vorbisfile expects. The size check
// avoids dividing by zero.
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<TMemorySource*>(source);
    if (size == 0)
        return 0;
    const size_t items = std::min(count, (s->mSize - s->mPos) / size);
    std::memcpy(ptr, s->mData + s->mPos, items * size);
    s->mPos += items * size;
    return items;
}

// SEEK_SET uses base 0. Targets outside [0, size] are refused and the position stays where it was.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<TMemorySource*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(s->mPos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(s->mSize);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s->mSize))
        return -1;
    s->mPos = static_cast<size_t>(target);
    return 0;
}

long MemTell(void* source) {
    return static_cast<long>(static_cast<TMemorySource*>(source)->mPos);
}

// No close callback: the bytes belong to the caller.
const ov_callbacks kMemoryCallbacks = {MemRead, MemSeek, nullptr, MemTell};

class TOggDecoder : public TDecoder {
public:
    // vorbisfile keeps a pointer to mSource, so a decoder must stay at the address where it was
    // opened.
    TOggDecoder(const uint8_t* data, size_t size) : mSource{data, size, 0} {}
    ~TOggDecoder() override {
        if (mOpen)
            ov_clear(&mFile);
    }

    TResult Open(TStreamFormat* format) {
        const int rc = ov_open_callbacks(&mSource, &mFile, nullptr, 0, kMemoryCallbacks);
        // Only a stream that is not Vorbis counts as a format error; other open failures count as
        // a damaged file.
        if (rc != 0)
            return rc == OV_ENOTVORBIS ? MR_ERR_FORMAT : MR_ERR_FILE_BAD;
        // Set before the layout check so the destructor clears a stream that opened but was
        // rejected.
        mOpen = true;
        const vorbis_info* info = ov_info(&mFile, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 384000)
            return MR_ERR_FORMAT;
        mChannels = info->channels;
        if (format) {
            format->mCodec = CODEC_OGG_VORBIS;
            format->mChannels = info->channels;
            format->mRate = static_cast<int>(info->rate);
        }
        return MR_OK;
    }

    int Read(float* out, int frames) override {
        // A damaged page shows up as a hole; a few in a row mean the rest is unusable.
        for (int attempts = 0; attempts < 8; ++attempts) {
            float** pcm = nullptr;
            int section = 0;
            // Returns planar samples, one array per channel, for at most 'frames' frames.
            const long n = ov_read_float(&mFile, &pcm, frames, &section);
            if (n == OV_HOLE)
                continue;
            if (n <= 0)
                return 0;
            const vorbis_info* info = ov_info(&mFile, section);
            // A chained stream whose later section has a different channel count ends playback
            // there.
            if (!info || info->channels != mChannels) // a chained stream of another layout
                return 0;
            // Interleaves the planar channels into the layout TDecoder::Read promises.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < mChannels; ++c)
                    out[i * mChannels + c] = pcm[c][i];
            return static_cast<int>(n);
        }
        return 0;
    }

    bool Rewind() override { return ov_pcm_seek(&mFile, 0) == 0; }

private:
    TMemorySource mSource;
    OggVorbis_File mFile{};
    bool mOpen = false;
    int mChannels = 0;
};

} // namespace

TResult ProbeFormat(const uint8_t* data, size_t size, TStreamFormat& format) {
    // The size check keeps the 4-byte signature comparisons within the data.
    if (!data || size < 4)
        return MR_ERR_FORMAT;
    if (std::memcmp(data, "RIFF", 4) == 0) {
        TWavLayout layout;
        const TResult rc = ParseWav(data, size, layout);
        if (rc != MR_OK)
            return rc;
        format.mCodec = CODEC_WAV;
        format.mChannels = layout.mChannels;
        format.mRate = layout.mRate;
        return MR_OK;
    }
    if (std::memcmp(data, "OggS", 4) == 0) {
        // Fully opens the stream to validate it; the probe decoder is destroyed on return.
        TOggDecoder probe(data, size);
        return probe.Open(&format);
    }
    return MR_ERR_FORMAT;
}

TResult CreateDecoder(const uint8_t* data, size_t size, const TStreamFormat& format,
                      std::unique_ptr<TDecoder>& decoder) {
    decoder.reset();
    if (format.mCodec == CODEC_WAV) {
        TWavLayout layout;
        const TResult rc = ParseWav(data, size, layout);
        if (rc != MR_OK)
            return rc;
        decoder = std::make_unique<TWavDecoder>(data, layout);
        return MR_OK;
    }
    // Any codec other than WAV is treated as Ogg Vorbis.
    auto ogg = std::make_unique<TOggDecoder>(data, size);
    const TResult rc = ogg->Open(nullptr);
    if (rc != MR_OK)
        return rc;
    decoder = std::move(ogg);
    return MR_OK;
}

} // namespace mixer
} // namespace zel
