#pragma once
// The sound pack: "sounds/sound_pack.pinf", a text index of named blocks sorted by name, and
// "sounds/sound_pack.pdat", the sound files one after another.
#include <cstdint>
#include <vector>

#include "game/common/zel_base.h"

namespace zel {

struct TSoundPackEntry {
    TFixedString<char, 64> mName;
    uint32_t mOffset = 0;
    uint32_t mSize = 0;
};

// Parses the index text; every block must lie inside a data file of 'dataSize' bytes. 'file' names
// the index in error messages.
std::vector<TSoundPackEntry> ParseSoundPackIndex(const uint8_t* text, size_t size, uint64_t dataSize,
                                                 const char* file);

class TSoundPack {
public:
    // Reads both files when the index exists in the game folder; otherwise the pack stays empty.
    void LoadIfPresent();
    // Binary search by name (byte order, case-sensitive); null when absent.
    const TSoundPackEntry* Find(const char* name) const;
    const uint8_t* Block(const TSoundPackEntry& entry) const { return mData.data() + entry.mOffset; }
    size_t Size() const { return mEntries.size(); }

private:
    std::vector<TSoundPackEntry> mEntries;
    std::vector<uint8_t> mData;
};

} // namespace zel
