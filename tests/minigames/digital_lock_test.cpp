// Digital lock: wheels stepped by their buttons and the mouse wheel, queued steps that hurry, the strip
// scrolling with wrap, opened locks, the cheat key.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/minigames/digital_lock/digital_lock_task.h"
#include "game/minigames/digital_lock/lock_wheel.h"
#include "tests/minigames/minigame_fixture.h"

using namespace zel;
using namespace minigame_test;

namespace {

d3d::TSprite Sized(int w, int h) {
    d3d::TSprite s;
    s.mWidth = w;
    s.mHeight = h;
    return s;
}

// Strip cells of 48 pixels, a 44 x 146 window, 68 x 48 buttons.
TLockPictures Pictures() {
    TLockPictures p;
    p.mStrip = Sized(40, 480);
    p.mWindow = Sized(44, 146);
    for (int i = 0; i < 4; ++i) {
        p.mDown.mImages[i] = Sized(68, 48);
        p.mUp.mImages[i] = Sized(68, 48);
    }
    return p;
}

class MinigameLock : public ::testing::Test {
protected:
    // Frames of 0.02 s until the wheel stands still (at most 'limit' frames); the turning speeds seen on
    // the way.
    std::vector<float> RunUntilStill(TLockWheel& wheel, int limit = 500) {
        std::vector<float> speeds;
        for (int i = 0; i < limit; ++i) {
            f.Next();
            wheel.Update(f.Frame(0.02f));
            if (wheel.mTurn.mSpeed == 0.0f && wheel.mPending == 0)
                break;
            // A step ends in one frame and the next queued one starts in the following frame.
            if (wheel.mTurn.mSpeed != 0.0f && (speeds.empty() || speeds.back() != wheel.mTurn.mSpeed))
                speeds.push_back(wheel.mTurn.mSpeed);
        }
        return speeds;
    }
    void ClickUp(TLockWheel& wheel, int times = 1) {
        for (int i = 0; i < times; ++i)
            f.Click(wheel.X() + 34, wheel.Y() + 24);
    }
    void ClickDown(TLockWheel& wheel) { f.Click(wheel.X() + 34, wheel.WindowTop() + 146 + 24); }

    TMinigameFixture f;
};

TEST_F(MinigameLock, ButtonsAndTheMouseWheelStepTheDigitThroughTheWrap) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    wheel.mCurrent = 8;
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    EXPECT_EQ(wheel.mCurrent, 9);
    RunUntilStill(wheel);
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    RunUntilStill(wheel);
    EXPECT_EQ(wheel.mCurrent, 0); // 9 wraps to 0
    // A notch away from the user over the digit window turns forward; two towards the user turn back.
    f.Next();
    f.MoveTo(wheel.WindowLeft() + 20, wheel.WindowTop() + 70);
    f.Wheel(1);
    EXPECT_FALSE(wheel.Update(f.Frame(0.02f))); // shows 1, but still turning
    EXPECT_EQ(wheel.mCurrent, 1);
    RunUntilStill(wheel);
    f.Next();
    f.Wheel(-2);
    wheel.Update(f.Frame(0.02f));
    RunUntilStill(wheel);
    EXPECT_EQ(wheel.mCurrent, 9); // 1, 0, then 0 wraps back to 9
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    RunUntilStill(wheel);
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    RunUntilStill(wheel);
    f.Next();
    EXPECT_TRUE(wheel.Update(f.Frame(0.02f))); // on its target and still
}

TEST_F(MinigameLock, NotchesOutsideTheDigitWindowAreIgnored) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    wheel.mCurrent = 4;
    for (const auto& p : {std::pair<int, int>{wheel.WindowLeft() - 1, wheel.WindowTop() + 10},
                          {wheel.WindowLeft() + 44, wheel.WindowTop() + 10},
                          {wheel.WindowLeft() + 10, wheel.WindowTop() + 146}}) {
        f.Next();
        f.MoveTo(p.first, p.second);
        f.Wheel(1);
        wheel.Update(f.Frame(0.02f));
    }
    EXPECT_EQ(wheel.mPending, 0);
    EXPECT_EQ(wheel.mCurrent, 4);
}

TEST_F(MinigameLock, ThreeClicksInOneFrameRunAtSixFourAndTwo) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    wheel.mCurrent = 5;
    f.Next();
    ClickUp(wheel, 3);
    wheel.Update(f.Frame(0.02f));
    EXPECT_EQ(wheel.mPending, 2);
    EXPECT_EQ(wheel.mTurn.mSpeed, 6.0f);
    const std::vector<float> speeds = RunUntilStill(wheel);
    EXPECT_EQ(speeds, (std::vector<float>{6.0f, 4.0f, 2.0f}));
    EXPECT_EQ(wheel.mCurrent, 8);
}

