/*
 * Lets texture and resource code run with no graphics hardware. TFakeDevice answers queries with
 * fixed values, accepts state and drawing calls without effect, and hands out TFakeTextures that
 * remember their size, format and uploaded bytes. TFakeRenderContext wires these together: it
 * builds the device, gives ownership to a TD3DResourceManager while keeping a raw pointer for
 * inspection, switches to a windowed 1024x768 mode, and only then creates the texture cacher on
 * that manager.
 */
#pragma once
// A render device without a GPU: textures keep what is uploaded, everything else succeeds.
#include <cstring>
#include <memory>
#include <vector>

#include "tessel/d3d/render_device.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/texture_cacher.h"

namespace testing_support {

using namespace tessel::d3d;

class TFakeTexture : public IDeviceTexture {
public:
    TFakeTexture(int w, int h, TFormat f, bool rt) : mW(w), mH(h), mF(f), mRt(rt) {}
    int Width() const override { return mW; }
    int Height() const override { return mH; }
    TFormat Format() const override { return mF; }
    bool IsRenderTarget() const override { return mRt; }
    // Copies pitch * height bytes, so each stored row includes any padding the pitch adds.
    void Upload(const void* pixels, int pitch) override {
        mData.assign(static_cast<const uint8_t*>(pixels), static_cast<const uint8_t*>(pixels) + pitch * mH);
    }
    int mW, mH;
    TFormat mF;
    bool mRt;
    std::vector<uint8_t> mData;
};

class TFakeDevice : public IRenderDevice {
public:
    explicit TFakeDevice(bool has32) : mHas32(has32) {}
    void GetScreenSize(int& w, int& h) override { w = 1280, h = 1024; }
    bool GetAdapterDisplayMode(TDisplayMode& m) override {
        m = TDisplayMode{1280, 1024, 60, FMT_X8R8G8B8};
        return true;
    }
    std::string GetAdapterDescription() override { return "fake"; }
    bool CheckDeviceType(TFormat, bool) override { return true; }
    // With has32 false the two 32-bit formats are refused and all others accepted, so tests can
    // check how callers cope without them.
    bool CheckDeviceFormat(TFormat, TUsage, TFormat f) override {
        return mHas32 || (f != FMT_X8R8G8B8 && f != FMT_A8R8G8B8);
    }
    int GetVideoMemoryMegabytes() override { return 256; }
    bool HasDevice() const override { return mDevice; }
    // The assignment marks the device present and returns true.
    bool CreateDevice(IDeviceWindow&, const TPresentParams&, bool) override { return mDevice = true; }
    bool Reset(const TPresentParams&) override { return true; }
    void ReleaseDevice() override { mDevice = false; }
    TDeviceStatus TestCooperativeLevel() override { return DST_OK; }
    TDeviceStatus Present() override { return DST_OK; }
    unsigned GetLastErrorCode() const override { return 0; }
    void BeginScene() override {}
    void EndScene() override {}
    void Clear(uint32_t) override {}
    void SetWireframe(bool) override {}
    void SetRenderTarget(IDeviceTexture*) override {}
    void SetViewport(int, int, int, int) override {}
    std::unique_ptr<IDeviceTexture> CreateTexture(int w, int h, TFormat f, TUsage u) override {
        auto t = std::make_unique<TFakeTexture>(w, h, f, u == USAGE_RENDER_TARGET);
        // mLast does not own the texture; it is valid only while the caller keeps it.
        mLast = t.get();
        return t;
    }
    void ReadBackBuffer(TRgbaImage&) override {}
    void SimulateDeviceLoss() override {}
    bool mHas32;
    bool mDevice = false;
    TFakeTexture* mLast = nullptr;
};

class TFakeWindow : public IDeviceWindow {
public:
    void SetFullscreenStyle(bool) override {}
    bool AdjustWindowSize(int, int) override { return true; }
};

// A resource manager with a device in a 1024x768 window and a texture cache on it.
struct TFakeRenderContext {
    explicit TFakeRenderContext(bool has32 = true) {
        auto device = std::make_unique<TFakeDevice>(has32);
        // The raw pointer is taken before the move so tests can reach the device the manager now
        // owns.
        mDevice = device.get();
        mManager = std::make_unique<TD3DResourceManager>(std::move(device));
        TVideoMode mode{false, 1024, 768};
        mManager->SwitchVideoMode(mWindow, mode);
        mCacher = std::make_unique<TTextureCacher>(*mManager);
    }
    TFakeWindow mWindow;
    TFakeDevice* mDevice;
    std::unique_ptr<TD3DResourceManager> mManager;
    std::unique_ptr<TTextureCacher> mCacher;
};

} // namespace testing_support
