/*
 * Keeps every texture in a list keyed by root and normalised path. Each texture is a device
 * resource that drops its device texture on loss and recreates it in Load. File textures decode
 * through their loader or from file, possibly taking a picture the decode-ahead helper prepared,
 * and upload it in 32-bit or packed 16-bit form; render-target textures create an empty target.
 * The cacher loads one pending texture per LoadPendingTexture call for progress display, unloads
 * and deletes unreferenced textures, and keeps the per-frame use flags.
 */
#include "texture_cacher.h"

#include <algorithm>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/decode_ahead.h"
#include "tessel/d3d/res_manager.h"

namespace tessel {
namespace d3d {

TTextureKey::TTextureKey(TRootDir root, const char* path) : mRoot(root), mPath(fs::NormalizePathKey(path)) {
    // Keys longer than 255 characters after normalisation are rejected.
    if (mPath.size() > 255)
        ThrowError("append overflow");
}

TTexture::TTexture(TTextureCacher& cacher, const TTextureKey& key)
    : TDeviceResource(cacher.Manager()), mCacher(cacher), mKey(key) {}

TTexture::~TTexture() = default;

void TTexture::OnDeviceLost() {
    // Only the device texture goes; the picture sizes stay known.
    mDeviceTexture.reset();
}

uint32_t TTexture::GetPixel(int, int) const {
    ThrowError("can't get get pixel of this texture type (this is default virtual method implementation)");
}

void TTexture::Unload() {
    mDeviceTexture.reset();
    LOG_DEBUG("TTexture::Unload() - %s", mKey.mPath.c_str());
}

void TTexture::GetSizes(int& pictureWidth, int& pictureHeight, int& textureWidth, int& textureHeight) {
    // Loads on demand; without a device, Load fills only the sizes.
    if (!IsLoaded())
        Load();
    pictureWidth = mPictureWidth;
    pictureHeight = mPictureHeight;
    textureWidth = mTextureWidth;
    textureHeight = mTextureHeight;
}

TFileTexture::TFileTexture(TTextureCacher& cacher, const TTextureKey& key, TTextureLoader loader,
                           void* loaderUser, bool keepImage)
    : TTexture(cacher, key), mLoader(loader), mLoaderUser(loaderUser), mKeepImage(keepImage) {}

uint32_t TFileTexture::GetPixel(int x, int y) const {
    if (mKeptImage.Empty())
        return TTexture::GetPixel(x, y);
    const uint8_t* p = mKeptImage.Pixel(x, y);
    // Packs bytes 0..3 of the kept pixel from the lowest byte upward.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

namespace {

void LoadFile(const TTextureKey& key, TImageRoundedToPow2& image) {
    std::vector<uint8_t> bytes;
    fs::ReadWholeFile(key.mPath.c_str(), key.mRoot, bytes);
    image::LoadByPath(key.mPath.c_str(), bytes.data(), bytes.size(), image);
    // Warns only when both sides exceed 1024.
    if (image.mWidth > 1024 && image.mHeight > 1024)
        TS_LOG_AT(
            log::LL_WARNING,
            "void __thiscall d3d::TFileTexture::LoadTextureImageFromFile(struct d3d::TImageRoundedToPow2 &)",
            "texture '%s' size is larger than 1024x1024, there may be severe perfomance impact on old "
            "videocards(Dornik notebook)",
            key.mPath.c_str());
}

} // namespace

void TFileTexture::LoadTextureImageFromFile(TImageRoundedToPow2& image) {
    LoadFile(mKey, image);
}

void TFileTexture::QueueDecode(TDecodeAhead& ahead, int maxSide) const {
    // The job holds copies: the texture may go before the helper comes to it.
    ahead.Queue(this, maxSide,
                [key = mKey, loader = mLoader, user = mLoaderUser](TImageRoundedToPow2& image) {
                    if (loader)
                        loader(user, image, key);
                    else
                        LoadFile(key, image);
                });
}

void TFileTexture::FillImage(TImageRoundedToPow2& image) {
    if (mLoader)
        mLoader(mLoaderUser, image, mKey);
    else
        LoadTextureImageFromFile(image);
}

namespace {

// Converts a decoded picture to the device's 16-bit formats; alpha above 63 counts as opaque.
std::vector<uint16_t> To16Bit(const TImageRoundedToPow2& image, bool alpha) {
    // Reads each pixel as B, G, R, A. Example: B 255, G 128, R 64, A 200 packs with alpha as 1<<15
    // | 8<<10 | 16<<5 | 31 = 41503, and without alpha as 8<<11 | 32<<5 | 31.
    std::vector<uint16_t> out(static_cast<size_t>(image.mWidth) * image.mHeight);
    const uint8_t* p = image.mPixels.data();
    for (uint16_t& v : out) {
        const unsigned b = p[0], g = p[1], r = p[2], a = p[3];
        v = alpha ? static_cast<uint16_t>((a > 63 ? 1u : 0u) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
                  : static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        p += 4;
    }
    return out;
}

} // namespace

void TFileTexture::Load() {
    LOG_DEBUG("loading texture '%s'", mKey.mPath.c_str());
    TImageRoundedToPow2 temporary;
    // With mKeepImage set, the decoded picture stays in mKeptImage, so later loads after loss skip
    // decoding.
    TImageRoundedToPow2& image = mKeepImage ? mKeptImage : temporary;
    if (image.Empty()) {
        // RawDevice works while lost, so the picture is decoded for the device's size limit either
        // way.
        image.mMaxSide = Manager().RawDevice().GetMaxTextureSize();
        TDecodeAhead* ahead = mCacher.DecodeAhead();
        // Takes a picture the helper has already decoded, else decodes here.
        if (!ahead || !ahead->Take(this, image))
            FillImage(image);
    }
    mPictureWidth = image.mPictureWidth;
    mPictureHeight = image.mPictureHeight;
    mTextureWidth = image.mWidth;
    mTextureHeight = image.mHeight;
    IRenderDevice* device = Manager().GetDevice();
    if (!device)
        return; // sizes are known; the upload follows once a device exists
    const bool alpha = image.mChannels == 4;
    const TFormat format = alpha ? Manager().AlphaTextureFormat() : Manager().OpaqueTextureFormat();
    std::unique_ptr<IDeviceTexture> texture =
        device->CreateTexture(image.mWidth, image.mHeight, format, USAGE_NONE);
    // The row pitch is width * 4 for 32-bit formats and width * 2 for the packed 16-bit ones.
    if (Manager().Has32BitTextures()) {
        texture->Upload(image.mPixels.data(), image.mWidth * 4);
    } else {
        const std::vector<uint16_t> packed = To16Bit(image, alpha);
        texture->Upload(packed.data(), image.mWidth * 2);
    }
    mDeviceTexture = std::move(texture);
}

TRenderTargetTexture::TRenderTargetTexture(TTextureCacher& cacher, const TTextureRect& rect, bool hasAlpha)
    : TTexture(cacher, TTextureKey(RD_GAME_ROOT, ":dynamic render target")), mRect(rect),
      mHasAlpha(hasAlpha) {
    mPictureWidth = mTextureWidth = rect.width;
    mPictureHeight = mTextureHeight = rect.height;
}

void TRenderTargetTexture::OnDeviceLost() {
    TTexture::OnDeviceLost();
    // The target's picture went with the device texture and must be drawn again.
    mNeedsRedraw = true;
}

void TRenderTargetTexture::Load() {
    IRenderDevice* device = Manager().GetDevice();
    if (!device)
        return;
    const bool b32 = Manager().Has32BitTextures();
    const TFormat format =
        mHasAlpha ? (b32 ? FMT_A8R8G8B8 : FMT_A1R5G5B5) : (b32 ? FMT_X8R8G8B8 : FMT_R5G6B5);
    // Created empty for drawing into; without a device it stays unloaded.
    mDeviceTexture = device->CreateTexture(mRect.width, mRect.height, format, USAGE_RENDER_TARGET);
}

TTextureCacher::TTextureCacher(TD3DResourceManager& manager) : mManager(manager) {}

TTextureCacher::~TTextureCacher() {
    mDecodeAhead.reset(); // the helper stops before the textures whose loaders it may call go
}

void TTextureCacher::EnableDecodeAhead() {
    if (!mDecodeAhead)
        mDecodeAhead = std::make_unique<TDecodeAhead>();
}

void TTextureCacher::DropDecodesAhead() {
    if (mDecodeAhead)
        mDecodeAhead->DropAll();
}

TTexture* TTextureCacher::Find(const TTextureKey& key) const {
    for (const auto& t : mTextures)
        if (t->GetKey() == key && !t->AsRenderTarget())
            return t.get();
    return nullptr;
}

TTextureRef TTextureCacher::Adopt(std::unique_ptr<TTexture> texture, bool loadNow) {
    TTexture* raw = texture.get();
    mTextures.push_back(std::move(texture));
    // A texture created while the device is live has missed the last Restore, so it gets its
    // restore call now.
    if (!mManager.IsLost())
        raw->OnDeviceRestore();
    if (loadNow)
        raw->Load();
    return TTextureRef(raw);
}

TTextureRef TTextureCacher::GetTexture(const TTextureRequest& request) {
    TRootDir root = request.mRoot;
    const char* path = request.mPath;
    // The command-line switch replaces every requested path with one path under the game root.
    if (const char* forced = cmdline::GetSwitchValue("render_force_texture")) {
        root = RD_GAME_ROOT;
        path = forced;
    }
    const TTextureKey key(root, path);
    if (TTexture* found = Find(key))
        return TTextureRef(found);
    auto texture =
        std::make_unique<TFileTexture>(*this, key, request.mLoader, request.mLoaderUser, request.mKeepImage);
    // Only with a device: its texture limit is the one the picture is decoded for.
    if (mDecodeAhead && !request.mLoadNow && mManager.GetDevice())
        texture->QueueDecode(*mDecodeAhead, mManager.RawDevice().GetMaxTextureSize());
    return Adopt(std::move(texture), request.mLoadNow);
}

TTextureRef TTextureCacher::GetPackageTexture(const char* name) {
    const std::string path = std::string("textures/") + name;
    TTextureRequest request;
    // The key built in GetTexture copies the path, so this local string only needs to live through
    // the call.
    request.mPath = path.c_str();
    return GetTexture(request);
}

TTextureRef TTextureCacher::CreateRenderTargetTexture(const TTextureRect& rect) {
    // Negative means not yet asked; the single device query then fixes it at 0 or 1.
    if (mRenderTargetSupport < 0) {
        const bool b32 = mManager.Has32BitTextures();
        mRenderTargetSupport = mManager.RawDevice().CheckDeviceFormat(
            b32 ? FMT_X8R8G8B8 : FMT_R5G6B5, USAGE_RENDER_TARGET, b32 ? FMT_A8R8G8B8 : FMT_A1R5G5B5);
    }
    if (!mRenderTargetSupport)
        return TTextureRef();
    // Render targets are always made with alpha and not loaded here.
    return Adopt(std::make_unique<TRenderTargetTexture>(*this, rect, true), false);
}

bool TTextureCacher::LoadPendingTexture(float& progress) {
    // Unreferenced textures are unloaded first, then at most one referenced pending texture is
    // loaded. Example: 4 referenced, 2 unloaded; one loads, so pending is 1, progress 0.75 and the
    // result true.
    for (const auto& t : mTextures)
        if (t->RefCount() == 0 && t->IsLoaded()) {
            LOG_DEBUG("unloading '%s' texture", t->GetKey().mPath.c_str());
            t->Unload();
        }
    int total = 0;
    int pending = 0;
    TTexture* first = nullptr;
    for (const auto& t : mTextures) {
        if (t->RefCount() == 0)
            continue;
        ++total;
        if (!t->IsLoaded()) {
            ++pending;
            if (!first)
                first = t.get();
        }
    }
    if (first) {
        first->Load();
        // Load may leave the texture unloaded when no device exists, so pending is reduced only on
        // success.
        if (first->IsLoaded())
            --pending;
    }
    // With nothing referenced there is nothing to wait for.
    progress = total == 0 ? 1.0f : static_cast<float>(total - pending) / static_cast<float>(total);
    return pending > 0;
}

TPictureBytes TTextureCacher::PictureBytes() const {
    TPictureBytes bytes;
    for (const auto& t : mTextures) {
        if (t->IsLoaded()) {
            const TFormat format = t->DeviceTexture()->Format();
            // Four bytes per pixel for 32-bit formats, two otherwise.
            const size_t pixelBytes = format == FMT_A8R8G8B8 || format == FMT_X8R8G8B8 ? 4 : 2;
            bytes.mTextures += static_cast<size_t>(t->TextureWidth()) * t->TextureHeight() * pixelBytes;
        }
        // Kept pictures are counted whether or not the texture is loaded.
        if (const auto* file = dynamic_cast<const TFileTexture*>(t.get()))
            bytes.mKept += file->KeptImageBytes();
    }
    return bytes;
}

bool TTextureCacher::HasPending() const {
    return std::any_of(mTextures.begin(), mTextures.end(),
                       [](const auto& t) { return t->RefCount() > 0 && !t->IsLoaded(); });
}

void TTextureCacher::DeleteUnreferenced() {
    // Referenced textures keep their order at the front; each dead one's queued decode is dropped
    // before the erase destroys the texture.
    auto dead = std::stable_partition(mTextures.begin(), mTextures.end(),
                                      [](const auto& t) { return t->RefCount() > 0; });
    for (auto it = dead; it != mTextures.end(); ++it) {
        LOG_DEBUG("deleting '%s' texture", (*it)->GetKey().mPath.c_str());
        if (mDecodeAhead)
            mDecodeAhead->Drop(it->get());
    }
    mTextures.erase(dead, mTextures.end());
}

// Loads textures marked as used this frame and clears the mark for the next frame.
void TTextureCacher::LoadUsedTextures() {
    for (const auto& t : mTextures) {
        if (t->mUsedThisFrame && !t->IsLoaded())
            t->Load();
        t->mUsedThisFrame = false;
    }
}

void TTextureCacher::MarkDrawnTargets() {
    // Render targets drawn into this frame are marked for redraw.
    for (const auto& t : mTextures)
        if (t->mDrawnIntoThisFrame)
            if (TRenderTargetTexture* target = t->AsRenderTarget())
                target->mNeedsRedraw = true;
}

void TTextureCacher::ClearFrameFlags() {
    for (const auto& t : mTextures)
        t->mUsedThisFrame = t->mDrawnIntoThisFrame = false;
}

} // namespace d3d
} // namespace tessel
