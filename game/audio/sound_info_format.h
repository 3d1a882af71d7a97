#pragma once
// On-disk layout of the sound description "sounds/sound_info.snd_dat" (a relocatable image whose
// pointer fields are 32-bit offsets into the file, 0xFFFFFFFF for none; "sounds/sound_info.snd_fix"
// lists the offset of every pointer field) and the names of the sound pack files. Shared by the
// loader and the writer. Little-endian.
#include <cstdint>

namespace zel {
namespace sound_info {

constexpr const char* kDataFile = "sounds/sound_info.snd_dat";
constexpr const char* kFixFile = "sounds/sound_info.snd_fix";
constexpr const char* kPackIndexFile = "sounds/sound_pack.pinf";
constexpr const char* kPackDataFile = "sounds/sound_pack.pdat";

struct THeader {
    int32_t mNumEvents;
    uint32_t mEvents; // -> TEvent[mNumEvents]
    int32_t mNumSounds;
    uint32_t mSounds; // -> TSound[mNumSounds]
};

struct TEvent {
    int32_t mMode;
    uint32_t mUnused;
    uint32_t mName; // -> zero-terminated name
    int32_t mNumSounds;
    uint32_t mSoundIndices; // -> int32_t[mNumSounds], indices into the sound array
};

struct TSound {
    uint32_t mUnused;
    uint32_t mName; // -> zero-terminated pack entry name or file name under "sounds/"
};

static_assert(sizeof(THeader) == 16, "header layout");
static_assert(sizeof(TEvent) == 20, "event layout");
static_assert(sizeof(TSound) == 8, "sound layout");

} // namespace sound_info
} // namespace zel
