/*
 * Turns float samples into file bytes and makes test tones. EncodeWav writes a 44-byte RIFF header
 * through the little-endian Put helpers, then the quantised samples. EncodeOggVorbis drives
 * libvorbis and libogg: header packets first, then audio in chunks of 1024 frames, with each
 * finished Ogg page appended to one byte vector. MakeTone builds the interleaved buffer that both
 * encoders take.
 */
#include "tools/soundwriter/sound_encode.h"

#include <algorithm>
#include <cmath>

#include <vorbis/vorbisenc.h>

namespace soundwriter {
namespace {

void Put16(TBytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(TBytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(TBytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A page is its header bytes followed by its body bytes; both are copied straight away because the
// page points into the stream's own buffers.
void AppendPage(TBytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

TBytes EncodeWav(const std::vector<float>& samples, int channels, int rate, int bits) {
    const uint32_t bytesPerSample = bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    TBytes out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk header (36 bytes), plus the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float s : samples) {
        const float c = std::max(-1.0f, std::min(1.0f, s));
        // 8-bit samples are unsigned around 128: 0.5 gives lround(63.5) = 64, stored as 192, and
        // -1 gives 1; otherwise a signed 16-bit value is stored, with -1 becoming -32767.
        if (bits == 8)
            out.push_back(uint8_t(std::lround(c * 127.0f) + 128));
        else
            Put16(out, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return out;
}

TBytes EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // A nonzero result means the encoder refused these settings; only info has been initialised at
    // this point, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5eed); // a fixed serial keeps the output reproducible

    TBytes out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing here puts the three header packets on pages of their own before any audio packet
    // enters the stream.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    const size_t frames = samples.size() / channels;
    const size_t chunk = 1024;
    for (size_t done = 0;; done += chunk) {
        // Frames left, capped at chunk; the inner min keeps the subtraction from wrapping once
        // done passes frames. For 2500 frames the passes take 1024, 1024, 452, then 0, which tells
        // the encoder the stream has ended.
        const size_t n = std::min(chunk, frames - std::min(frames, done));
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    AppendPage(out, page);
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&stream, &page))
                AppendPage(out, page);
            break;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> MakeTone(int frames, int channels, int rate, float frequency, float amplitude) {
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    // The ramp is an eighth of the tone or rate / 200 frames, whichever is shorter, and at least
    // one frame; 44100 frames at 44100 Hz give min(5512, 220) = 220.
    const int ramp = std::max(1, std::min(frames / 8, rate / 200));
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < frames; ++i) {
        float gain = amplitude;
        // Gain rises linearly from 0 at the first frame and falls to 0 at the last, so the tone
        // starts and ends silent.
        if (i < ramp)
            gain *= float(i) / ramp;
        else if (frames - 1 - i < ramp)
            gain *= float(frames - 1 - i) / ramp;
        const float v = gain * float(std::sin(2.0 * pi * frequency * i / rate));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = v;
    }
    return samples;
}

} // namespace soundwriter
