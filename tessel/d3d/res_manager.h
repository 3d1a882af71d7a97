#pragma once
// The render device: video modes, formats, present, device loss and the restore of every device resource.
#include <memory>

#include "tessel/common/maybe.h"
#include "tessel/d3d/device_resource.h"
#include "tessel/d3d/render_device.h"
#include "tessel/d3d/video_mode.h"

namespace tessel {
namespace d3d {

class TD3DResourceManager {
public:
    explicit TD3DResourceManager(std::unique_ptr<IRenderDevice> device);
    ~TD3DResourceManager();
    TD3DResourceManager(const TD3DResourceManager&) = delete;
    TD3DResourceManager& operator=(const TD3DResourceManager&) = delete;

    // The only way the main loop sets a mode, at start-up and on every change.
    TSwitchDeviceRes SwitchVideoMode(IDeviceWindow& window, TVideoMode& mode);
    TSwitchDeviceRes TryPresent();
    void CheckCooperativeLevel();

    bool IsLost() const { return mLost; }
    IRenderDevice* GetDevice() const { return mLost ? nullptr : mDevice.mDevice.get(); }
    // The device interface itself, also while lost (adapter queries, loss simulation).
    IRenderDevice& RawDevice() const { return *mDevice.mDevice; }
    TMayBe<TVideoMode> GetCurrentMode() const;
    const TVideoMode& GetDesktopMode() const { return mDesktopMode; }
    bool Has32BitTextures() const { return mDevice.mHas32BitTextures; }
    TFormat GetBackBufferFormat() const { return mDevice.mBackBufferFormat; }
    TFormat OpaqueTextureFormat() const;
    TFormat AlphaTextureFormat() const;

    void SetRenderTarget(IDeviceTexture* target);
    void SetViewport(const TViewportRect& rect);

    // The frame's scene bracket and clear.
    void BeginScene();
    void EndScene();
    void Clear(uint32_t argb);
    void SetWireframe(bool on);

    // The device part of the list: the first registered resource.
    class TDevice : public TDeviceResource {
    public:
        explicit TDevice(TD3DResourceManager& manager, std::unique_ptr<IRenderDevice> device);
        void OnDeviceRestore() override {}
        void OnDeviceLost() override { mHasScreenTarget = false; }

        bool SetVideoMode(IDeviceWindow& window, TVideoMode mode);

        std::unique_ptr<IRenderDevice> mDevice;
        TMayBe<TVideoMode> mCurrentMode;
        bool mHas32BitTextures = true;
        TFormat mBackBufferFormat = FMT_UNKNOWN;
        bool mHasScreenTarget = false;
        IDeviceTexture* mRenderTarget = nullptr;
        TViewportRect mViewport;

    private:
        bool ChooseDisplayFormat(TFormat& format, bool windowed, TFormat desktopFormat);
        void ChooseTextureFormats(TFormat backBufferFormat);
        bool CheckWindowFitsScreen(const TVideoMode& mode);
        bool TryResetDevice(IDeviceWindow& window, const TPresentParams& params, const TVideoMode& mode);
    };

private:
    friend class TDeviceResource;
    void Register(TDeviceResource* resource);
    void Unregister(TDeviceResource* resource);
    void LoseAll();
    void Restore();

    TDeviceResource* mFirst = nullptr; // circular list in registration order
    bool mLost = true;
    TVideoMode mDesktopMode;
    TDevice mDevice;
};

} // namespace d3d
} // namespace tessel
