/*
 * Implements a combination lock as a row of wheels, each showing a digit 0..9 with an up and a
 * down button. Clicks and mouse-wheel notches over the digit window add to a count of pending
 * steps. Update starts one step at a time as a ramp turn, and a cosine roll of that ramp drives
 * the strip's offset in Draw. A wheel reports done only on frames where it rests on its target. A
 * TCodeLock opens, plays its sound and locks its wheels on the first frame every wheel reports
 * done.
 */
#include "lock_wheel.h"

#include <cmath>
#include <cstdlib>

#include "game/frontend/ui_resources.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

namespace {
constexpr float kPi = 3.14159265f;
}

bool TLockButton::HitTest(int localX, int localY) const {
    // A margin is ignored on every side: x must be 8 to width minus 9, y 10 to height minus 11.
    return localX > 7 && localX < mWidth - 8 && localY > 9 && localY < mHeight - 10;
}

TLockWheel::TLockWheel(const TLockPictures& pictures, int x, int y, int target)
    : mTarget(target), mPictures(pictures), mX(x), mY(y) {
    mUpButton = std::make_unique<TLockButton>(mWidgets, pictures.mUp);
    mUpButton->SetPosition(x, y);
    mUpButton->SetCallback(OnUp, this);
    mDownButton = std::make_unique<TLockButton>(mWidgets, pictures.mDown);
    // The down button sits directly below the digit window.
    mDownButton->SetPosition(x, WindowTop() + pictures.mWindow.mHeight);
    mDownButton->SetCallback(OnDown, this);
}

void TLockWheel::OnUp(void* wheel) {
    ++static_cast<TLockWheel*>(wheel)->mPending;
}

void TLockWheel::OnDown(void* wheel) {
    --static_cast<TLockWheel*>(wheel)->mPending;
}

void TLockWheel::Reset() {
    mTurn.mSpeed = 0.0f;
    mLocked = false;
    // Draws again until the digit differs from the target, so a reset wheel never starts solved.
    do {
        mCurrent = minigame::RandomBelow(10);
    } while (mCurrent == mTarget);
    mPrevious = mCurrent;
}

TRect TLockWheel::Window() const {
    return TRect{WindowLeft(), WindowTop(), mPictures.mWindow.mWidth, mPictures.mWindow.mHeight};
}

bool TLockWheel::Update(const TFrameInput& input) {
    // The buttons see the frame's mouse events in a copy: the frame record is not ours to change.
    std::vector<TMouseEvent> events(input.mMouseEvents, input.mMouseEvents + input.mMouseEventCount);
    int count = static_cast<int>(events.size());
    mWidgets.ProcessMouse(events.data(), count);

    const int notches = input.WheelNotches();
    if (notches != 0 && Window().Contains(input.Cursor()))
        mPending += notches;

    // A step starts only once the previous turn has stopped. mCurrent changes at once, while
    // mPrevious keeps the digit the turn starts from.
    if (mPending > 0 && !mLocked && mTurn.mSpeed == 0.0f) {
        mPrevious = mCurrent;
        mCurrent = (mCurrent + 1) % 10;
        --mPending;
        mTurn.mSpeed = 2.0f;
        mTurn.mValue = 0.0f;
    }
    if (mPending < 0 && !mLocked && mTurn.mSpeed == 0.0f) {
        mPrevious = mCurrent;
        // Adding 9 steps down without going negative: 0 becomes 9.
        mCurrent = (mCurrent + 9) % 10;
        ++mPending;
        mTurn.mSpeed = -2.0f;
        // A downward turn runs the ramp from its end back to zero, so the roll goes from 1 to 0.
        mTurn.mValue = mTurn.mDuration;
    }
    // More steps queued the same way: this one hurries, 1 / (2 (queued + 1)) seconds instead of 0.5.
    if ((mPending > 0 && mTurn.mSpeed > 0.0f) || (mPending < 0 && mTurn.mSpeed < 0.0f)) {
        const float sign = mTurn.mSpeed > 0.0f ? 1.0f : -1.0f;
        // For example, 3 more steps queued upward give speed 8 instead of 2.
        mTurn.mSpeed = sign * static_cast<float>(std::abs(mPending) + 1) * 2.0f;
    }
    mTurn.Advance(input.mDt);
    // Eased roll: 0 at fraction 0, 0.5 at the midpoint and 1 at the end, slowest near both ends.
    mRoll = (1.0f - std::cos(kPi * mTurn.Fraction())) * 0.5f;
    if ((mTurn.mSpeed > 0.0f && mTurn.IsAtEnd()) || (mTurn.mSpeed < 0.0f && mTurn.IsAtZero())) {
        mTurn.mSpeed = 0.0f;
        Ui().PlaySound(GSE_LOCK_CHANGE);
    }
    // True only on frames where the turn has come to rest on the target digit.
    return mCurrent == mTarget && mTurn.mSpeed == 0.0f;
}

