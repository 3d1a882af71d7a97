/*
 * Supplies level picture keys either from a packed archive read whole into memory or from a loose
 * folder. The constructor loads the pack only when the folder path is empty; Request then builds a
 * "ZEL:"-prefixed key that the texture cache passes back to LoadImage, which strips the prefix and
 * finds the bytes through FindImage's binary search over the name-sorted entries.
 */
#include "game/resources/level_texture_source.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zel {

namespace {
bool NameLess(const char* a, const char* b) {
    return std::strcmp(a, b) < 0;
}
} // namespace

TLevelTexturePack::TLevelTexturePack() : TLevelTexturePack(config::GetString("path_to_level_images_root")) {}

TLevelTexturePack::TLevelTexturePack(const char* imagesRoot) {
    mImagesRoot.Append(imagesRoot);
    if (mImagesRoot.Empty())
        LoadPack();
}

void TLevelTexturePack::LoadPack() {
    const std::string base = kLevelPackBasePath;
    const std::string datName = base + ".dat";
    const std::string dirName = base + ".dir";
    LOG_INFO("loading textures pack....");
    ReadWholeFile(datName.c_str(), mData);
    LOG_INFO("loading textures pack file loaded");
    TByteVector dirFile;
    TByteVector fixFile;
    ReadWholeFile(dirName.c_str(), dirFile);
    ReadWholeFile((base + ".fix_dir").c_str(), fixFile);
    mDirectory.Load(dirFile, fixFile, dirName.c_str());
    LOG_INFO("loading textures done");

    // The header sits at blob offset 0; entries are fetched only when the count is nonzero.
    const TLevelPackDirHeader header = *mDirectory.At<TLevelPackDirHeader>(0);
    const TLevelPackEntry* entries =
        header.mCount ? mDirectory.At<TLevelPackEntry>(header.mEntries, header.mCount) : nullptr;
    mEntries.reserve(header.mCount);
    for (uint32_t i = 0; i < header.mCount; ++i) {
        const TLevelPackEntry& e = entries[i];
        const char* name = mDirectory.String(e.mName);
        // Written as a subtraction so offset plus size cannot overflow: offset 100, size 50 in a
        // 120-byte file fails because 50 exceeds 20.
        if (e.mDataOffset > mData.size() || e.mDataSize > mData.size() - e.mDataOffset)
            ThrowError("damaged file '%s': texture '%s' (offset %u, size %u) lies outside '%s' (%zu bytes)",
                       dirName.c_str(), name, e.mDataOffset, e.mDataSize, datName.c_str(), mData.size());
        mEntries.push_back({name, e.mDataOffset, e.mDataSize});
    }
    // Strictly ascending strcmp order rejects duplicates, which FindImage's equal_range depends
    // on.
    for (size_t i = 1; i < mEntries.size(); ++i)
        if (!NameLess(mEntries[i - 1].mName, mEntries[i].mName))
            ThrowError("mPackInfo->mEntries are not sorted");
    mHasPack = true;
}

TLevelTextureRequest TLevelTexturePack::Request(const char* name) const {
    TLevelTextureRequest request;
    if (mHasPack) {
        request.mRoot = RD_SYSTEM_ROOT;
        request.mPath.Append(kLevelPackKeyPrefix);
        request.mUsePackLoader = true;
    } else {
        request.mRoot = fs::RootOfPath(mImagesRoot.c_str());
        request.mPath.Append(mImagesRoot.c_str());
        request.mPath.Append('/');
    }
    request.mPath.Append(name);
    return request;
}

TByteRange TLevelTexturePack::FindImage(const char* name) const {
    if (!mHasPack)
        ThrowError("mImagesPack");
    struct TByName {
        // equal_range compares in both argument orders, so both overloads are needed.
        bool operator()(const TEntryView& e, const char* n) const { return NameLess(e.mName, n); }
        bool operator()(const char* n, const TEntryView& e) const { return NameLess(n, e.mName); }
    };
    const auto range = std::equal_range(mEntries.begin(), mEntries.end(), name, TByName());
    // Because names are unique, any count other than 1 means the name is absent.
    if (range.second - range.first != 1)
        ThrowError("can't find texture with name '%s'", name);
    return {mData.data() + range.first->mOffset, range.first->mSize};
}

void TLevelTexturePack::LoadImage(void* user, tessel::d3d::TImageRoundedToPow2& image, const char* keyPath) {
    const auto* pack = static_cast<const TLevelTexturePack*>(user);
    if (!pack || !pack->mHasPack)
        ThrowError("mImagesPack");
    const size_t length = std::strlen(keyPath);
    // The prefix is skipped by length, not checked; a key shorter than it yields an empty name.
    const char* name = keyPath + std::min<size_t>(length, kLevelPackKeyPrefixLength);
    const TByteRange bytes = pack->FindImage(name);
    tessel::d3d::image::LoadMjp(bytes.mData, bytes.mSize, image);
}

} // namespace zel
