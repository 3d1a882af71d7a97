#pragma once
// The frame loop: device upkeep, texture-loading slices, the game's frame, mode requests, render, present.
#include <memory>
#include <string>

#include "tessel/common/maybe.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/frame_services.h"

namespace tessel {

namespace d3d {
class TTextureCacher;
class TGeometryKeeper;
} // namespace d3d
class IPlatformWindow;
class TGameServiceProvider;
class TAutomation;
class TFrameCpuMeter;
class TFramePacer;

class TMainLoop {
public:
    explicit TMainLoop(d3d::TD3DResourceManager& device);
    ~TMainLoop();

    // Runs iterations until one returns false.
    void Run(IPlatformWindow& window, TGameServiceProvider& provider);
    // One iteration; false ends the loop.
    bool Iterate();
    // Applies the remembered (or the wanted) mode while the device is lost; false when it cannot.
    bool UpdateLostedDevice();

    // Read by the game.
    const d3d::TVideoMode& GetCurrentMode() const { return mCurrentMode; }
    const d3d::TVideoMode& GetDesktopMode() const { return mDesktopMode; }
    bool HasVideoModeRequest() const { return mVideoModeRequest.IsPresent(); }
    const d3d::TVideoMode& GetVideoModeRequest() const { return mVideoModeRequest.Get(); }
    void PostVideoModeRequest(const d3d::TVideoMode& mode) { mVideoModeRequest.Set(mode); }
    void DropVideoModeRequest() { mVideoModeRequest.Reset(); }
    bool ModeChangeFailed() const { return mModeChangeFailed; }
    void ClearModeChangeFailed() { mModeChangeFailed = false; }
    d3d::TD3DResourceManager& Device() { return mDevice; }
    // The player's screenshot (Print Screen): this frame's picture, cut to the area, is saved after drawing.
    void RequestPlayerScreenshot(const d3d::TViewportRect& area) { mScreenshotRequest.Set(area); }
    // The outcome of the last request once it was handled, then nothing until the next.
    struct TScreenshotResult {
        bool mSaved = false;
        std::string mPath;  // the file written (or meant to be written)
        std::string mError; // why it was not
    };
    [[nodiscard]] TMayBe<TScreenshotResult> TakeScreenshotResult();

    // The texture cache and the sprite batcher plug in here; both default to doing nothing.
    void SetTextureLoading(ITextureLoading* loading) { mTextureLoading = loading ? loading : &mNoTextures; }
    void SetBatcher(IFrameBatcher* batcher) { mBatcher = batcher ? batcher : &mNoBatcher; }
    // The texture cache the game reaches through its frame record.
    void SetTextureCache(d3d::TTextureCacher* cache) { mTextureCache = cache; }
    d3d::TTextureCacher* TextureCache() const { return mTextureCache; }
    // The sprite batcher every screen draws through (null until the render side exists).
    void SetGeometryKeeper(d3d::TGeometryKeeper* keeper) { mGeometryKeeper = keeper; }
    d3d::TGeometryKeeper* GeometryKeeper() const { return mGeometryKeeper; }
    void SetAutomation(TAutomation* automation) { mAutomation = automation; }
    // Frames no faster than the display's refresh (the real engine turns it on; off by default).
    void SetPacing(bool on) { mPacing = on; }
    void Bind(IPlatformWindow& window, TGameServiceProvider& provider);

private:
    // Loads waiting textures for one time slice; true when some still wait.
    bool LoadStep(float& progress);
    void ApplyVideoModeRequest();
    void RenderAndPresent();
    void TakeScreenshots(int frame);
    // Sleeps out the rest of the display's refresh period when the frame was quicker.
    void Pace();
    void SavePlayerScreenshot();

    d3d::TVideoMode mCurrentMode;
    ITextureLoading mNoTextures;
    IFrameBatcher mNoBatcher;
    ITextureLoading* mTextureLoading = &mNoTextures;
    IFrameBatcher* mBatcher = &mNoBatcher;
    d3d::TTextureCacher* mTextureCache = nullptr;
    d3d::TGeometryKeeper* mGeometryKeeper = nullptr;
    TMayBe<d3d::TVideoMode> mVideoModeRequest;
    bool mModeChangeFailed = false;
    d3d::TVideoMode mDesktopMode;
    d3d::TD3DResourceManager& mDevice;
    TMayBe<d3d::TVideoMode> mRememberedMode;
    IPlatformWindow* mWindow = nullptr;
    TGameServiceProvider* mProvider = nullptr;
    TAutomation* mAutomation = nullptr;
    bool mWireframe = false;
    std::unique_ptr<TFrameCpuMeter> mCpuMeter;
    std::unique_ptr<TFramePacer> mPacer;
    bool mPacing = false;
    bool mMeasuredFrame = false; // this iteration's flush belongs to a measured game frame
    TMayBe<d3d::TViewportRect> mScreenshotRequest;
    TMayBe<TScreenshotResult> mScreenshotResult;
};

} // namespace tessel
