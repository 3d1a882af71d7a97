/*
 * Loads the sound description and builds events from it. The .snd_dat image and its .snd_fix list
 * are wrapped as stored deflate blocks and relocated. Every sound name the image lists is loaded
 * into the bank, and each requested event is found by name and given pointers to its sounds.
 * Events then choose a sound on each play according to their mode, keeping their sequence position
 * and recent picks between calls.
 */
#include "game/audio/sound_events.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "game/audio/sound_info_format.h"
#include "game/audio/sound_pack.h"
#include "game/binary/binary_stream.h"

namespace zel {
namespace {

// The blob loader reads compressed blocks; the description pair is stored plain, so each file is
// wrapped in a block of stored (uncompressed) deflate data first.
TByteVector AsCompressedBlock(const TByteVector& plain) {
    // compressBound also covers stored blocks, so the buffer after the 4-byte length prefix is
    // large enough.
    uLongf streamSize = compressBound(static_cast<uLong>(plain.size()));
    TByteVector block(4 + streamSize);
    const uint32_t length = static_cast<uint32_t>(plain.size());
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<uint8_t>(length >> (8 * i));
    if (compress2(block.data() + 4, &streamSize, plain.data(), static_cast<uLong>(plain.size()),
                  Z_NO_COMPRESSION) != Z_OK)
        ThrowError("can't prepare '%s' for loading", sound_info::kDataFile);
    // Trims the block to the prefix plus the bytes compress2 actually wrote.
    block.resize(4 + streamSize);
    return block;
}

// 'count' records at a pointer field; none at all for a count of 0.
template <typename T> const T* Array(const TRelocatableBlob& blob, uint32_t field, int32_t count) {
    // A count of 0 skips Deref, so an empty array may carry any pointer value.
    if (count == 0)
        return nullptr;
    const T* records = blob.Deref<T>(field, static_cast<size_t>(count));
    if (!records)
        ThrowError("damaged file '%s': a null pointer for %d records", blob.Name().c_str(), count);
    return records;
}

void CheckCount(const TRelocatableBlob& blob, int32_t count, const char* what) {
    if (count < 0)
        ThrowError("damaged file '%s': negative number of %s (%d)", blob.Name().c_str(), what, count);
}

} // namespace

void TSoundBank::LoadSounds(const std::vector<std::string>& names) {
    TSoundPack pack;
    pack.LoadIfPresent();
    mSounds.reserve(mSounds.size() + names.size());
    for (const std::string& text : names) {
        const TFixedString<char, 64> name(text.c_str());
        if (const TSoundPackEntry* entry = pack.Find(name.c_str())) {
            mSounds.push_back(std::make_unique<TSound>(mAudio, name, entry->mSize, pack.Block(*entry)));
            continue;
        }
        const std::string path = "sounds/" + text;
        if (!fs::FileExists(RD_GAME_ROOT, path.c_str()))
            ThrowError("sound file '%s' not found", name.c_str());
        mSounds.push_back(std::make_unique<TSound>(mAudio, name, false));
    }
}

void LoadSoundEvents(TSoundBank& bank, int count, const TSoundEventRequest* requests) {
    TByteVector data;
    TByteVector fix;
    ReadWholeFile(sound_info::kDataFile, data);
    ReadWholeFile(sound_info::kFixFile, fix);
    TRelocatableBlob blob;
    blob.Load(AsCompressedBlock(data), AsCompressedBlock(fix), sound_info::kDataFile);
    data.clear();
    fix.clear();

    // The header sits at offset 0; both counts are checked before they size any array or loop.
    const sound_info::THeader& header = *blob.At<sound_info::THeader>(0);
    CheckCount(blob, header.mNumEvents, "events");
    CheckCount(blob, header.mNumSounds, "sounds");
    const auto* events = Array<sound_info::TEvent>(blob, header.mEvents, header.mNumEvents);
    const auto* sounds = Array<sound_info::TSound>(blob, header.mSounds, header.mNumSounds);

    std::vector<std::string> names;
    names.reserve(header.mNumSounds);
    for (int32_t i = 0; i < header.mNumSounds; ++i) {
        if (sounds[i].mName == TRelocatableBlob::kNone)
            ThrowError("damaged file '%s': sound %d has no name", blob.Name().c_str(), i);
        names.emplace_back(blob.String(sounds[i].mName));
    }
    // Description sound i maps to bank slot first + i, because LoadSounds appends after any sounds
    // the bank already holds.
    const size_t first = bank.Size();
    bank.LoadSounds(names);

    for (int r = 0; r < count; ++r) {
        const char* wanted = requests[r].mName;
        const sound_info::TEvent* found = nullptr;
        // Linear search: the first event with the wanted name wins, and unnamed events are
        // skipped.
        for (int32_t i = 0; i < header.mNumEvents && !found; ++i) {
            const uint32_t name = events[i].mName;
            if (name != TRelocatableBlob::kNone && std::strcmp(blob.String(name), wanted) == 0)
                found = &events[i];
        }
        if (!found)
            ThrowError("Event '%s' not found!", wanted);
        CheckCount(blob, found->mNumSounds, "event sounds");
        // Every choice rule needs a sound to choose.
        if (found->mNumSounds == 0 && found->mMode >= TSoundEvent::EM_SINGLE &&
            found->mMode <= TSoundEvent::EM_RANDOM_NO_REPEAT)
            ThrowError("damaged file '%s': event '%s' has no sounds", blob.Name().c_str(), wanted);
        const int32_t* indices = Array<int32_t>(blob, found->mSoundIndices, found->mNumSounds);

        TSoundEvent& event = *requests[r].mEvent;
        event.mMode = found->mMode;
        event.mNext = 0;
        event.mSounds.clear();
        for (int32_t i = 0; i < found->mNumSounds; ++i) {
            // Indices are checked against the description's sound count, which equals the number
            // of sounds LoadSounds appended.
            if (indices[i] < 0 || indices[i] >= header.mNumSounds)
                ThrowError("damaged file '%s': event '%s' names sound %d of %d", blob.Name().c_str(), wanted,
                           indices[i], header.mNumSounds);
            event.mSounds.push_back(bank.Sound(first + indices[i]));
        }
        // No-repeat remembers half the sounds, rounded down: 5 sounds keep the last 2 picks, and
        // with 1 sound nothing is kept.
        event.mRecent.assign(found->mNumSounds / 2, -1);
    }
}

int TSoundEvent::Choose() {
    const int n = static_cast<int>(mSounds.size());
    if (n == 0)
        return -1;
    switch (mMode) {
    case EM_SINGLE:
        return 0;
    case EM_SEQUENCE: {
        const int index = mNext < n ? mNext : 0;
        // Wraps after the last sound: with 3 sounds the order is 0, 1, 2, 0. An out-of-range mNext
        // restarts at 0.
        mNext = index + 1 >= n ? 0 : index + 1;
        return index;
    }
    case EM_RANDOM:
        return std::rand() % n;
    case EM_RANDOM_NO_REPEAT: {
        int index = std::rand() % n;
        // Steps forward past recent picks. As loaded, mRecent holds n/2 slots, so at least one
        // index is always free and the loop ends.
        while (std::find(mRecent.begin(), mRecent.end(), index) != mRecent.end())
            index = index + 1 >= n ? 0 : index + 1;
        if (!mRecent.empty()) {
            // Shifts the history one place, dropping the oldest pick, and puts the new pick in
            // front.
            std::move_backward(mRecent.begin(), mRecent.end() - 1, mRecent.end());
            mRecent[0] = index;
        }
        return index;
    }
    default:
        return -1;
    }
}

TChannel TSoundEvent::Play() {
    const int index = Choose();
    // A -1 from Choose (no sounds, or an unknown mode) yields an empty channel.
    return index < 0 ? TChannel() : mSounds[index]->Play();
}

} // namespace zel
