#pragma once
// The moving parts of the main menu's night town: flickering windows, a group of lights that come on
// and go out one at a time, twinkling stars, mist cross-fading through its frames, a silhouette
// crossing the sky and the pulsing moon glow. All randomness is the C library's rand().
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TBackdropEffect {
public:
    virtual ~TBackdropEffect() = default;
    virtual void UpdateAndDraw(const TFrameInput& input) = 0;
};

// A window that now and then flashes a few times or dims once.
class TFlickerLight : public TBackdropEffect {
public:
    TFlickerLight(int x, int y, int region, float flickerTime, float dimTime, float flickerDepth);
    void UpdateAndDraw(const TFrameInput& input) override;
    float Alpha() const { return mAlpha; }

private:
    void NewWait();

    int mX, mY, mRegion;
    float mFlickerTime, mDimTime, mFlickerDepth;
    TTimeRamp mRamp{1.0f, 0.0f, 1.0f};
    float mWait = 0.0f;
    float mTimer = 0.0f;
    int mFlashes = 0;
    bool mFlickering = false;
    bool mDimming = false;
    float mAlpha = 1.0f;
};

// Six windows of which three or four are lit; at each event one changes, never the one changed last.
class TLightGroup : public TBackdropEffect {
public:
    static constexpr int kCount = 6;

    TLightGroup();
    void UpdateAndDraw(const TFrameInput& input) override;

    // One group event: lights come on until three are on, then one more comes on (three were on) or
    // one goes out (four or more were on).
    void Toggle();
    const std::vector<int>& OnList() const { return mOnList; }
    const std::vector<int>& OffList() const { return mOffList; }
    int LastPicked() const { return mLastPicked; }
    // How many lights draw in this frame (a light going out still draws until it is dark).
    int LitCount() const;

private:
    struct TLight {
        bool mOn = false;
        bool mFadingIn = false;
        bool mFadingOut = false;
        bool mFlickering = false;
        TTimeRamp mFade{1.0f, 0.0f, 0.0f};
        TTimeRamp mFlicker{1.0f, 0.0f, 3.0f};
        float mTimer = 0.0f;
        float mWait = 0.0f;
    };
    // Takes a light from the list (not the last one picked when another is there) into the other list.
    int Pick(std::vector<int>& from, std::vector<int>& to);
    void SwitchOn();
    void SwitchOff();
    void NewGroupWait();

    TLight mLights[kCount];
    std::vector<int> mOnList;
    std::vector<int> mOffList;
    int mLastPicked = -1;
    float mTimer = 0.0f;
    float mWait = 0.0f;
};

// The brightest stars glow up and down and sometimes blink.
class TTwinkle : public TBackdropEffect {
public:
    TTwinkle(int x, int y, int region);
    void UpdateAndDraw(const TFrameInput& input) override;

private:
    int mX, mY, mRegion;
    TTimeRamp mGlow{6.0f, 0.0f, 1.0f};
    TTimeRamp mBlink{1.0f, 0.0f, 2.0f};
    float mLevel = 0.0f;
    bool mGlowing = true;
    bool mBlinking = false;
    float mTimer = 0.0f;
    float mWait = 0.0f;
};

// Thirty frames of mist shown one after another, each blending into the next.
class TCrossFadeAnimation : public TBackdropEffect {
public:
    static constexpr int kFrames = 30;

    TCrossFadeAnimation(int x, int y, int depth, float frameTime, float scale);
    void UpdateAndDraw(const TFrameInput& input) override;

private:
    void Step();

    int mX, mY, mDepth;
    float mFrameTime, mScale;
    float mElapsed = 0.0f;
    int mCurrent = 0;
    int mNext = 1;
    int mLoops = 0;
};

// A bird that crosses the upper sky now and then, along a shallow arc.
class TFlyingSilhouette : public TBackdropEffect {
public:
    explicit TFlyingSilhouette(int region);
    void UpdateAndDraw(const TFrameInput& input) override;
    float X() const { return mX; }

private:
    void NewWait();

    int mRegion;
    bool mFlying = false;
    bool mMirrored = false;
    float mX = 0.0f;
    float mSpeed = 0.0f;
    float mAmplitude = 0.0f;
    float mTimer = 0.0f;
    float mWait = 0.0f;
};

// The glow round the moon: steady at first, then slowly breathing for good.
class TPulseGlow : public TBackdropEffect {
public:
    TPulseGlow(int x, int y, int region, int depth);
    void UpdateAndDraw(const TFrameInput& input) override;
    float Alpha() const { return mAlpha; }

private:
    int mX, mY, mRegion, mDepth;
    TTimeRamp mRamp{5.0f, 0.0f, 1.0f};
    bool mPulsing = false;
    float mTimer = 0.0f;
    float mWait = 0.0f;
    float mAlpha = 0.2f;
};

} // namespace zel
