#pragma once
// Owns the window, the input buffers and the audio; fills the frame record and calls the game.
#include <memory>
#include <string>
#include <vector>

#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/fps_counter.h"
#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/frame_services.h"
#include "tessel/main_loop/game_interface.h"
#include "tessel/main_loop/platform_window.h"

namespace tessel {

class TMainLoop;
class TAutomation;
class TInputRecorder;

class TGameServiceProvider : public IWindowEventSink {
public:
    TGameServiceProvider(std::unique_ptr<IPlatformWindow> window, const std::wstring& title,
                         const d3d::TVideoMode& wanted, std::unique_ptr<IFrameAudio> audio);
    // Destroys the game first, then the audio, then the window.
    ~TGameServiceProvider() override;

    virtual bool RunFrame(TMainLoop& loop, double now);
    virtual bool RunLoadingFrame(TMainLoop& loop, double now, float progress);
    virtual bool GetVideoMode(d3d::TVideoMode& mode);
    virtual void OnDeviceRestored() { mDeviceLost = false; }
    virtual void OnDeviceLostNotify();

    void SetGameFactory(TGameFactory* factory) { mFactory = factory; }
    void SetAutomation(TAutomation* automation);
    // Writes every frame's input and frame time into the recorder (none: nothing is written).
    void SetRecorder(TInputRecorder* recorder) { mRecorder = recorder; }
    // Fills a record and throws it away: aligns the audio pause with the window's activity.
    void PrimeFrameInput();

    IPlatformWindow& Window() { return *mWindow; }
    bool IsActive() const { return mActive; }
    bool IsDeviceLost() const { return mDeviceLost; }
    // Frames handed to the game so far.
    int FramesRun() const { return mFramesRun; }

    // IWindowEventSink
    void OnKey(const TKeyEvent& event) override;
    void OnRelativeMotion(int dx, int dy) override;
    void OnMouse(const TMouseEvent& event) override;
    void OnChar(const TCharEvent& event) override;
    void OnCloseRequest() override;
    void OnActivation(bool active) override;

private:
    bool RunFrameRoutine(TMainLoop& loop, double now, bool loading, float progress);
    void FillFrameInput(TFrameInput& input);

    std::unique_ptr<IPlatformWindow> mWindow;
    std::unique_ptr<IFrameAudio> mAudio;
    std::vector<TKeyEvent> mPendingKeys; // keyboard data waiting to be read, as a device buffers it
    std::vector<TMouseEvent> mPendingRelative;
    std::vector<TKeyEvent> mKeyEvents;
    std::vector<TMouseEvent> mMouseEvents;
    std::vector<TCharEvent> mCharEvents;
    TGame* mGame = nullptr;
    TGameFactory* mFactory = nullptr;
    TAutomation* mAutomation = nullptr;
    TInputRecorder* mRecorder = nullptr;
    bool mCloseRequested = false;
    bool mActive = true;
    bool mSystemCursorVisible = true;
    bool mDeviceLost = false;
    bool mAudioPaused = false;
    double mFrameTimeBase = 0.0;
    bool mFrameTimeBaseValid = false;
    double mLastAudioUpdate = -1000.0;
    TFpsCounter mFpsCounter;
    std::wstring mTitle;
    bool mTitleChanged = false;
    d3d::TVideoMode mWantedMode;
    int mFramesRun = 0;
};

} // namespace tessel
