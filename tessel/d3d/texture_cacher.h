#pragma once
// Textures from image files, cached by normalised path and counted by their holders; loaded lazily
// in short slices, reloaded after device loss, deleted at the end of the frame nobody holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tessel/common/os_fs.h"
#include "tessel/d3d/device_resource.h"
#include "tessel/d3d/render_device.h"
#include "tessel/image/image.h"

namespace tessel {
namespace d3d {

class TTextureCacher;
class TRenderTargetTexture;
class TDecodeAhead;

struct TTextureKey {
    TRootDir mRoot = RD_GAME_ROOT;
    std::string mPath; // normalised, at most 255 characters

    TTextureKey() = default;
    TTextureKey(TRootDir root, const char* path);
    bool operator==(const TTextureKey& o) const { return mRoot == o.mRoot && mPath == o.mPath; }
};

// Fills an image instead of reading the key's file (pictures that live in packs).
using TTextureLoader = void (*)(void* user, TImageRoundedToPow2& image, const TTextureKey& key);

class TTexture : public TDeviceResource {
public:
    TTexture(TTextureCacher& cacher, const TTextureKey& key);
    ~TTexture() override;

    void OnDeviceRestore() override {}
    void OnDeviceLost() override;
    const TTextureKey& GetKey() const { return mKey; }
    virtual TRenderTargetTexture* AsRenderTarget() { return nullptr; }
    virtual uint32_t GetPixel(int x, int y) const;
    virtual void Load() = 0;
    void Unload();

    bool IsLoaded() const { return mDeviceTexture != nullptr; }
    IDeviceTexture* DeviceTexture() const { return mDeviceTexture.get(); }
    int RefCount() const { return mRefCount; }
    // Loads the texture at once when needed and gives the picture and texture sizes.
    void GetSizes(int& pictureWidth, int& pictureHeight, int& textureWidth, int& textureHeight);
    int PictureWidth() const { return mPictureWidth; }
    int PictureHeight() const { return mPictureHeight; }
    int TextureWidth() const { return mTextureWidth; }
    int TextureHeight() const { return mTextureHeight; }

    void AddRef() { ++mRefCount; }
    void Release() { --mRefCount; }

    bool mUsedThisFrame = false;
    bool mDrawnIntoThisFrame = false;

protected:
    TTextureCacher& mCacher;
    TTextureKey mKey;
    int mRefCount = 0;
    int mPictureWidth = 0;
    int mPictureHeight = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    std::unique_ptr<IDeviceTexture> mDeviceTexture;
};

class TFileTexture : public TTexture {
public:
    TFileTexture(TTextureCacher& cacher, const TTextureKey& key, TTextureLoader loader, void* loaderUser,
                 bool keepImage);
    uint32_t GetPixel(int x, int y) const override;
    void Load() override;
    void LoadTextureImageFromFile(TImageRoundedToPow2& image);
    size_t KeptImageBytes() const { return mKeptImage.mPixels.size(); }
    // Has the picture decoded ahead on the cache's helper thread.
    void QueueDecode(TDecodeAhead& ahead, int maxSide) const;

private:
    void FillImage(TImageRoundedToPow2& image);
    TTextureLoader mLoader;
    void* mLoaderUser;
    bool mKeepImage;
    TImageRoundedToPow2 mKeptImage;
};

struct TTextureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class TRenderTargetTexture : public TTexture {
public:
    TRenderTargetTexture(TTextureCacher& cacher, const TTextureRect& rect, bool hasAlpha);
    TRenderTargetTexture* AsRenderTarget() override { return this; }
    void OnDeviceLost() override;
    void Load() override;
    bool mNeedsRedraw = true;

private:
    TTextureRect mRect;
    bool mHasAlpha;
};

// One counted reference to a texture.
class TTextureRef {
public:
    TTextureRef() = default;
    explicit TTextureRef(TTexture* texture) : mTexture(texture) {
        if (mTexture)
            mTexture->AddRef();
    }
    TTextureRef(const TTextureRef& o) : TTextureRef(o.mTexture) {}
    TTextureRef(TTextureRef&& o) noexcept : mTexture(o.mTexture) { o.mTexture = nullptr; }
    TTextureRef& operator=(TTextureRef o) {
        std::swap(mTexture, o.mTexture);
        return *this;
    }
    ~TTextureRef() { Reset(); }
    void Reset() {
        if (mTexture)
            mTexture->Release();
        mTexture = nullptr;
    }
    TTexture* Get() const { return mTexture; }
    TTexture* operator->() const { return mTexture; }
    explicit operator bool() const { return mTexture != nullptr; }

private:
    TTexture* mTexture = nullptr;
};

struct TTextureRequest {
    bool mLoadNow = false;
    TRootDir mRoot = RD_GAME_ROOT;
    const char* mPath = "";
    TTextureLoader mLoader = nullptr;
    void* mLoaderUser = nullptr;
    bool mKeepImage = false;
};

class TD3DResourceManager;

// The memory the cache's pictures take: the pixels of the loaded textures (as the device stores
// them), and the decoded pictures kept beside them for pixel reads.
struct TPictureBytes {
    size_t mTextures = 0;
    size_t mKept = 0;
};

class TTextureCacher {
public:
    explicit TTextureCacher(TD3DResourceManager& manager);
    ~TTextureCacher();
    TTextureCacher(const TTextureCacher&) = delete;
    TTextureCacher& operator=(const TTextureCacher&) = delete;

    TTextureRef GetTexture(const TTextureRequest& request);
    TTextureRef GetPackageTexture(const char* name);
    // Null when the device cannot render into textures.
    TTextureRef CreateRenderTargetTexture(const TTextureRect& rect);

    // Loads one waiting texture; false when none is left waiting.
    bool LoadPendingTexture(float& progress);
    bool HasPending() const;
    void DeleteUnreferenced();
    void LoadUsedTextures();
    void MarkDrawnTargets();
    void ClearFrameFlags();

    TD3DResourceManager& Manager() const { return mManager; }
    size_t Count() const { return mTextures.size(); }
    // Pictures of textures waiting to be loaded are decoded on a helper thread ahead of their loading
    // (off by default). Loaders given with requests then run on that thread too.
    void EnableDecodeAhead();
    // Waits for and forgets what the helper is decoding: for the owner of a loader's data before it goes.
    void DropDecodesAhead();
    TDecodeAhead* DecodeAhead() const { return mDecodeAhead.get(); }
    TPictureBytes PictureBytes() const;

private:
    TTexture* Find(const TTextureKey& key) const;
    TTextureRef Adopt(std::unique_ptr<TTexture> texture, bool loadNow);
    TD3DResourceManager& mManager;
    std::vector<std::unique_ptr<TTexture>> mTextures;
    int mRenderTargetSupport = -1; // unknown until first asked
    std::unique_ptr<TDecodeAhead> mDecodeAhead;
};

} // namespace d3d
} // namespace tessel
