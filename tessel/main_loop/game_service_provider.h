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
    void OnPad(const TPadEvent& event) override;

private:
    bool RunFrameRoutine(TMainLoop& loop, double now, bool loading, float progress);
    void FillFrameInput(TFrameInput& input);
    // The pointer in back-buffer pixels: the script's in replayed runs, else the window's.
    void CurrentCursor(int& x, int& y);
    // One frame of controller movement; true (with the position) when the cursor moved.
    bool MovePadCursor(int& x, int& y);

    std::unique_ptr<IPlatformWindow> mWindow;
    std::unique_ptr<IFrameAudio> mAudio;
    std::vector<TKeyEvent> mPendingKeys; // keyboard data waiting to be read, as a device buffers it
    std::vector<TMouseEvent> mPendingRelative;
    std::vector<TKeyEvent> mKeyEvents;
    bool mScreenshotKey = false;
    TPadCursor mPad;
    bool mPadMoved = false; // the pad moved the pointer in the last frame, to (mPadX, mPadY)
    int mPadX = 0;
    int mPadY = 0;
    float mLastDt = 0.0f;  // the pad moves the cursor by the last frame's time
    int mPictureWidth = 0; // the back buffer, the bounds of the pad's cursor
    int mPictureHeight = 0;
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
