#pragma once
// The pictures of the hidden-object scenes: one packed archive read whole at start, or loose
// image files from a folder named by the user configuration.
#include <cstdint>
#include <vector>

#include "game/binary/binary_stream.h"
#include "game/common/zel_base.h"
#include "game/resources/level_pack_format.h"
#include "tessel/image/image.h"

namespace zel {

// Texture keys of packed pictures: this prefix, then the name inside the pack.
constexpr const char* kLevelPackKeyPrefix = "ZEL:";
constexpr int kLevelPackKeyPrefixLength = 4;

using TTextureKeyPath = TFixedString<char, 256>; // at most 255 characters, as every texture key

// How the texture cache is to obtain one level texture: the key's root and path, and whether the
// pack's loader callback fills the image (otherwise the key names a loose file). Always kept in
// memory after upload so that clicks can be tested against its pixels.
struct TLevelTextureRequest {
    TRootDir mRoot = RD_GAME_ROOT;
    TTextureKeyPath mPath;
    bool mUsePackLoader = false;
};

struct TByteRange {
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
};

class TLevelTextureSource {
public:
    virtual ~TLevelTextureSource() = default;
    // The texture request for a name (lower-case relative path with '/').
    virtual TLevelTextureRequest Request(const char* name) const = 0;
};

class TLevelTexturePack final : public TLevelTextureSource {
public:
    // Reads the folder from the configuration key "path_to_level_images_root".
    TLevelTexturePack();
    // An empty folder path means the packed archive.
    explicit TLevelTexturePack(const char* imagesRoot);
    TLevelTexturePack(const TLevelTexturePack&) = delete;
    TLevelTexturePack& operator=(const TLevelTexturePack&) = delete;

    TLevelTextureRequest Request(const char* name) const override;

    bool HasPack() const { return mHasPack; }
    size_t EntryCount() const { return mEntries.size(); }
    // The image bytes of the entry with exactly this name.
    TByteRange FindImage(const char* name) const;
    // The texture cache's loader callback: 'user' is the pack, 'keyPath' the texture key's path
    // (the prefix followed by the name); decodes the entry as ".mjp".
    static void LoadImage(void* user, tessel::d3d::TImageRoundedToPow2& image, const char* keyPath);

private:
    struct TEntryView {
        const char* mName;
        uint32_t mOffset;
        uint32_t mSize;
    };
    void LoadPack();

    TTextureKeyPath mImagesRoot;
    bool mHasPack = false;
    TByteVector mData; // the ".dat" file
    TRelocatableBlob mDirectory;
    std::vector<TEntryView> mEntries; // sorted by name, names inside mDirectory
};

} // namespace zel
