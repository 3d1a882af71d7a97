/*
 * Animates and draws menu backdrop effects, each an object whose UpdateAndDraw is called once per
 * frame with that frame's time step. The effects are flickering lamps, a group of lamps taking
 * turns, twinkling glints, a cross-faded mist loop, a silhouette that flies across now and then,
 * and a slow glow pulse. Each keeps its own timers and draws its waits and choices from std::rand.
 * All drawing goes through Keeper, so a frame without a main loop runs the same update logic with
 * nothing drawn.
 */
#include "backdrop_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

namespace global = regions::global;

constexpr int kLightDepth = 950;
constexpr int kTwinkleDepth = 930;
constexpr int kSilhouetteDepth = 1020;
constexpr float kSilhouetteBaseY = 80.0f;
constexpr float kPi = 3.14159265358979f;

// Effects draw only in a frame that has a batcher (tests drive them without one).
d3d::TGeometryKeeper* Keeper(const TFrameInput& input) {
    return input.mMainLoop ? &DrawContext(input) : nullptr;
}

void DrawWithAlpha(const TFrameInput& input, int region, float x, float y, int depth, float alpha) {
    if (d3d::TGeometryKeeper* keeper = Keeper(input)) {
        d3d::TDrawParams params;
        params.SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
        keeper->DrawSprite(Ui().Region(region), x, y, depth, params);
    }
}

// One {x, y} screen position per group lamp index, matching the regions kMenuGroupLight0 + index.
const int kGroupPositions[TLightGroup::kCount][2] = {{244, 290}, {477, 308}, {691, 348},
                                                     {721, 453}, {529, 510}, {557, 430}};

} // namespace

// ---- flicker light

TFlickerLight::TFlickerLight(int x, int y, int region, float flickerTime, float dimTime, float flickerDepth)
    : mX(x), mY(y), mRegion(region), mFlickerTime(flickerTime), mDimTime(dimTime),
      mFlickerDepth(flickerDepth) {
    NewWait();
}

void TFlickerLight::NewWait() {
    // Waits run from 2.0 to 5.98 seconds: 2 plus 0 to 199 steps of 0.02.
    mWait = 2.0f + static_cast<float>(std::rand() % 200) * 0.02f;
    mTimer = 0.0f;
}

void TFlickerLight::UpdateAndDraw(const TFrameInput& input) {
    const float dt = input.mDt;
    mAlpha = 1.0f;
    // A flicker raises the ramp at speed 10 and drops it at -30, once per flash, and after the
    // last flash the light goes back to waiting. Alpha dips by the ramp fraction times
    // mFlickerDepth.
    if (mFlickering) {
        mRamp.Advance(dt);
        if (mRamp.mReachedEnd)
            mRamp.mSpeed = -30.0f;
        if (mRamp.mReachedZero) {
            --mFlashes;
            mRamp.mSpeed = 10.0f;
            if (mFlashes < 1)
                mFlickering = false;
        }
        mAlpha = 1.0f - mRamp.Fraction() * mFlickerDepth;
    } else if (mDimming) {
        mRamp.Advance(dt);
        if (mRamp.mReachedEnd)
            mRamp.mSpeed = -10.0f;
        if (mRamp.mReachedZero)
            mDimming = false;
        mAlpha = 1.0f - mRamp.Fraction();
    } else {
        mTimer += dt;
        if (mTimer >= mWait) {
            mRamp.mValue = 0.0f;
            // One wait in four ends in a dim, and the rest end in a flicker of 1 to 3 flashes. The
            // next wait is drawn at once but only counts after the effect ends, because the timer
            // runs only while the light is idle.
            if (std::rand() % 4 == 0) {
                mDimming = true;
                mRamp.mSpeed = 1.2f;
                mRamp.mDuration = mDimTime;
            } else {
                mFlickering = true;
                mRamp.mSpeed = 10.0f;
                mRamp.mDuration = mFlickerTime;
                mFlashes = std::rand() % 3 + 1;
            }
            NewWait();
        }
    }
    DrawWithAlpha(input, mRegion, static_cast<float>(mX), static_cast<float>(mY), kLightDepth, mAlpha);
}

