#pragma once
// On-disk layout of the level texture pack, shared by the reader and the content tools.
// Files: "<base>.dat" the images one after another; "<base>.dir" and "<base>.fix_dir" the
// directory as a relocatable blob (both compressed blocks). All integers little-endian.
#include <cstdint>

namespace zel {

struct TLevelPackDirHeader {
    uint32_t mCount;
    uint32_t mEntries; // pointer field: the first of mCount entries
};
// Entries are sorted by name, strictly ascending in unsigned byte order.
struct TLevelPackEntry {
    uint32_t mReserved;
    uint32_t mName;       // pointer field: a zero-terminated name inside the blob
    uint32_t mDataOffset; // where the image lies in the ".dat" file
    uint32_t mDataSize;
};
static_assert(sizeof(TLevelPackDirHeader) == 8 && sizeof(TLevelPackEntry) == 16, "on-disk layout");

constexpr const char* kLevelPackBasePath = "levels/pack/levels_pack";

} // namespace zel
