/*
 * Owns the render device and a circular list of every device resource, and drives their loss and
 * restore. Each TDeviceResource registers itself on construction and unregisters on destruction;
 * the TDevice member is constructed in the manager's initializer, so it is registered before any
 * other resource. A failed Present, a failed cooperative-level check or the start of a mode switch
 * calls OnDeviceLost on every resource and sets mLost. A successful SwitchVideoMode calls Restore,
 * which calls OnDeviceRestore in registration order. TDevice::SetVideoMode chooses the back-buffer
 * and texture formats, resets or recreates the device, and points drawing at the whole back
 * buffer.
 */
#include "tessel/d3d/res_manager.h"

#include "tessel/common/error.h"
#include "tessel/common/log.h"

namespace tessel {
namespace d3d {

namespace {
// Only written to the log.
constexpr int kSdkVersion = 220;
// Below this many megabytes, ChooseDisplayFormat prefers 16-bit formats over 32-bit ones.
constexpr int kPlentyOfVideoMemoryMb = 15;
} // namespace

// Registering here keeps the resource in the list for its whole life, so the manager must outlive
// every resource built on it.
TDeviceResource::TDeviceResource(TD3DResourceManager& manager) : mManager(manager) {
    mManager.Register(this);
}

TDeviceResource::~TDeviceResource() {
    mManager.Unregister(this);
}

// The TDevice constructor throws on a null device before this body runs; the desktop mode is the
// screen size, marked fullscreen.
TD3DResourceManager::TD3DResourceManager(std::unique_ptr<IRenderDevice> device)
    : mDevice(*this, std::move(device)) {
    int width = 0;
    int height = 0;
    mDevice.mDevice->GetScreenSize(width, height);
    mDesktopMode.fullscreen = true;
    mDesktopMode.width = width;
    mDesktopMode.height = height;
}

// Members are destroyed after this body, so mDevice unregisters itself after the device has been
// released.
TD3DResourceManager::~TD3DResourceManager() {
    mDevice.mDevice->ReleaseDevice();
}

// Appends at the tail, found as mFirst->mPrev: with A alone (linked to itself), registering B sets
// B.prev = B.next = A and A.prev = A.next = B.
void TD3DResourceManager::Register(TDeviceResource* resource) {
    if (!mFirst) {
        mFirst = resource;
        resource->mPrev = resource->mNext = resource;
        return;
    }
    TDeviceResource* last = mFirst->mPrev;
    resource->mPrev = last;
    resource->mNext = mFirst;
    last->mNext = resource;
    mFirst->mPrev = resource;
}

void TD3DResourceManager::Unregister(TDeviceResource* resource) {
    // A sole element links to itself; removing the head moves mFirst on to the next resource.
    if (resource->mNext == resource) {
        mFirst = nullptr;
    } else {
        resource->mPrev->mNext = resource->mNext;
        resource->mNext->mPrev = resource->mPrev;
        if (mFirst == resource)
            mFirst = resource->mNext;
    }
    resource->mPrev = resource->mNext = nullptr;
}

// Does not set mLost; each caller sets it after the loop.
void TD3DResourceManager::LoseAll() {
    if (!mFirst)
        return;
    TDeviceResource* r = mFirst;
    do {
        r->OnDeviceLost();
        r = r->mNext;
    } while (r != mFirst);
}

// The list always holds at least mDevice, so mFirst is set for the do-loop.
void TD3DResourceManager::Restore() {
    mLost = false;
    TDeviceResource* r = mFirst;
    do {
        try {
            r->OnDeviceRestore();
        } catch (...) {
            // Those already restored give their objects back; the rest hold none.
            mLost = true;
            // Only the resources before r are rolled back; mLost is set again so GetDevice returns
            // null, and the exception leaves SwitchVideoMode with everything lost.
            for (TDeviceResource* done = mFirst; done != r; done = done->mNext)
                done->OnDeviceLost();
            throw;
        }
        r = r->mNext;
    } while (r != mFirst);
}

TMayBe<TVideoMode> TD3DResourceManager::GetCurrentMode() const {
    if (mLost)
        return TMayBe<TVideoMode>();
    // While lost, the result is empty even though mCurrentMode still holds the last mode.
    return mDevice.mCurrentMode;
}

TFormat TD3DResourceManager::OpaqueTextureFormat() const {
    // The flag comes from TDevice::ChooseTextureFormats for the current back-buffer format.
    return mDevice.mHas32BitTextures ? FMT_X8R8G8B8 : FMT_R5G6B5;
}

TFormat TD3DResourceManager::AlphaTextureFormat() const {
    return mDevice.mHas32BitTextures ? FMT_A8R8G8B8 : FMT_A1R5G5B5;
}

TSwitchDeviceRes TD3DResourceManager::SwitchVideoMode(IDeviceWindow& window, TVideoMode& mode) {
    IRenderDevice& device = *mDevice.mDevice;
    // Releases every resource's device objects once, before any reset or recreation; mLost stays
    // set on every failure path.
    if (!mLost) {
        LoseAll();
        mLost = true;
    }
    // A device that still reports loss cannot be reset yet, so SDR_LOST is returned without
    // attempting the switch.
    if (device.HasDevice() && device.TestCooperativeLevel() == DST_LOST)
        return SDR_LOST;
    TMayBe<TVideoMode> previous;
    // A previous mode is remembered only when a device exists to have set it.
    if (device.HasDevice())
        previous = mDevice.mCurrentMode;
    if (mDevice.SetVideoMode(window, mode)) {
        Restore();
        return SDR_OK;
    }
    // If the requested mode fails, the previous mode is tried and SDR_RESTORED_OLD tells the
    // caller its request was not applied.
    if (previous.IsPresent() && mDevice.SetVideoMode(window, previous.Get())) {
        Restore();
        return SDR_RESTORED_OLD;
    }
    return SDR_FAILED;
}

TSwitchDeviceRes TD3DResourceManager::TryPresent() {
    // Any status other than DST_OK counts as loss; the status is logged as hex, with a warning
    // when it is not DST_LOST.
    const TDeviceStatus status = mDevice.mDevice->Present();
    if (status == DST_OK)
        return SDR_OK;
    LOG_INFO("video device is lost, hr = %#x", static_cast<unsigned>(status));
    LoseAll();
    mLost = true;
    if (status != DST_LOST)
        LOG_WARNING("Present failed, but this is not device lost");
    return SDR_LOST;
}

void TD3DResourceManager::CheckCooperativeLevel() {
    // Once lost, only SwitchVideoMode brings the device back, so there is nothing to check.
    if (mLost)
        return;
    if (mDevice.mDevice->TestCooperativeLevel() != DST_OK) {
        LoseAll();
        mLost = true;
        LOG_INFO("TestCooperativeLevel failed");
    }
}

void TD3DResourceManager::SetRenderTarget(IDeviceTexture* target) {
    // Same-pointer switches are skipped; a new target resets the cached viewport to whole-target,
    // so the next SetViewport compares against the whole new target.
    if (target == mDevice.mRenderTarget)
        return;
    mDevice.mRenderTarget = target;
    mDevice.mDevice->SetRenderTarget(target);
    mDevice.mViewport = TViewportRect();
    mDevice.mViewport.wholeTarget = true;
}

void TD3DResourceManager::SetViewport(const TViewportRect& rect) {
    if (SameViewport(rect, mDevice.mViewport))
        return;
    mDevice.mViewport = rect;
    // A whole-target viewport takes the render target's size, else the current mode's, else 0 by 0
    // when neither is known.
    if (rect.wholeTarget) {
        int width = 0;
        int height = 0;
        if (mDevice.mRenderTarget) {
            width = mDevice.mRenderTarget->Width();
            height = mDevice.mRenderTarget->Height();
        } else if (mDevice.mCurrentMode.IsPresent()) {
            width = mDevice.mCurrentMode.Get().width;
            height = mDevice.mCurrentMode.Get().height;
        }
        mDevice.mDevice->SetViewport(0, 0, width, height);
    } else {
        mDevice.mDevice->SetViewport(rect.x, rect.y, rect.width, rect.height);
    }
}

void TD3DResourceManager::BeginScene() {
    mDevice.mDevice->BeginScene();
}
void TD3DResourceManager::EndScene() {
    mDevice.mDevice->EndScene();
}
void TD3DResourceManager::Clear(uint32_t argb) {
    mDevice.mDevice->Clear(argb);
}
void TD3DResourceManager::SetWireframe(bool on) {
    mDevice.mDevice->SetWireframe(on);
}

// ---------------------------------------------------------------------------------------------
// TDevice

TD3DResourceManager::TDevice::TDevice(TD3DResourceManager& manager, std::unique_ptr<IRenderDevice> device)
    : TDeviceResource(manager), mDevice(std::move(device)) {
    if (!mDevice)
        ThrowError("Direct3DCreate8 failed");
}

// Tries the desktop format (unless it is X8R8G8B8 with too little memory), then X8R8G8B8 and
// A8R8G8B8 (only with enough memory), R5G6B5, X1R5G5B5, and finally the desktop format and
// X8R8G8B8 regardless of memory. Example: 8 MB, usable X8R8G8B8 desktop: rule one and both 32-bit
// rules fail, so R5G6B5 is chosen if usable.
bool TD3DResourceManager::TDevice::ChooseDisplayFormat(TFormat& format, bool windowed,
                                                       TFormat desktopFormat) {
    // A 24-bit desktop is treated as X8R8G8B8.
    if (desktopFormat == FMT_R8G8B8)
        desktopFormat = FMT_X8R8G8B8;
    bool plenty = true;
    try {
        plenty = mDevice->GetVideoMemoryMegabytes() >= kPlentyOfVideoMemoryMb;
    } catch (const TError& e) {
        LOG_WARNING("GetVideoMemAmount failed: %s", e.what());
        // When memory cannot be queried, it is treated as enough.
        plenty = true;
    }
    auto usable = [&](TFormat f) {
        const bool ok = mDevice->CheckDeviceType(f, windowed);
        // Logs 0 for a usable format and 1 otherwise.
        LOG_INFO("CheckDeviceType(fmt=%d, windowed=%d) == %x", static_cast<int>(f), windowed ? 1 : 0,
                 ok ? 0u : 1u);
        return ok;
    };
    const bool desktopOk = usable(desktopFormat);
    usable(FMT_R8G8B8);
    const bool x8Ok = usable(FMT_X8R8G8B8);
    const bool a8Ok = usable(FMT_A8R8G8B8);
    const bool r565Ok = usable(FMT_R5G6B5);
    const bool x555Ok = usable(FMT_X1R5G5B5);
    if (desktopOk && (plenty || desktopFormat != FMT_X8R8G8B8))
        format = desktopFormat;
    else if (x8Ok && plenty)
        format = FMT_X8R8G8B8;
    else if (a8Ok && plenty)
        format = FMT_A8R8G8B8;
    else if (r565Ok)
        format = FMT_R5G6B5;
    else if (x555Ok)
        format = FMT_X1R5G5B5;
    else if (desktopOk)
        format = desktopFormat;
    else if (x8Ok)
        format = FMT_X8R8G8B8;
    else
        return false;
    LOG_INFO("ChooseDisplayFormat, result = %u", static_cast<unsigned>(format));
    return true;
}

// Needs both formats of a pair; the 32-bit pair is preferred, then the 16-bit pair, else it
// throws. The flag decides the formats of every later texture.
void TD3DResourceManager::TDevice::ChooseTextureFormats(TFormat backBufferFormat) {
    if (mDevice->CheckDeviceFormat(backBufferFormat, USAGE_NONE, FMT_X8R8G8B8) &&
        mDevice->CheckDeviceFormat(backBufferFormat, USAGE_NONE, FMT_A8R8G8B8)) {
        mHas32BitTextures = true;
        return;
    }
    if (mDevice->CheckDeviceFormat(backBufferFormat, USAGE_NONE, FMT_R5G6B5) &&
        mDevice->CheckDeviceFormat(backBufferFormat, USAGE_NONE, FMT_A1R5G5B5)) {
        mHas32BitTextures = false;
        return;
    }
    ThrowError("D3DFMT_X8R8G8B8/D3DFMT_A8R8G8B8 and D3DFMT_R5G6B5/D3DFMT_A1R5G5B5 do not supported");
}

bool TD3DResourceManager::TDevice::CheckWindowFitsScreen(const TVideoMode& mode) {
    // Fullscreen always fits; a windowed mode must fit within the screen size.
    if (mode.fullscreen)
        return true;
    int width = 0;
    int height = 0;
    mDevice->GetScreenSize(width, height);
    LOG_INFO("SM_CXSCREEN*SM_CYSCREEN - %d*%d", width, height);
    if (width < mode.width || height < mode.height) {
        LOG_WARNING("requested windows size is larger than window-mode screen resolution");
        return false;
    }
    return true;
}

// Returns false to make the caller recreate the device; a windowed mode resizes the window between
// two resets.
bool TD3DResourceManager::TDevice::TryResetDevice(IDeviceWindow& window, const TPresentParams& params,
                                                  const TVideoMode& mode) {
    if (!mDevice->Reset(params)) {
        LOG_WARNING("Reset failed, hr = %#x, trying to recreate device", mDevice->GetLastErrorCode());
        return false;
    }
    if (mode.fullscreen)
        return true;
    if (!window.AdjustWindowSize(mode.width, mode.height))
        return false;
    if (!mDevice->Reset(params)) {
        LOG_WARNING("Reset failed, hr = %#x, trying to recreate device", mDevice->GetLastErrorCode());
        return false;
    }
    return true;
}

// Returns false without throwing on every failure, so SwitchVideoMode can fall back to the
// previous mode.
bool TD3DResourceManager::TDevice::SetVideoMode(IDeviceWindow& window, TVideoMode mode) {
    LOG_INFO("D3D_SDK_VERSION = %d", kSdkVersion);
    LOG_INFO("setting videomode %dx%d, fullscreen = %d, hwnd = %x", mode.width, mode.height,
             mode.fullscreen ? 1 : 0, static_cast<unsigned>(reinterpret_cast<uintptr_t>(&window)));
    const bool hadDevice = mDevice->HasDevice();

    TDisplayMode desktop;
    if (!mDevice->GetAdapterDisplayMode(desktop)) {
        LOG_WARNING("GetAdapterDisplayMode failed");
        return false;
    }
    LOG_INFO("Video Driver: %s", mDevice->GetAdapterDescription().c_str());
    LOG_INFO("display mode now is %dx%d@%d, fmt = %d", desktop.width, desktop.height, desktop.refreshRate,
             static_cast<int>(desktop.format));

    TPresentParams params;
    params.backBufferWidth = mode.width;
    params.backBufferHeight = mode.height;

    TFormat format = FMT_UNKNOWN;
    // If the format choice or the window fit fails for the requested mode, the format is chosen
    // again for the opposite windowed setting and mode.fullscreen is flipped, so the rest of the
    // setup uses the opposite mode; e.g. a 1920x1080 window on a 1280x1024 screen becomes
    // fullscreen.
    if (!(ChooseDisplayFormat(format, !mode.fullscreen, desktop.format) && CheckWindowFitsScreen(mode))) {
        const bool windowed = mode.fullscreen;
        if (ChooseDisplayFormat(format, windowed, desktop.format))
            CheckWindowFitsScreen(mode);
        mode.fullscreen = !mode.fullscreen;
    }
    params.backBufferFormat = format;
    params.windowed = !mode.fullscreen;
    ChooseTextureFormats(format);
    // Fullscreen keeps the desktop refresh rate.
    if (mode.fullscreen) {
        params.refreshRate = desktop.refreshRate;
        LOG_DEBUG("setting screen horizontal refresh %dHz in fullscreen mode", desktop.refreshRate);
    }
    LOG_DEBUG("d3dpp.BackBufferFormat = %u, d3dpp.FullScreen_RefreshRateInHz = %u",
              static_cast<unsigned>(format), static_cast<unsigned>(params.refreshRate));

    // The window style is set before reset or creation, which both depend on the window.
    window.SetFullscreenStyle(mode.fullscreen);

    bool ready = false;
    // A failed reset falls through to recreating the device.
    if (hadDevice) {
        if (TryResetDevice(window, params, mode)) {
            if (!CheckWindowFitsScreen(mode))
                return false;
            ready = true;
        }
    }
    if (!ready) {
        mDevice->ReleaseDevice();
        // A windowed device is created only after the window has been resized to the mode.
        if (!mode.fullscreen && !window.AdjustWindowSize(mode.width, mode.height))
            return false;
        bool created = false;
        // At most two attempts, differing only in the last argument; the first failure is logged
        // as info and the second as a warning.
        for (int attempt = 0; attempt < 2 && !created; ++attempt) {
            mDevice->ReleaseDevice();
            created = mDevice->CreateDevice(window, params, attempt == 0);
            if (!created) {
                if (attempt == 0)
                    LOG_INFO("CreateDevice failed, hr = %#x", mDevice->GetLastErrorCode());
                else
                    LOG_WARNING("CreateDevice failed, hr = %#x", mDevice->GetLastErrorCode());
            }
        }
        if (!created)
            return false;
    }

    LOG_INFO("Direct3DDevice8 initialized");
    // Mode and format are recorded only once this final check passes.
    if (!CheckWindowFitsScreen(mode))
        return false;
    mCurrentMode = mode;
    mBackBufferFormat = format;
    // A new device draws into its back buffer with the whole of it as viewport.
    mRenderTarget = nullptr;
    mDevice->SetRenderTarget(nullptr);
    mViewport = TViewportRect();
    mViewport.wholeTarget = true;
    mDevice->SetViewport(0, 0, mode.width, mode.height);
    // Stays true until OnDeviceLost clears it.
    mHasScreenTarget = true;
    LOG_DEBUG("mScreenRenderTarget = %p", static_cast<void*>(mDevice.get()));
    return true;
}

} // namespace d3d
} // namespace tessel
