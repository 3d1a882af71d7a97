/*
 * Drives one frame per iteration. Each iteration pumps window messages, recovers a lost device,
 * loads textures for a time slice, and runs the game's normal or loading frame through the service
 * provider. It then applies a pending video-mode request, draws and presents, and sleeps out the
 * refresh period. The game talks back through this object: it posts mode and screenshot requests
 * and reads the modes and results. Bind must come before Iterate, because every step goes through
 * the window and provider pointers.
 */
#include "tessel/main_loop/main_loop.h"

#include <ctime>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/timer.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/automation.h"
#include "tessel/main_loop/frame_cpu_meter.h"
#include "tessel/main_loop/frame_pacer.h"
#include "tessel/main_loop/game_service_provider.h"
#include "tessel/main_loop/platform_window.h"
#include "tessel/main_loop/player_screenshot.h"
#include "tessel/main_loop/screenshot.h"

namespace tessel {

namespace {
// The longest time one LoadStep spends loading textures before the frame goes on, 50 ms.
constexpr double kLoadSliceSeconds = 0.05;
// While the device stays lost, each iteration sleeps this long, so recovery is tried about once a
// second.
constexpr int kLostDeviceSleepMs = 1000;
} // namespace

TMainLoop::TMainLoop(d3d::TD3DResourceManager& device)
    : mDevice(device), mWireframe(cmdline::HasSwitch("d_wire")),
      mCpuMeter(std::make_unique<TFrameCpuMeter>()) {}

TMainLoop::~TMainLoop() = default;

void TMainLoop::Bind(IPlatformWindow& window, TGameServiceProvider& provider) {
    mWindow = &window;
    mProvider = &provider;
}

void TMainLoop::Run(IPlatformWindow& window, TGameServiceProvider& provider) {
    Bind(window, provider);
    while (Iterate()) {
    }
}

// At least one texture is loaded per call, however slow it is. Example: at 20 ms a texture, loads
// end at 20, 40 and 60 ms, and the third check returns true while textures still wait.
bool TMainLoop::LoadStep(float& progress) {
    const double start = timer::Get();
    for (;;) {
        if (!mTextureLoading->LoadPendingTexture(progress))
            return false;
        if (timer::Get() - start >= kLoadSliceSeconds)
            return true;
    }
}

bool TMainLoop::UpdateLostedDevice() {
    // The first recovery uses the mode the game wants; later recoveries reuse the remembered mode,
    // which ApplyVideoModeRequest also updates.
    if (!mRememberedMode.IsPresent()) {
        d3d::TVideoMode wanted;
        if (!mProvider->GetVideoMode(wanted))
            return false;
        mRememberedMode = wanted;
    }
    switch (mDevice.SwitchVideoMode(mWindow->DeviceWindow(), mRememberedMode.Get())) {
    case d3d::SDR_OK:
    case d3d::SDR_RESTORED_OLD:
        mProvider->OnDeviceRestored();
        return true;
    // The device is still lost: the method waits and returns true, so the loop keeps pumping
    // messages and tries again on the next iteration.
    case d3d::SDR_LOST:
        timer::SleepMs(kLostDeviceSleepMs);
        return true;
    case d3d::SDR_FAILED:
        break;
    }
    LOG_WARNING("Setting videomode failed, trying changing fullscreen mode");
    // One retry is made with the fullscreen flag flipped; if it also fails, the program stops with
    // an error. The flipped mode stays remembered for later recoveries.
    mRememberedMode.Get().fullscreen = !mRememberedMode.Get().fullscreen;
    if (mDevice.SwitchVideoMode(mWindow->DeviceWindow(), mRememberedMode.Get()) != d3d::SDR_OK)
        ThrowError("Setting videomode failed");
    mProvider->OnDeviceRestored();
    return true;
}

void TMainLoop::ApplyVideoModeRequest() {
    d3d::TVideoMode requested = mVideoModeRequest.Get();
    switch (mDevice.SwitchVideoMode(mWindow->DeviceWindow(), requested)) {
    case d3d::SDR_OK:
        // Only a switch that took effect is written to the settings.
        config::SetString("fullscreen", Format("%d", requested.fullscreen ? 1 : 0).c_str());
        // The new mode is in use; a settings file that cannot be written only loses it for the next run.
        try {
            config::SaveUserConfig();
        } catch (const TError& e) {
            LOG_WARNING("saving the video mode failed: %s", e.what());
        }
        mRememberedMode = requested;
        break;
    case d3d::SDR_LOST:
        // UpdateLostedDevice completes the switch later, because it applies the remembered mode.
        mRememberedMode = requested;
        break;
    case d3d::SDR_RESTORED_OLD:
        // The old mode is back in use, and the game can see the failure through ModeChangeFailed.
        mModeChangeFailed = true;
        break;
    case d3d::SDR_FAILED:
        ThrowError("can't change or restore videmode");
    }
    // Whatever was queued before the switch is dropped, so this iteration presents only the
    // cleared target.
    mBatcher->ResetFrame();
    mVideoModeRequest.Reset();
}

void TMainLoop::TakeScreenshots(int frame) {
    if (!mAutomation)
        return;
    // Each path the script names for this frame gets its own read of the finished back buffer.
    for (const std::string& path : mAutomation->TakeScreenshots(frame)) {
        d3d::TRgbaImage image;
        mDevice.RawDevice().ReadBackBuffer(image);
        WritePng(path.c_str(), image);
        LOG_INFO("screenshot of frame %d written to '%s'", frame, path.c_str());
    }
}

TMayBe<TMainLoop::TScreenshotResult> TMainLoop::TakeScreenshotResult() {
    // The result is handed out once; later calls return nothing until another screenshot is
    // handled.
    TMayBe<TScreenshotResult> result = mScreenshotResult;
    mScreenshotResult.Reset();
    return result;
}

void TMainLoop::SavePlayerScreenshot() {
    const d3d::TViewportRect area = mScreenshotRequest.Get();
    // The request is consumed before the attempt, so a save that fails is not retried every frame.
    mScreenshotRequest.Reset();
    TScreenshotResult result;
    // A screenshot that cannot be written costs the player nothing but the picture.
    try {
        const std::string folder = shots::ScreenshotFolder(fs::UserFolder());
        fs::CreateDirectories(folder.c_str());
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        result.mPath = shots::FreeScreenshotPath(folder, local);
        d3d::TRgbaImage image;
        mDevice.RawDevice().ReadBackBuffer(image);
        WritePng(result.mPath.c_str(), shots::Crop(image, area));
        result.mSaved = true;
        LOG_INFO("screenshot saved to '%s'", result.mPath.c_str());
    } catch (const TError& e) {
        result.mError = e.what();
        LOG_WARNING("screenshot not saved: %s", e.what());
    }
    mScreenshotResult.Set(result);
}

void TMainLoop::RenderAndPresent() {
    mDevice.CheckCooperativeLevel();
    // A lost device skips drawing and presenting; the next iteration sees IsLost and tries to
    // recover.
    if (mDevice.IsLost())
        return;
    // RunFrameRoutine has already counted the frame just run, so its number is one less than
    // FramesRun.
    const int frame = mProvider->FramesRun() - 1;
    mDevice.BeginScene();
    d3d::TViewportRect whole;
    whole.wholeTarget = true;
    mDevice.SetRenderTarget(nullptr);
    mDevice.SetViewport(whole);
    mDevice.Clear(0xFF000000u);
    mDevice.SetWireframe(mWireframe);
    // Batching is timed only after a measured game frame; records is the geometry keeper's count,
    // or 0 when there is no keeper.
    if (mMeasuredFrame) {
        const int records = mGeometryKeeper ? mGeometryKeeper->Stats().mRecords : 0;
        const double start = TFrameCpuMeter::ThreadSeconds();
        mBatcher->Flush();
        mCpuMeter->AddBatching(TFrameCpuMeter::ThreadSeconds() - start, records);
    } else {
        mBatcher->Flush();
    }
    mDevice.EndScene();
    // Screenshots are taken after EndScene and before presenting, while the back buffer still
    // holds this frame.
    TakeScreenshots(frame);
    if (mScreenshotRequest.IsPresent())
        SavePlayerScreenshot();
    if (mAutomation && mAutomation->LosesDeviceAt(frame)) {
        LOG_INFO("simulating device loss at frame %d", frame);
        mDevice.RawDevice().SimulateDeviceLoss();
    }
    // A failed present marks the device lost, which also gives the provider's next frame a dt of
    // 0.
    if (mDevice.TryPresent() != d3d::SDR_OK)
        mProvider->OnDeviceLostNotify();
}

void TMainLoop::Pace() {
    // The pacer is built on first use, once the window is bound and the automation is known,
    // because both decide how it is set up.
    if (!mPacer)
        mPacer = std::make_unique<TFramePacer>(mPacing && !(mAutomation && mAutomation->HasFixedDt()),
                                               mWindow->RefreshRate());
    timer::SleepSeconds(mPacer->WaitAfterFrame(timer::Get()));
    // The next frame starts at the time after the sleep, not the time before it.
    mPacer->FrameStarts(timer::Get());
}

bool TMainLoop::Iterate() {
    if (!mWindow->PumpMessages(*mProvider))
        return false;
    // No game frame runs while the device is lost.
    if (mDevice.IsLost())
        return UpdateLostedDevice();

    mDesktopMode = mDevice.GetDesktopMode();
    const TMayBe<d3d::TVideoMode> current = mDevice.GetCurrentMode();
    if (current.IsPresent())
        mCurrentMode = current.Get();

    float progress = 0.0f;
    mMeasuredFrame = false;
    // While textures still wait after a slice, the game gets a loading frame with the progress.
    if (LoadStep(progress)) {
        if (mCpuMeter->Measures(mProvider->FramesRun()))
            mCpuMeter->AddLoadingFrame();
        if (!mProvider->RunLoadingFrame(*this, timer::Get(), progress))
            return false;
        mTextureLoading->LoadUsedTextures();
    } else {
        const bool measured = mCpuMeter->Measures(mProvider->FramesRun());
        const double updateStart = measured ? TFrameCpuMeter::ThreadSeconds() : 0.0;
        if (!mProvider->RunFrame(*this, timer::Get()))
            return false;
        if (measured) {
            mCpuMeter->AddUpdate(TFrameCpuMeter::ThreadSeconds() - updateStart);
            mMeasuredFrame = true;
        }
        // If textures wait after the game's frame and one slice does not finish them, the frame's
        // drawing is dropped. A loading frame then runs in the same iteration, so FramesRun rises
        // by two.
        if (mTextureLoading->HasPendingTextures() && LoadStep(progress)) {
            mMeasuredFrame = false;
            // The frame would show missing pictures: draw a loading frame instead.
            mTextureLoading->MarkDrawnTargets();
            mBatcher->ResetFrame();
            if (!mProvider->RunLoadingFrame(*this, timer::Get(), progress))
                return false;
            mTextureLoading->LoadUsedTextures();
        }
    }

    if (mVideoModeRequest.IsPresent())
        ApplyVideoModeRequest();

    RenderAndPresent();
    // The batch is emptied even when the device was lost and nothing was drawn.
    mBatcher->ResetFrame();
    mTextureLoading->DeleteUnreferenced();
    Pace();

    // The frame limit ends the run after the CPU figures are reported, including the texture
    // cache's byte counts when a cache is set.
    if (mAutomation && mAutomation->MaxFrames() > 0 && mProvider->FramesRun() >= mAutomation->MaxFrames()) {
        LOG_INFO("frame limit of %d frames reached", mAutomation->MaxFrames());
        if (mTextureCache) {
            const d3d::TPictureBytes bytes = mTextureCache->PictureBytes();
            mCpuMeter->SetPictureBytes(static_cast<double>(bytes.mTextures),
                                       static_cast<double>(bytes.mKept));
        }
        mCpuMeter->Report();
        return false;
    }
    return true;
}

} // namespace tessel