// ---- light group

TLightGroup::TLightGroup() {
    for (int k = 0; k < kCount; ++k) {
        mLights[k].mWait = 6.0f + static_cast<float>(std::rand() % 400) * 0.02f;
        mOffList.push_back(k);
    }
    NewGroupWait();
    // Toggle switches lamps on until three are on, then, finding exactly three, switches on a
    // fourth, so the group opens with four lamps fading in.
    Toggle();
}

void TLightGroup::NewGroupWait() {
    mWait = 3.0f + static_cast<float>(std::rand() % 300) * 0.02f;
    mTimer = 0.0f;
}

int TLightGroup::Pick(std::vector<int>& from, std::vector<int>& to) {
    const int size = static_cast<int>(from.size());
    // A random entry is taken, stepping one place further (wrapping) when it is the lamp moved
    // last. A lamp is therefore never moved twice in a row unless the list holds only that lamp.
    int position = std::rand() % size;
    if (from[static_cast<size_t>(position)] == mLastPicked)
        position = (position + 1) % size;
    const int light = from[static_cast<size_t>(position)];
    from.erase(from.begin() + position);
    to.push_back(light);
    mLastPicked = light;
    return light;
}

void TLightGroup::SwitchOn() {
    TLight& light = mLights[Pick(mOffList, mOnList)];
    light.mFade.mSpeed = 4.0f;
    light.mFadingIn = true;
    light.mFadingOut = false;
    light.mOn = true;
}

void TLightGroup::SwitchOff() {
    // The lamp leaves the on list at once but keeps mOn until its fade reaches zero, so it still
    // draws and LitCount still counts it. SwitchOn may pick it again mid-fade and reverse the
    // fade.
    TLight& light = mLights[Pick(mOnList, mOffList)];
    light.mFade.mSpeed = -3.0f;
    light.mFadingOut = true;
    light.mFadingIn = false;
}

// After construction, each call moves the on count between 4 and 3: from four one lamp is switched
// off, and from three one is switched on.
void TLightGroup::Toggle() {
    while (mOnList.size() < 3)
        SwitchOn();
    if (mOnList.size() == 3)
        SwitchOn();
    else if (mOnList.size() >= 4)
        SwitchOff();
}

int TLightGroup::LitCount() const {
    int lit = 0;
    for (const TLight& light : mLights)
        lit += light.mOn ? 1 : 0;
    return lit;
}

void TLightGroup::UpdateAndDraw(const TFrameInput& input) {
    const float dt = input.mDt;
    mTimer += dt;
    if (mTimer >= mWait) {
        Toggle();
        NewGroupWait();
    }
    for (int k = 0; k < kCount; ++k) {
        TLight& light = mLights[k];
        float alpha = 1.0f;
        if (light.mFadingIn) {
            light.mFade.Advance(dt);
            alpha = light.mFade.Fraction();
            if (light.mFade.IsAtEnd())
                light.mFadingIn = false;
        }
        if (light.mFadingOut) {
            light.mFade.Advance(dt);
            alpha = light.mFade.Fraction();
            if (light.mFade.IsAtZero()) {
                light.mFadingOut = false;
                light.mOn = false;
            }
        }
        // A flicker dips the lamp to half of its current fade level and back.
        if (light.mFlickering) {
            light.mFlicker.Advance(dt);
            alpha = (1.0f - light.mFlicker.Fraction() * 0.5f) * light.mFade.Fraction();
            if (light.mFlicker.mReachedEnd)
                light.mFlicker.mSpeed = -5.0f;
            if (light.mFlicker.mReachedZero) {
                light.mFlickering = false;
                light.mFlicker.mSpeed = 3.0f;
            }
        }
        if (!light.mOn)
            continue;
        // Only lit lamps count towards a flicker; each flicker draws a new wait of 6.0 to 13.98
        // seconds.
        light.mTimer += dt;
        if (light.mTimer >= light.mWait) {
            light.mFlickering = true;
            light.mWait = 6.0f + static_cast<float>(std::rand() % 400) * 0.02f;
            light.mTimer = 0.0f;
        }
        DrawWithAlpha(input, global::kMenuGroupLight0 + k, static_cast<float>(kGroupPositions[k][0]),
                      static_cast<float>(kGroupPositions[k][1]), kLightDepth, alpha);
    }
}

