/*
 * Collects window events between frames into buffers, turns them into the frame record the game
 * reads, and runs the game's normal or loading frame. The key, mouse, char, close and activation
 * callbacks also hand each event to the recorder, if one is set, tagged with the current frame
 * number. FillFrameInput moves the buffered events into the record's arrays, which stay valid
 * until the buffers are next changed. RunFrameRoutine then adds the frame time, builds the game
 * through the factory on first use and calls it. Afterwards it applies what the game wrote back:
 * the title, cursor visibility and the next game.
 */
#include "tessel/main_loop/game_service_provider.h"

#include "tessel/common/log.h"
#include "tessel/common/timer.h"
#include "tessel/main_loop/automation.h"
#include "tessel/main_loop/key_codes.h"
#include "tessel/main_loop/main_loop.h"

namespace tessel {

namespace {
// Starting capacity of each event buffer, so ordinary frames do not reallocate; more events still
// fit because the vectors simply grow.
constexpr std::size_t kReservedEvents = 50;
// Sleep taken before each frame while the window is inactive, which limits a background window to
// at most about 2.5 frames a second.
constexpr int kInactiveSleepMs = 400;
// Audio is updated at most this often, about 16.7 ms; at 144 frames a second that makes Update run
// roughly every third frame.
constexpr double kAudioUpdateInterval = 1.0 / 60.0;
} // namespace

// Each factory fills only the fields its event type uses; the other fields keep their defaults.
TMouseEvent TMouseEvent::Relative(int axis, int delta) {
    TMouseEvent e;
    e.mType = ME_RELATIVE;
    e.mAxis = axis;
    e.mDelta = delta;
    return e;
}

TMouseEvent TMouseEvent::Button(TMouseButton button, bool down, bool doubleClick, int x, int y) {
    TMouseEvent e;
    e.mType = ME_BUTTON;
    e.mButton = button;
    e.mDown = down;
    e.mDoubleClick = doubleClick;
    e.mX = x;
    e.mY = y;
    return e;
}

TMouseEvent TMouseEvent::Move(int x, int y) {
    TMouseEvent e;
    e.mType = ME_MOVE;
    e.mX = x;
    e.mY = y;
    return e;
}

TMouseEvent TMouseEvent::Wheel(int notches, int x, int y) {
    TMouseEvent e;
    e.mType = ME_WHEEL;
    e.mNotches = notches;
    e.mX = x;
    e.mY = y;
    return e;
}

TGameServiceProvider::TGameServiceProvider(std::unique_ptr<IPlatformWindow> window, const std::wstring& title,
                                           const d3d::TVideoMode& wanted, std::unique_ptr<IFrameAudio> audio)
    : mWindow(std::move(window)), mAudio(std::move(audio)), mTitle(title), mWantedMode(wanted) {
    mKeyEvents.reserve(kReservedEvents);
    mMouseEvents.reserve(kReservedEvents);
    mPendingKeys.reserve(kReservedEvents);
}

// mGame is dropped only after the factory has destroyed the object it points to.
TGameServiceProvider::~TGameServiceProvider() {
    if (mFactory)
        mFactory->DestroyGame();
    mGame = nullptr;
    mAudio.reset();
    mWindow.reset();
}

void TGameServiceProvider::SetAutomation(TAutomation* automation) {
    mAutomation = automation;
    // A script that replaces live input also switches off the window's real input.
    if (mAutomation && mAutomation->ReplacesLiveInput())
        mWindow->SetLiveInputEnabled(false);
}

bool TGameServiceProvider::GetVideoMode(d3d::TVideoMode& mode) {
    mode = mWantedMode;
    return true;
}

void TGameServiceProvider::OnDeviceLostNotify() {
    // A lost device breaks the frame timing, so the frame after recovery gets dt 0 instead of the
    // whole time spent recovering.
    mFrameTimeBaseValid = false;
    mDeviceLost = true;
}

void TGameServiceProvider::OnRelativeMotion(int dx, int dy) {
    // Axis 0 is horizontal and axis 1 is vertical, and a zero delta adds no event, so motion (5,
    // 0) queues one event. These events join the mouse list only in FillFrameInput, after any
    // button or move events already queued.
    if (dx != 0)
        mPendingRelative.push_back(TMouseEvent::Relative(0, dx));
    if (dy != 0)
        mPendingRelative.push_back(TMouseEvent::Relative(1, dy));
}

void TGameServiceProvider::OnMouse(const TMouseEvent& event) {
    if (mRecorder)
        mRecorder->Mouse(mFramesRun, event);
    mMouseEvents.push_back(event);
}

void TGameServiceProvider::OnChar(const TCharEvent& event) {
    if (mRecorder)
        mRecorder->Char(mFramesRun, event);
    mCharEvents.push_back(event);
}

void TGameServiceProvider::OnCloseRequest() {
    if (mRecorder)
        mRecorder->Close(mFramesRun);
    mCloseRequested = true;
}

void TGameServiceProvider::OnActivation(bool active) {
    if (mRecorder)
        mRecorder->Focus(mFramesRun, active);
    LOG_DEBUG("window %s", active ? "activated" : "deactivated");
    mActive = active;
    // Losing focus invalidates the time base, so the first frame after reactivation gets dt 0
    // rather than the time spent in the background.
    if (!active)
        mFrameTimeBaseValid = false;
}

void TGameServiceProvider::OnKey(const TKeyEvent& event) {
    if (mRecorder)
        mRecorder->Key(mFramesRun, event);
    // Print Screen never reaches the game's key list. A press sets a flag that stays set until the
    // next frame record reads it, and a release does not clear it.
    if (event.mCode == keys::kPrintScreen) {
        mScreenshotKey = mScreenshotKey || event.mPressed;
        return;
    }
    mPendingKeys.push_back(event);
}

void TGameServiceProvider::CurrentCursor(int& x, int& y) {
    if (mAutomation && mAutomation->ReplacesLiveInput())
        mAutomation->GetCursorPosition(x, y);
    else
        mWindow->GetCursorPosition(x, y);
}

// Controller input becomes mouse and key events at the current pointer position. These events go
// straight into the buffers without passing through the recorder.
void TGameServiceProvider::OnPad(const TPadEvent& event) {
    int x = 0;
    int y = 0;
    CurrentCursor(x, y);
    TPadCursor::TSink sink;
    sink.mouse = [this](const TMouseEvent& e) { mMouseEvents.push_back(e); };
    sink.key = [this](const TKeyEvent& e) { mPendingKeys.push_back(e); };
    mPad.OnEvent(event, x, y, sink);
}

bool TGameServiceProvider::MovePadCursor(int& x, int& y) {
    // mPadMoved is consumed here; it tells whether the previous frame's pad movement placed the
    // pointer.
    const bool continued = mPadMoved;
    mPadMoved = false;
    if (!mPad.IsMoving())
        return false;
    // While the pad keeps moving, it goes on from where it put the pointer: the system may report a warp
    // only some frames later.
    if (continued) {
        x = mPadX;
        y = mPadY;
    } else {
        CurrentCursor(x, y);
    }
    // The step uses the last frame's dt and the back buffer's size. When it returns false, the
    // next frame starts again from the system pointer position.
    if (!mPad.Advance(mLastDt, mPictureWidth, mPictureHeight, x, y))
        return false;
    mPadMoved = true;
    mPadX = x;
    mPadY = y;
    // The move goes straight into the mouse list, and the real or scripted pointer is moved to
    // match.
    mMouseEvents.push_back(TMouseEvent::Move(x, y));
    if (mAutomation && mAutomation->ReplacesLiveInput())
        mAutomation->SetCursorPosition(x, y);
    else
        mWindow->WarpCursor(x, y);
    return true;
}

void TGameServiceProvider::FillFrameInput(TFrameInput& input) {
    // Starting from a default record discards everything the previous frame left in it.
    input = TFrameInput();
    // The script delivers its events for this frame number into this object before any buffer is
    // read.
    if (mAutomation)
        mAutomation->DeliverEvents(mFramesRun, *this);
    int padX = 0;
    int padY = 0;
    const bool padMoved = MovePadCursor(padX, padY);
    input.mCloseRequested = mCloseRequested;
    input.mScreenshotKey = mScreenshotKey;
    // The screenshot flag is reported once and then cleared.
    mScreenshotKey = false;
    // Device data: the key list holds only what arrived since the last read; relative motion follows
    // the window's mouse messages.
    mKeyEvents.clear();
    // The swap hands the pending keys to the record and gives the pending list the emptied vector,
    // so neither buffer loses its capacity. Example: keys A and B pressed since the last read
    // become this frame's two key events, and the pending list starts empty.
    mKeyEvents.swap(mPendingKeys);
    mMouseEvents.insert(mMouseEvents.end(), mPendingRelative.begin(), mPendingRelative.end());
    mPendingRelative.clear();
    input.mKeyEventCount = static_cast<int>(mKeyEvents.size());
    input.mKeyEvents = mKeyEvents.data();
    input.mMouseEventCount = static_cast<int>(mMouseEvents.size());
    // These pointers point into the member vectors. RunFrameRoutine clears the mouse and char
    // vectors only after the game's frame returns.
    input.mMouseEvents = mMouseEvents.data();
    input.mCharEventCount = static_cast<int>(mCharEvents.size());
    input.mCharEvents = mCharEvents.data();
    if (padMoved) {
        // The system pointer may report the warp a little later.
        input.mCursorX = padX;
        input.mCursorY = padY;
    } else {
        CurrentCursor(input.mCursorX, input.mCursorY);
    }
    input.mAudio = mAudio.get();
    // A script can simulate losing the audio device at a chosen frame number.
    if (mAudio && mAutomation && mAutomation->LosesAudioAt(mFramesRun)) {
        LOG_INFO("simulating audio device loss at frame %d", mFramesRun);
        mAudio->SimulateDeviceRemoval();
    }
    input.mInactive = !mActive;
    // The audio is paused or resumed only when the activity changes, so PauseAll is called once
    // per switch rather than every frame.
    if (input.mInactive != mAudioPaused) {
        if (mAudio)
            mAudio->PauseAll(input.mInactive);
        mAudioPaused = input.mInactive;
    }
    input.mSystemCursorVisible = mSystemCursorVisible;
    // The game reaches the title and a changed flag through pointers; if it sets the flag,
    // RunFrameRoutine passes the title to the window after the frame.
    mTitleChanged = false;
    input.mTitleChanged = &mTitleChanged;
    input.mTitle = &mTitle;
}

void TGameServiceProvider::PrimeFrameInput() {
    TFrameInput input;
    TAutomation* automation = mAutomation;
    mAutomation = nullptr; // the script's frame 0 belongs to the game's first frame
    FillFrameInput(input);
    mAutomation = automation;
}

bool TGameServiceProvider::RunFrame(TMainLoop& loop, double now) {
    return RunFrameRoutine(loop, now, false, 0.0f);
}

bool TGameServiceProvider::RunLoadingFrame(TMainLoop& loop, double now, float progress) {
    return RunFrameRoutine(loop, now, true, progress);
}

bool TGameServiceProvider::RunFrameRoutine(TMainLoop& loop, double now, bool loading, float progress) {
    TFrameInput input;
    FillFrameInput(input);

    // dt is now minus the previous frame's start. Example: a base of 10.000 and now at 10.016 give
    // dt 0.016, and the base moves to 10.016. A fixed script dt replaces the measured value, but
    // the base still advances.
    if (mFrameTimeBaseValid) {
        const double elapsed = now - mFrameTimeBase;
        input.mDt =
            static_cast<float>(mAutomation && mAutomation->HasFixedDt() ? mAutomation->FixedDt() : elapsed);
        mFrameTimeBase = now;
    } else {
        // Without a valid base the frame gets dt 0. The base is set only while the window is
        // active, so inactive frames keep getting 0.
        input.mDt = 0.0f;
        if (mActive) {
            mFrameTimeBase = now;
            mFrameTimeBaseValid = true;
        }
    }
    // A recorded run gives every frame the time it had.
    float recorded = 0.0f;
    if (mAutomation && mAutomation->FrameTimeAt(mFramesRun, recorded))
        input.mDt = recorded;
    // The recorder stores the dt the game actually receives, after any override.
    if (mRecorder)
        mRecorder->FrameTime(mFramesRun, input.mDt);
    input.mMainLoop = &loop;
    input.mTextureCache = loop.TextureCache();
    // Kept for the next frame's pad movement, which runs before that frame's own dt is known.
    mLastDt = input.mDt;
    mPictureWidth = loop.GetCurrentMode().width;
    mPictureHeight = loop.GetCurrentMode().height;

    if (input.mInactive)
        timer::SleepMs(kInactiveSleepMs);

    // The game is built lazily from the first full record, so its constructor sees real input and
    // timing.
    if (!mGame)
        mGame = mFactory->CreateGame(input);

    TGame* next = mGame;
    if (loading)
        mGame->OnLoadingFrame(input, next, progress);
    else
        mGame->OnFrame(input, next);
    // The counter advances before the close check, so FramesRun counts every frame handed to the
    // game, including the last.
    ++mFramesRun;

    // On close the loop ends without applying title or cursor changes and without clearing the
    // event buffers.
    if (input.mCloseRequested)
        return false;
    mCloseRequested = false;
    if (mTitleChanged)
        mWindow->SetTitle(mTitle);
    if (input.mSystemCursorVisible != mSystemCursorVisible) {
        mSystemCursorVisible = input.mSystemCursorVisible;
        mWindow->ShowSystemCursor(mSystemCursorVisible);
    }
    // A different game object takes over from the next frame; null ends the loop.
    mGame = next;
    if (!next)
        return false;

    // Mouse and char events are cleared only here, while keys are replaced at the next fill.
    mMouseEvents.clear();
    mCharEvents.clear();

    // mLastAudioUpdate starts far in the past, so the first completed frame always updates the
    // audio.
    if (mAudio && now - mLastAudioUpdate > kAudioUpdateInterval) {
        mAudio->Update();
        mLastAudioUpdate = now;
    }
    mFpsCounter.AddFrame(input.mDt);
    return true;
}

} // namespace tessel