TEST_F(MinigameLock, StepsAskedForWhileTurningAreQueuedAndAnOppositeStepCancelsOne) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    wheel.mCurrent = 5;
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    f.Next();
    ClickUp(wheel);
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    EXPECT_EQ(wheel.mPending, 2);
    EXPECT_EQ(wheel.mTurn.mSpeed, 6.0f); // the running step hurries
    f.Next();
    ClickDown(wheel);
    wheel.Update(f.Frame(0.02f));
    EXPECT_EQ(wheel.mPending, 1);
    RunUntilStill(wheel);
    EXPECT_EQ(wheel.mCurrent, 7);
    // With nothing queued, a step the other way waits for the running one.
    f.Next();
    ClickUp(wheel);
    wheel.Update(f.Frame(0.02f));
    f.Next();
    ClickDown(wheel);
    wheel.Update(f.Frame(0.02f));
    EXPECT_EQ(wheel.mCurrent, 8);
    EXPECT_EQ(wheel.mPending, -1);
    RunUntilStill(wheel);
    EXPECT_EQ(wheel.mCurrent, 7);
}

TEST_F(MinigameLock, StripShowsThePreviousCurrentAndNextDigitAndScrollsOneCell) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    // Cell k of the strip shows (k + 1) mod 10: digit 5 is cell 4, so the window starts a cell above.
    wheel.mCurrent = 5;
    EXPECT_EQ(wheel.StripOffset(), 3 * 48);
    wheel.mCurrent = 0;
    EXPECT_EQ(wheel.StripOffset(), 8 * 48); // 9, 0, 1: the last rows, then the first ones
    wheel.mCurrent = 1;
    EXPECT_EQ(wheel.StripOffset(), 9 * 48); // wraps: 0, 1 and 2 from the strip's top
    // Half way through a forward step from 9 to 0 the strip has moved half a cell.
    wheel.mPrevious = 9;
    wheel.mCurrent = 0;
    wheel.mTurn.mSpeed = 2.0f;
    wheel.mRoll = 0.5f;
    EXPECT_EQ(wheel.StripOffset(), 7 * 48 + 24);
    // Backwards from 0 to 9: the strip starts at 0's place and ends a cell above.
    wheel.mPrevious = 0;
    wheel.mCurrent = 9;
    wheel.mTurn.mSpeed = -2.0f;
    wheel.mRoll = 1.0f;
    EXPECT_EQ(wheel.StripOffset(), 8 * 48);
    wheel.mRoll = 0.0f;
    EXPECT_EQ(wheel.StripOffset(), 7 * 48);
}

TEST_F(MinigameLock, ButtonMarginsDoNotHit) {
    TLockWheel wheel(Pictures(), 200, 100, 1);
    const TLockButton& up = wheel.UpButton();
    EXPECT_FALSE(up.HitTest(7, 20));
    EXPECT_TRUE(up.HitTest(8, 20));
    EXPECT_FALSE(up.HitTest(60, 20));
    EXPECT_TRUE(up.HitTest(59, 20));
    EXPECT_FALSE(up.HitTest(30, 9));
    EXPECT_FALSE(up.HitTest(30, 38));
    EXPECT_TRUE(up.HitTest(30, 37));
}

TEST_F(MinigameLock, AnOpenedLockIgnoresItsWheelsAndTheOtherLocksStayPlayable) {
    TCodeLock open(Pictures(), 100, 100, "3");
    TCodeLock other(Pictures(), 400, 100, "6");
    TLockWheel& wheel = *open.Wheels()[0];
    wheel.mCurrent = 2;
    other.Wheels()[0]->mCurrent = 1;
    f.Next();
    ClickUp(wheel);
    EXPECT_FALSE(open.Update(f.Frame(0.02f)));
    for (int i = 0; i < 40; ++i) {
        f.Next();
        open.Update(f.Frame(0.02f));
    }
    EXPECT_TRUE(open.IsOpen());
    EXPECT_TRUE(wheel.mLocked);
    EXPECT_EQ(f.mUi.TakeSounds().back(), GSE_LOCK_OPEN);
    // Its buttons and the mouse wheel no longer turn it; the other lock's button still works.
    f.Next();
    ClickUp(wheel);
    f.MoveTo(wheel.WindowLeft() + 10, wheel.WindowTop() + 10);
    f.Wheel(3);
    ClickUp(*other.Wheels()[0]);
    EXPECT_TRUE(open.Update(f.Frame(0.02f)));
    other.Update(f.Frame(0.02f));
    for (int i = 0; i < 40; ++i) {
        f.Next();
        open.Update(f.Frame(0.02f));
    }
    EXPECT_EQ(wheel.mCurrent, 3);
    EXPECT_EQ(wheel.mPending, 0);
    EXPECT_EQ(other.Wheels()[0]->mCurrent, 2);
}