// ---- twinkle

TTwinkle::TTwinkle(int x, int y, int region) : mX(x), mY(y), mRegion(region) {
    mWait = 1.0f + static_cast<float>(std::rand() % 100) * 0.02f;
}

void TTwinkle::UpdateAndDraw(const TFrameInput& input) {
    const float dt = input.mDt;
    // While glowing, the level swings up at 2 and down at -1. When glowing stops, mLevel keeps its
    // last value.
    if (mGlowing) {
        mGlow.Advance(dt);
        if (mGlow.mReachedEnd)
            mGlow.mSpeed = -1.0f;
        if (mGlow.mReachedZero)
            mGlow.mSpeed = 2.0f;
        mLevel = mGlow.Fraction();
    }
    float alpha = mLevel;
    if (mBlinking) {
        mBlink.Advance(dt);
        if (mBlink.mReachedEnd)
            mBlink.mSpeed = -4.0f;
        if (mBlink.mReachedZero) {
            mBlinking = false;
            mBlink.mSpeed = 2.0f;
        }
        alpha = (1.0f - mBlink.Fraction()) * mLevel;
    } else {
        mTimer += dt;
        if (mTimer >= mWait) {
            // Half the waits start glowing and the other half stop it. A third of those also
            // blink, so one wait in six ends in a blink, during which the wait timer is paused.
            if (std::rand() % 2 == 0) {
                mGlowing = true;
            } else {
                if (std::rand() % 3 == 0)
                    mBlinking = true;
                mGlowing = false;
            }
            mWait = 1.0f + static_cast<float>(std::rand() % 100) * 0.02f;
            mTimer = 0.0f;
        }
    }
    if (d3d::TGeometryKeeper* keeper = Keeper(input)) {
        d3d::TDrawParams params;
        params.mSrcBlend = d3d::BLEND_SRCALPHA;
        params.mDestBlend = d3d::BLEND_ONE; // the glints add light to the sky
        params.SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
        keeper->DrawSprite(Ui().Region(mRegion), static_cast<float>(mX), static_cast<float>(mY),
                           kTwinkleDepth, params);
    }
}

// ---- cross-fade animation

TCrossFadeAnimation::TCrossFadeAnimation(int x, int y, int depth, float frameTime, float scale)
    : mX(x), mY(y), mDepth(depth), mFrameTime(frameTime), mScale(scale) {
    mCurrent = std::rand() % kFrames;
    Step();
}

void TCrossFadeAnimation::Step() {
    if (++mCurrent >= kFrames) {
        mCurrent = 0;
        ++mLoops;
    }
    mNext = (mCurrent + 1) % kFrames;
}

void TCrossFadeAnimation::UpdateAndDraw(const TFrameInput& input) {
    mElapsed += input.mDt;
    // A long frame can pass several animation frames; the remainder stays in mElapsed.
    while (mElapsed > mFrameTime) {
        mElapsed -= mFrameTime;
        Step();
    }
    d3d::TGeometryKeeper* keeper = Keeper(input);
    if (!keeper)
        return;
    // With mFrameTime 0.5 and mElapsed 0.2, t = 0.4, so the current frame draws at alpha 0.6 and
    // the next frame, one depth above, draws at 0.4.
    const float t = mElapsed / mFrameTime;
    d3d::TDrawParams params;
    params.mColour = 0xFFD0D0D0u;
    params.mScale = mScale;
    params.SetAlpha(1.0f - t);
    keeper->DrawSprite(Ui().Region(global::kMenuMistFrame0 + mCurrent), static_cast<float>(mX),
                       static_cast<float>(mY), mDepth, params);
    params.SetAlpha(t);
    keeper->DrawSprite(Ui().Region(global::kMenuMistFrame0 + mNext), static_cast<float>(mX),
                       static_cast<float>(mY), mDepth + 1, params);
}

