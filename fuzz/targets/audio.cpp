// Sounds: WAV and Ogg decoding as the mixer plays them, the sound pack's index and the sound
// description pair.
#include <memory>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "game/audio/mixer_decoder.h"
#include "game/audio/sound_events.h"
#include "game/audio/sound_info_format.h"
#include "game/audio/sound_pack.h"

using namespace zel;

namespace {
constexpr size_t kSoundInfoPackSize = 64 * 1024;
} // namespace

VELTRANE_FUZZ_TARGET(sound_decode) {
    mixer::TStreamFormat format;
    if (mixer::ProbeFormat(data, size, format) != mixer::MR_OK)
        return;
    std::unique_ptr<mixer::TDecoder> decoder;
    if (mixer::CreateDecoder(data, size, format, decoder) != mixer::MR_OK)
        return;
    std::vector<float> frames(static_cast<size_t>(1024) * format.mChannels);
    // A looping sound decodes to its end and starts again.
    for (int pass = 0; pass < 2; ++pass) {
        while (decoder->Read(frames.data(), 1024) > 0) {
        }
        if (!decoder->Rewind())
            break;
    }
}

VELTRANE_FUZZ_TARGET(sound_pack_index) {
    // A data file of 4 MB: offsets in the index can lie on either side of its end.
    const uint64_t dataSize = 4u << 20;
    ParseSoundPackIndex(data, size, dataSize, sound_info::kPackIndexFile);
}

// The description pair with the pack's index (three parts: ".snd_dat", ".snd_fix", ".pinf"); the
// pack's data is 64 KB of silence. The pack is read whole on every run: a small one keeps runs fast,
// and the index's offsets lie on either side of its end all the same.
VELTRANE_FUZZ_TARGET(sound_info) {
    static const bool packData = [] {
        const std::vector<uint8_t> zeros(kSoundInfoPackSize, 0);
        fuzz::WriteGameFile(sound_info::kPackDataFile, zeros.data(), zeros.size());
        return true;
    }();
    (void)packData;
    const std::vector<std::vector<uint8_t>> parts = fuzz::SplitInThree(data, size);
    fuzz::WriteGameFile(sound_info::kDataFile, parts[0].data(), parts[0].size());
    fuzz::WriteGameFile(sound_info::kFixFile, parts[1].data(), parts[1].size());
    fuzz::WriteGameFile(sound_info::kPackIndexFile, parts[2].data(), parts[2].size());
    TSoundBank bank(nullptr);
    TSoundEvent found;
    TSoundEvent click;
    const TSoundEventRequest requests[] = {{"ItemFoundSound", &found}, {"DialogButtonClickSound", &click}};
    LoadSoundEvents(bank, 2, requests);
    for (int i = 0; i < 8; ++i) {
        found.Choose();
        click.Choose();
    }
}