// The strip holds ten bands, each b pixels high. For example, with b 40 a wheel resting on 3 gives
// offset 40. An upward turn from 3 at roll 0.5 gives 11 * 40 + 20 = 460, which wraps to 60. A
// downward turn slides from the old resting offset to one band lower.
int TLockWheel::StripOffset() const {
    const int b = mPictures.mStrip.mHeight / 10;
    const int h = 10 * b;
    // A strip under ten pixels high gives b of 0; returning here avoids a modulo by zero below.
    if (h <= 0)
        return 0;
    int s;
    if (mTurn.mSpeed == 0.0f)
        s = ((mCurrent + 8) % 10) * b;
    else if (mTurn.mSpeed > 0.0f)
        s = (mPrevious + 8) * b + static_cast<int>(mRoll * static_cast<float>(b));
    else
        s = (mPrevious + 8) * b - static_cast<int>((1.0f - mRoll) * static_cast<float>(b));
    // Wraps s into 0..h-1 even when it is negative: 460 with h 400 gives 60.
    return ((s % h) + h) % h;
}

void TLockWheel::Draw(const TUiContext& context) {
    // Once the wheel is locked, its buttons are neither drawn nor offered.
    if (!mLocked)
        mWidgets.Draw(context);
    const d3d::TSprite& strip = mPictures.mStrip;
    const int b = strip.mHeight / 10;
    const int h = 10 * b;
    const int s = StripOffset();
    const int x = mX + 14;
    const int y = WindowTop();
    // The window shows three bands. For example, with h 400, b 40 and s 360, the strip's last 40
    // rows are drawn first and its first 80 rows below them.
    if (s + 3 * b <= h) {
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, strip.SubRegion(0, s, strip.mWidth, 3 * b), x, y,
                                         kLockStripDepth);
    } else {
        // The window straddles the strip's end: its last rows, then its first ones below them.
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, strip.SubRegion(0, s, strip.mWidth, h - s), x, y,
                                         kLockStripEndDepth);
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, strip.SubRegion(0, 0, strip.mWidth, 3 * b - (h - s)), x,
                                         y + h - s, kLockStripDepth);
    }
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mPictures.mWindow, mX + 12, WindowTop() - 1,
                                     kLockWindowDepth);
}

TCodeLock::TCodeLock(const TLockPictures& pictures, int x, int y, const std::string& code) {
    for (size_t i = 0; i < code.size(); ++i)
        mWheels.push_back(std::make_unique<TLockWheel>(pictures, x + WheelOffset(static_cast<int>(i)), y,
                                                       CodeDigit(code[i])));
}

// Takes the character's distance from '0' modulo 10: '7' gives 7. The abs keeps characters below
// '0' in range, so '(' (40) gives 8.
int TCodeLock::CodeDigit(char c) {
    return std::abs((static_cast<int>(c) - 48) % 10);
}

bool TCodeLock::Update(const TFrameInput& input) {
    // An open lock stays open until Reset. Its wheels get no further updates and are relocked
    // every frame.
    if (mOpen) {
        for (auto& wheel : mWheels)
            wheel->mLocked = true;
        return true;
    }
    bool all = true;
    // Every wheel is updated each frame even after one reports unfinished, so all of them keep
    // turning.
    for (auto& wheel : mWheels)
        if (!wheel->Update(input))
            all = false;
    if (!all)
        return false;
    Ui().PlaySound(GSE_LOCK_OPEN);
    mOpen = true;
    for (auto& wheel : mWheels)
        wheel->mLocked = true;
    return true;
}

void TCodeLock::Draw(const TUiContext& context) {
    for (auto& wheel : mWheels)
        wheel->Draw(context);
}

void TCodeLock::Reset() {
    for (auto& wheel : mWheels)
        wheel->Reset();
    mOpen = false;
}

} // namespace zel
