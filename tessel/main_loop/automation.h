#pragma once
// Developer switches for unattended runs: a replayed input script, a fixed frame time, a frame limit
// and a simulated loss of the render or the audio device.
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/platform_window.h"

namespace tessel {

// One line of an input script.
struct TScriptEvent {
    enum TKind {
        KEY,
        MOVE,
        BUTTON,
        WHEEL,
        CHAR,
        EDIT,
        CLOSE,
        FOCUS,
        SCREENSHOT,
        PAD,
        FRAME_TIME,
        WAIT,
        SKIP_IF
    };
    int mFrame = 0;
    TKind mKind = KEY;
    bool mDown = false; // KEY, BUTTON; FOCUS: gained
    bool mDouble = false;
    // KEY scan code, CHAR unit, EDIT key, BUTTON button, WHEEL notches, PAD control (-1: gone), WAIT frame
    // limit
    int mCode = 0;
    int mX = 0; // PAD: the axis value
    int mY = 0;
    std::string mPath; // SCREENSHOT: the file; WAIT, SKIP_IF: the text looked for in the log
    float mDt = 0.0f;  // FRAME_TIME
};

// Parses script text; errors name the source and line.
std::vector<TScriptEvent> ParseInputScript(const std::string& text, const std::string& sourceName);

class TAutomation {
public:
    TAutomation() = default;
    // From the switches d_input_script, d_fixed_dt, d_max_frames, d_simulate_device_loss and
    // d_simulate_audio_loss.
    static TAutomation FromCommandLine();

    void SetScript(std::vector<TScriptEvent> events);
    void SetFixedDt(float dt) {
        mFixedDt = dt;
        mHasFixedDt = true;
    }
    void SetMaxFrames(int frames) { mMaxFrames = frames; }
    void SetDeviceLossFrame(int frame) { mDeviceLossFrame = frame; }
    void SetAudioLossFrame(int frame) { mAudioLossFrame = frame; }

    bool IsActive() const {
        return mHasScript || mHasFixedDt || mMaxFrames > 0 || mDeviceLossFrame >= 0 || mAudioLossFrame >= 0;
    }
    bool ReplacesLiveInput() const { return mHasScript; }
    bool HasFixedDt() const { return mHasFixedDt; }
    float FixedDt() const { return mFixedDt; }
    int MaxFrames() const { return mMaxFrames; }
    bool LosesDeviceAt(int frame) const { return frame == mDeviceLossFrame; }
    bool LosesAudioAt(int frame) const { return frame == mAudioLossFrame; }

    // Hands the script's input events of one frame to the sink, in script order. A "wait" line holds
    // the rest of the script until the log has taken an entry containing its text, after the entry the
    // previous wait found (the log is read in order, as the game writes it); the frame stamps after it
    // count from the frame the wait ends in. A wait that outlasts its frame limit is an error naming
    // the text. A "skip_if" line whose text the log has taken (after the entry the previous wait found)
    // skips the events up to the next wait, which follows at once.
    void DeliverEvents(int frame, IWindowEventSink& sink);
    // Whether the script waits on the log; the owner then passes every log message to OnLogLine.
    bool WaitsForLog() const;
    // Thread-safe: the log may be written from any thread.
    void OnLogLine(const char* message);
    // The last pointer position the script moved to.
    void GetCursorPosition(int& x, int& y) const;
    // A controller moved the pointer of a replayed run.
    void SetCursorPosition(int x, int y) {
        mCursorX = x;
        mCursorY = y;
    }
    // Screenshot paths handed over in this frame.
    std::vector<std::string> ScreenshotsAt(int frame) const;
    // Screenshot paths handed over up to this frame and not taken yet (a frame that was not drawn
    // passes its screenshots to the next one).
    std::vector<std::string> TakeScreenshots(int frame);
    // The frame time the script gives this frame (a recorded run), if any.
    bool FrameTimeAt(int frame, float& dt) const;

private:
    // The log entries after the one the last wait found, shared with the threads that write the log.
    struct TLogWatch {
        std::mutex mLock;
        std::deque<std::string> mLines;
    };
    bool WaitEnds(const TScriptEvent& wait, int frame);
    void SkipIfLogged(const TScriptEvent& skip, int frame);

    std::vector<TScriptEvent> mEvents;
    std::map<int, float> mFrameTimes;
    std::map<int, std::vector<std::string>> mScreenshots;
    std::size_t mNext = 0;
    // Frames the waits so far have added: an event stamped f is handed over in frame f + mShift.
    int mShift = 0;
    // The frame the current wait was reached in (-1: none held).
    int mWaitReached = -1;
    std::unique_ptr<TLogWatch> mWatch = std::make_unique<TLogWatch>();
    bool mHasScript = false;
    bool mHasFixedDt = false;
    float mFixedDt = 0.0f;
    int mMaxFrames = 0;
    int mDeviceLossFrame = -1;
    int mAudioLossFrame = -1;
    int mCursorX = 0;
    int mCursorY = 0;
    bool mControlDown[2] = {false, false};
};

// Writes the input a run receives, as it reaches the game, in the input-script format: every event
// stamped with the frame that reads it, and every frame's time, so that "-d_input_script" plays the
// run again frame by frame (shuffles repeat with the same "-d_random_seed").
class TInputRecorder {
public:
    // Opens the file; a file that cannot be written is an error.
    explicit TInputRecorder(const std::string& path);
    // From the switch d_record_input; none without it.
    static std::unique_ptr<TInputRecorder> FromCommandLine();

    void Key(int frame, const TKeyEvent& e);
    void Mouse(int frame, const TMouseEvent& e);
    void Char(int frame, const TCharEvent& e);
    void Close(int frame);
    void Focus(int frame, bool gained);
    // Ends the frame's record with its frame time.
    void FrameTime(int frame, float dt);

private:
    void Line(int frame, const std::string& text);
    void FlushMove();

    std::ofstream mOut;
    std::string mPath;
    // A move waits: a button press at the same point follows it and the button line moves there too.
    bool mMovePending = false;
    int mMoveFrame = 0;
    int mMoveX = 0;
    int mMoveY = 0;
};

} // namespace tessel