TEST_F(MinigameLock, CodeCharactersGiveTheirDigitsAndAnEmptyCodeOpensAtOnce) {
    EXPECT_EQ(TCodeLock::CodeDigit('0'), 0);
    EXPECT_EQ(TCodeLock::CodeDigit('7'), 7);
    EXPECT_EQ(TCodeLock::CodeDigit('A'), 7);  // |17 rem 10|
    EXPECT_EQ(TCodeLock::CodeDigit('\''), 9); // |-9 rem 10|
    EXPECT_EQ(TCodeLock::WheelOffset(3), 261);
    TCodeLock empty(Pictures(), 100, 100, "");
    f.Next();
    EXPECT_TRUE(empty.Update(f.Frame(0.02f)));
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_LOCK_OPEN});
}

TEST(MinigameLockTask, NoWheelStartsOnItsDigitAndTheCheatKeyOpensTheFirstLock) {
    TMinigameFixture f;
    auto doc = f.Parse("<level game_type='minigame_digitallock'><options Background='digital_lock/vault'>"
                       "<lock pos_x='130' pos_y='270' code='480'/><lock pos_x='450' pos_y='270' code='1905'/>"
                       "</options></level>");
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::srand(seed);
        TDigitalLockTask task(*doc->RootElement(), "vault", f.Services());
        for (auto& lock : task.Locks())
            for (auto& wheel : lock->Wheels())
                ASSERT_NE(wheel->mCurrent, wheel->mTarget) << seed;
    }
    TDigitalLockTask task(*doc->RootElement(), "vault", f.Services());
    bool finished = false;
    task.mFinished = TTaskCallback{&finished, [](void* flag, TTask&) { *static_cast<bool*>(flag) = true; }};
    f.Next();
    f.mFrames.Key(88);
    EXPECT_TRUE(task.Update(f.Frame())); // F12 without the cheats is nothing
    f.mCheat = true;
    f.Next();
    f.mFrames.Key(88);
    f.mFrames.Click(200, 300).Char('a');
    TFrameInput& cheat = f.Frame();
    EXPECT_FALSE(task.Update(cheat));
    // Used up: nothing after the lock gets the frame's input.
    EXPECT_EQ(cheat.mKeyEventCount, 0);
    EXPECT_EQ(cheat.mMouseEventCount, 0);
    EXPECT_EQ(cheat.mCharEventCount, 0);
    for (auto& wheel : task.Locks()[0]->Wheels())
        EXPECT_EQ(wheel->mCurrent, wheel->mTarget);
    EXPECT_NE(task.Locks()[1]->Wheels()[0]->mCurrent, task.Locks()[1]->Wheels()[0]->mTarget);
    // The task ends the common way: the stage hears of it and takes the lock's panel away.
    EXPECT_TRUE(finished);
}

TEST(MinigameLockTask, DemoLockIsOpenedWithTheButtonsAndEndsWhenItsLastLockOpens) {
    TMinigameFixture f;
    TiXmlDocument doc;
    xml::LoadFile("levels/stages/stage06_vault.rata2lev", RD_GAME_ROOT, doc);
    TDigitalLockTask task(*doc.RootElement(), "vault", f.Services());
    ASSERT_EQ(task.Locks().size(), 2u);
    bool running = true;
    for (int frame = 0; frame < 3000 && running; ++frame) {
        f.Next();
        // Each frame, one click on the up button of the first wheel off its digit.
        for (auto& lock : task.Locks()) {
            bool clicked = false;
            for (auto& wheel : lock->Wheels())
                if (!lock->IsOpen() && wheel->mCurrent != wheel->mTarget && wheel->mPending == 0 &&
                    wheel->mTurn.mSpeed == 0.0f) {
                    f.Click(wheel->X() + 34, wheel->Y() + 24);
                    clicked = true;
                    break;
                }
            if (clicked)
                break;
        }
        TFrameInput& input = f.Frame(0.05f);
        running = task.Update(input);
        task.Draw(input, true);
    }
    EXPECT_FALSE(running);
    for (auto& lock : task.Locks())
        EXPECT_TRUE(lock->IsOpen());
}

} // namespace
