/*
 * Builds the level texture pack. Add collects named byte blocks, and Build sorts them by name and
 * appends their bytes one after another into the data file. Build also records each block's offset
 * and size in a directory blob, and Write saves the three files. The directory holds a count, then
 * a pointer to one contiguous entry array, with the name strings stored after that array.
 */
#include "tools/writers/level_pack_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "game/resources/level_pack_format.h"
#include "tessel/common/error.h"

namespace tools {

TBlobBuilder BuildLevelPackDirectory(const std::vector<TLevelPackDirEntry>& entries) {
    TBlobBuilder blob;
    blob.AppendU32(static_cast<uint32_t>(entries.size()));
    // The pointer stays kNone when there are no entries, so an empty pack has a null entry array.
    const uint32_t entriesField = blob.AppendPointer(TBlobBuilder::kNone);
    if (entries.empty())
        return blob;
    // The whole array is reserved before any name is appended, so the entries stay contiguous and
    // the strings follow them.
    const uint32_t first = blob.Reserve(entries.size() * sizeof(zel::TLevelPackEntry));
    blob.SetPointer(entriesField, first);
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t at = first + static_cast<uint32_t>(i * sizeof(zel::TLevelPackEntry));
        blob.SetU32(at + offsetof(zel::TLevelPackEntry, mReserved), 0);
        blob.SetPointer(at + offsetof(zel::TLevelPackEntry, mName),
                        blob.AppendString(entries[i].mName.c_str()));
        blob.SetU32(at + offsetof(zel::TLevelPackEntry, mDataOffset), entries[i].mDataOffset);
        blob.SetU32(at + offsetof(zel::TLevelPackEntry, mDataSize), entries[i].mDataSize);
    }
    return blob;
}

void TLevelPackWriter::Add(const std::string& name, TByteVector bytes) {
    mItems.push_back({name, std::move(bytes)});
}

TLevelPackFiles TLevelPackWriter::Build() const {
    // Sorting pointers avoids copying each item's byte vector.
    std::vector<const TItem*> sorted;
    for (const TItem& item : mItems)
        sorted.push_back(&item);
    // Byte order of unsigned chars, as the reader's binary search compares.
    std::sort(sorted.begin(), sorted.end(), [](const TItem* a, const TItem* b) {
        return std::strcmp(a->mName.c_str(), b->mName.c_str()) < 0;
    });
    TLevelPackFiles files;
    std::vector<TLevelPackDirEntry> entries;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // After sorting, equal names sit next to each other, so comparing neighbours finds every
        // repeat.
        if (i > 0 && sorted[i - 1]->mName == sorted[i]->mName)
            tessel::ThrowError("texture '%s' is added to the level pack twice", sorted[i]->mName.c_str());
        // Checking before appending keeps every offset and size within uint32_t range, which the
        // casts below rely on.
        if (files.mDat.size() + sorted[i]->mBytes.size() > 0xFFFFFFFFu)
            tessel::ThrowError("level pack data exceeds 4 GiB");
        entries.push_back({sorted[i]->mName, static_cast<uint32_t>(files.mDat.size()),
                           static_cast<uint32_t>(sorted[i]->mBytes.size())});
        files.mDat.insert(files.mDat.end(), sorted[i]->mBytes.begin(), sorted[i]->mBytes.end());
    }
    BuildLevelPackDirectory(entries).Build(files.mDir, files.mFixDir);
    return files;
}

void TLevelPackWriter::Write(const std::string& fullBasePath) const {
    const TLevelPackFiles files = Build();
    WriteFileBytes(fullBasePath + ".dat", files.mDat);
    WriteFileBytes(fullBasePath + ".dir", files.mDir);
    WriteFileBytes(fullBasePath + ".fix_dir", files.mFixDir);
}

} // namespace tools
