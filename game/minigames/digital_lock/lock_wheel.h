#pragma once
// One digit wheel of a combination lock with its up and down buttons, and a lock made of wheels.
// Steps asked for while a wheel turns are queued; a wheel with several queued steps turns faster.
#include <memory>
#include <vector>

#include "game/common/zel_base.h"
#include "game/frontend/button.h"
#include "game/frontend/widget.h"
#include "tessel/d3d/sprite.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// The lock's depths, from the back: its background, the digit strips, the window frames over them.
constexpr int kLockBackgroundDepth = 1003;
constexpr int kLockStripDepth = 1002;
// Where the window straddles the strip's end, the strip's last rows (the first rows follow at the strip's
// own depth).
constexpr int kLockStripEndDepth = 1001;
constexpr int kLockWindowDepth = 1000;

// The pictures of the wheels (from the lock's package).
struct TLockPictures {
    d3d::TSprite mStrip;  // ten cells from the top: 1, 2, ..., 9, 0
    d3d::TSprite mWindow; // the frame of the digit window
    TButtonImages mDown;
    TButtonImages mUp;
};

// A wheel button reacts only inside its picture less a margin of 8 pixels left and right and 10
// pixels above and below.
class TLockButton : public TButton {
public:
    using TButton::TButton;
    bool HitTest(int localX, int localY) const override;
};

class TLockWheel {
public:
    static constexpr float kStepRamp = 1.0f;

    // A wheel whose top-left corner is (x, y), showing 'target' when set right.
    TLockWheel(const TLockPictures& pictures, int x, int y, int target);
    TLockWheel(const TLockWheel&) = delete;
    TLockWheel& operator=(const TLockWheel&) = delete;

    // One frame: buttons, mouse wheel over the digit window, the queued steps and the turn. True when
    // the wheel shows its target digit and stands still.
    bool Update(const TFrameInput& input);
    void Draw(const TUiContext& context);
    // A new start: standing, unlocked, on a random digit that is not the target.
    void Reset();

    // The first strip row the digit window shows.
    int StripOffset() const;
    // The digit window, in screen pixels.
    TRect Window() const;

    int X() const { return mX; }
    int Y() const { return mY; }
    int WindowLeft() const { return mX + 12; }
    int WindowTop() const { return mY + mPictures.mDown.mImages[0].mHeight; }
    TLockButton& UpButton() { return *mUpButton; }

    int mTarget = 0;
    int mCurrent = 0;
    int mPrevious = 0;
    int mPending = 0;
    TTimeRamp mTurn{kStepRamp, 0.0f, 0.0f};
    float mRoll = 0.0f;
    bool mLocked = false;

private:
    static void OnUp(void* wheel);
    static void OnDown(void* wheel);

    TLockPictures mPictures;
    int mX = 0;
    int mY = 0;
    TWidgetContainer mWidgets{1000};
    std::unique_ptr<TLockButton> mUpButton;
    std::unique_ptr<TLockButton> mDownButton;
};

class TCodeLock {
public:
    // One wheel per character of the code, left to right from (x, y).
    TCodeLock(const TLockPictures& pictures, int x, int y, const std::string& code);

    // Updates the wheels; the lock opens (and locks its wheels) when all show the code.
    bool Update(const TFrameInput& input);
    void Draw(const TUiContext& context);
    void Reset();
    bool IsOpen() const { return mOpen; }
    std::vector<std::unique_ptr<TLockWheel>>& Wheels() { return mWheels; }

    // The target digit of a code character.
    static int CodeDigit(char c);
    // Where wheel i of a lock stands, from the lock's corner.
    static int WheelOffset(int i) { return 85 * i + i * (i - 1); }

private:
    std::vector<std::unique_ptr<TLockWheel>> mWheels;
    bool mOpen = false;
};

} // namespace zel