// ---- flying silhouette

TFlyingSilhouette::TFlyingSilhouette(int region) : mRegion(region) {
    NewWait();
}

void TFlyingSilhouette::NewWait() {
    mWait = 15.0f + static_cast<float>(std::rand() % 21);
    mTimer = 0.0f;
}

void TFlyingSilhouette::UpdateAndDraw(const TFrameInput& input) {
    if (mFlying) {
        mX += mSpeed * input.mDt;
        // The path is half a sine wave over the screen width: y is kSilhouetteBaseY at both edges
        // and kSilhouetteBaseY + mAmplitude at mid-screen, so with mAmplitude -40 it is 40.
        const float y = std::sin(mX / static_cast<float>(kScreenWidth) * kPi) * mAmplitude + kSilhouetteBaseY;
        if (d3d::TGeometryKeeper* keeper = Keeper(input)) {
            d3d::TDrawParams params;
            params.mHAlign = params.mVAlign = 1;
            const d3d::TSprite& region = Ui().Region(mRegion);
            keeper->DrawSprite(mMirrored ? region.Mirrored() : region, mX, y, kSilhouetteDepth, params);
        }
        // Only the edge it flies towards ends the flight, so a frozen frame at its start does not.
        if ((mSpeed < 0.0f && mX <= 0.0f) || (mSpeed > 0.0f && mX >= static_cast<float>(kScreenWidth)))
            mFlying = false;
        return;
    }
    mTimer += input.mDt;
    if (mTimer < mWait)
        return;
    const bool leftwards = std::rand() % 2 == 0;
    // The speed is 160 to 199 per second and the amplitude is -30 to -54. A rightward flight
    // negates the speed and draws the mirrored sprite.
    mSpeed = -static_cast<float>(std::rand() % 40) - 160.0f;
    mAmplitude = -static_cast<float>(std::rand() % 25) - 30.0f;
    if (leftwards) {
        mMirrored = false;
        mX = static_cast<float>(kScreenWidth);
    } else {
        mSpeed = -mSpeed;
        mMirrored = true;
        mX = 0.0f;
    }
    mFlying = true;
    // The next wait is set now, but its timer only runs once the flight is over, so waits of 15 to
    // 35 seconds separate flights.
    NewWait();
}

// ---- pulse glow

TPulseGlow::TPulseGlow(int x, int y, int region, int depth) : mX(x), mY(y), mRegion(region), mDepth(depth) {
    // The first pulse starts after 10 to 19 seconds. From then on the glow keeps pulsing, because
    // mPulsing is never cleared.
    mWait = 10.0f + static_cast<float>(std::rand() % 10);
}

void TPulseGlow::UpdateAndDraw(const TFrameInput& input) {
    if (!mPulsing) {
        mTimer += input.mDt;
        mPulsing = mTimer >= mWait;
    }
    mAlpha = 0.2f;
    if (mPulsing) {
        mRamp.Advance(input.mDt);
        if (mRamp.mReachedEnd)
            mRamp.mSpeed = -1.0f;
        if (mRamp.mReachedZero)
            mRamp.mSpeed = 1.0f;
        // A ramp fraction of 0 to 1 maps alpha to 0.2 to 0.4, with the idle level at the bottom of
        // the pulse.
        mAlpha = (mRamp.Fraction() + 1.0f) * 0.2f;
    }
    DrawWithAlpha(input, mRegion, static_cast<float>(mX), static_cast<float>(mY), mDepth, mAlpha);
}

} // namespace zel
