/*
 * Plays out what follows a found item. TFlyingItem runs a glow ramp and then a flight ramp, and
 * owns sparkle emitters. The emitters turn frame time into fixed 1/60 s steps that move a trail
 * head along an arc and release particles. The owner calls Update and then Draw each frame; both
 * read the level's options and sign states, and Update calls back into the level for sounds and
 * the basket glow. TPointRotation loops two angles for each sign point, and DrawLine stretches a
 * picture between two points.
 */
#include "disappear_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/audio/sounds_global.h"
#include "game/scene/level_state.h"
#include "game/scene/scene_hud.h"

namespace zel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kStep = 1.0f / 60.0f;
// Sparks fly in front of the scene and the HUD (smaller depths are nearer).
constexpr int kSparkleDepth = 195;

// Each axis starts in -299..100, which leans directions towards negative x and y, and the vector
// is then scaled to length 100: (-30, 40) becomes (-60, 80). If both draws are 0, the zero vector
// comes back unscaled.
TPointF RandomVelocity() {
    float x = static_cast<float>(100 - std::rand() % 400);
    float y = static_cast<float>(100 - std::rand() % 400);
    const float len = std::sqrt(x * x + y * y);
    if (len > 0.0f)
        x = x * 100.0f / len, y = y * 100.0f / len;
    return TPointF{x, y};
}

} // namespace

// Trail emitters get the shorter progress ramp (1.0 against 1.5) and a budget of 100 sparkles;
// glow emitters get 30.
TSparkleEmitter::TSparkleEmitter(TKind kind, TPointF start, TPointF target, TPointF size)
    : mKind(kind), mStart(start), mTarget(target), mCurrent(start), mSize(size),
      mProgress(kind == EK_TRAIL ? 1.0f : 1.5f, 0.0f, 1.0f), mBudget(kind == EK_TRAIL ? 100 : 30) {}

void TSparkleEmitter::Step() {
    mProgress.Advance(kStep);
    if (mKind == EK_TRAIL) {
        const float f = mProgress.Fraction();
        // The head moves straight from start to target plus a bow that is 0 at both ends and 160 *
        // 0.25 = 40 at f = 0.5. The bow is added to x and taken from y.
        const float arc = 160.0f * (0.25f - (0.5f - f) * (0.5f - f));
        mCurrent.x = mStart.x + (mTarget.x - mStart.x) * f + arc;
        mCurrent.y = mStart.y + (mTarget.y - mStart.y) * f - arc;
    }
    for (TParticle& p : mParticles)
        p.mLife.Advance(kStep);
    // Emission aims at sqrt(progress) * budget, so sparkles come early: at progress 0.25 a trail
    // already aims at 50 of its 100. At most one sparkle leaves per step.
    if (std::sqrt(mProgress.Fraction()) * static_cast<float>(mBudget) > static_cast<float>(mEmitted)) {
        TParticle p;
        p.mVelocity = RandomVelocity();
        if (mKind == EK_TRAIL) {
            p.mStart = mCurrent;
            p.mLife = TTimeRamp(1.0f, 0.0f, 1.0f);
        } else {
            // A glow sparkle starts anywhere in a square centred on mStart whose side is the mean
            // of the item's width and height.
            const float s = (mSize.x + mSize.y) / 2.0f;
            const float rx = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) - 0.5f;
            const float ry = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) - 0.5f;
            p.mStart = TPointF{mStart.x + rx * s, mStart.y + ry * s};
            p.mLife = TTimeRamp(1.5f, 0.0f, 1.0f);
        }
        mParticles.push_back(p);
        ++mEmitted;
    }
}

void TSparkleEmitter::Update(float dt) {
    mAccumulator += dt;
    while (mAccumulator >= kStep) {
        mAccumulator -= kStep;
        Step();
    }
}

bool TSparkleEmitter::AllParticlesEnded() const {
    return std::all_of(mParticles.begin(), mParticles.end(),
                       [](const TParticle& p) { return p.mLife.IsAtEnd(); });
}

// Ended particles are skipped but never removed. Each sits at its start plus velocity times its
// life value. It stays opaque for the first half of its life and then fades, so f = 0.75 gives
// alpha 0.5.
void TSparkleEmitter::Draw(d3d::TGeometryKeeper& context, const d3d::TSprite& sparkle) const {
    for (const TParticle& p : mParticles) {
        if (p.mLife.IsAtEnd())
            continue;
        const float f = p.mLife.Fraction();
        d3d::TDrawParams params;
        params.mScale = 0.7f;
        params.mHAlign = 1;
        params.mVAlign = 1;
        params.SetAlpha(f < 0.5f ? 1.0f : 2.0f * (1.0f - f));
        params.mDestBlend = d3d::BLEND_ONE;
        context.DrawSprite(sparkle, p.mStart.x + p.mVelocity.x * p.mLife.mValue,
                           p.mStart.y + p.mVelocity.y * p.mLife.mValue, kSparkleDepth, params);
    }
}

// Astral items count as landed from the start, so only basket items ever restart the basket glow.
TFlyingItem::TFlyingItem(TLevelState& level, int item)
    : mLevel(level), mItem(item), mLanded(level.Options().mDisappearType == DT_TO_ASTRAL),
      mGlowEmitter(TSparkleEmitter::EK_GLOW, level.EffectCentre(item), TPointF{},
                   level.Drawing().ScreenSize(item)) {}

// Such an item is frozen: Update returns early and Draw shows the sign outline instead of the
// effect.
bool TFlyingItem::Waiting() const {
    return mLevel.IsSignType() && !mLevel.States()[static_cast<size_t>(mItem)].mSignDone;
}

bool TFlyingItem::Finished() const {
    if (!mFlight.IsAtEnd())
        return false;
    return std::all_of(mTrail.begin(), mTrail.end(),
                       [](const TSparkleEmitter& e) { return e.AllParticlesEnded(); });
}

// From 20% of the glow its sparkles run. Past 70% the start sound plays and the trail is set up,
// each once, and the flight advances. A waiting item returns true.
bool TFlyingItem::Update(const TFrameInput& input) {
    if (Waiting())
        return true;
    const float dt = input.mDt;
    mGlow.Advance(dt);
    if (mGlow.Fraction() >= 0.2f)
        mGlowEmitter.Update(dt);
    if (mGlow.mValue > 0.7f * mGlow.mDuration) {
        if (mStartSoundPending) {
            mLevel.PlaySound(GSE_ITEM_START_FLIGHT);
            mStartSoundPending = false;
        }
        if (!mFlightStarted) {
            mFlightStarted = true;
            if (mLevel.Options().mDisappearType == DT_TO_BASKET)
                mTrail.emplace_back(TSparkleEmitter::EK_TRAIL, mLevel.EffectCentre(mItem),
                                    TPointF{kBasketTargetX, kBasketTargetY}, TPointF{});
        }
        mFlight.Advance(dt);
    }
    for (TSparkleEmitter& e : mTrail)
        e.Update(dt);
    // Astral items never fly on their own: the flight is forced to its end once the glow ends, so
    // Finished can hold in the same frame.
    if (mLevel.Options().mDisappearType == DT_TO_ASTRAL) {
        if (mGlow.IsAtEnd())
            mFlight.mValue = mFlight.mDuration;
    } else if (!mLanded && mFlight.IsAtEnd()) {
        mLanded = true;
        mLevel.RestartBasketGlow();
    }
    return !Finished();
}

void TFlyingItem::Draw(d3d::TGeometryKeeper& context) const {
    const TItemsDrawing& drawing = mLevel.Drawing();
    const TPointF centre = mLevel.EffectCentre(mItem);
    const float offsetX = mLevel.ViewOffsetX(mItem);
    if (Waiting()) {
        drawing.Draw(context, mItem, 200, TItemDrawStyle{}, offsetX);
        if (!mLevel.States()[static_cast<size_t>(mItem)].mConnected)
            return;
        TItemDrawStyle glow;
        glow.mSolid = true;
        const int alpha = static_cast<int>(mLevel.mSignPulse.Fraction() * 255.0f) & 0xFF;
        glow.mSolidColour = static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
        glow.mDestBlend = d3d::BLEND_ONE;
        // Draws eight copies shifted by 2 px (the -2..2 grid without its centre), one depth behind
        // the item. They are white with alpha taken from the sign pulse, so a pulse of 0.5 gives
        // 127.
        for (int dx = -2; dx <= 2; dx += 2)
            for (int dy = -2; dy <= 2; dy += 2)
                if (dx || dy) {
                    glow.mShiftX = static_cast<float>(dx);
                    glow.mShiftY = static_cast<float>(dy);
                    drawing.Draw(context, mItem, 201, glow, offsetX);
                }
        return;
    }
    const float g = mGlow.Fraction();
    TItemDrawStyle style;
    // The item keeps its size for the first half of the glow and then grows to double: g = 0.75
    // gives 1.5.
    style.mScale = 1.0f + std::min(1.0f, std::max(0.0f, 2.0f * g - 1.0f));
    style.mOverrideSpecular = true;
    // Packs alpha (1 - g) * 255, green 128g and blue 255g; g = 0.5 gives 0x7F00407F.
    style.mSpecular = static_cast<uint32_t>(static_cast<int>((1.0f - g) * 255.0f) & 0xFF) << 24 |
                      static_cast<uint32_t>(static_cast<int>(128.0f * g) & 0xFF) << 8 |
                      static_cast<uint32_t>(static_cast<int>(255.0f * g) & 0xFF);
    style.mGlowStage = true;
    drawing.Draw(context, mItem, 200, style, offsetX);

    if (!mGlow.IsAtEnd()) {
        const TPointF size = drawing.ScreenSize(mItem);
        const float k = 0.013f * g * std::sqrt(size.x * size.x + size.y * size.y);
        // Two rays turn opposite ways by pi * g, and the third turns a third as far at twice their
        // size. All three fade as 1 - g^4.
        const float angles[3] = {kPi * g, -kPi * g, kPi * g / 3.0f};
        const float scales[3] = {2.0f * k, 2.0f * k, 4.0f * k};
        for (int i = 0; i < 3; ++i) {
            const d3d::TSprite& ray = mLevel.Art().Region(kRegionFoundRay0 + i);
            const d3d::TSprite cut = ray.SubRegion(1, 1, ray.mWidth - 2, ray.mHeight - 2);
            d3d::TDrawParams params;
            params.mHAlign = 1;
            params.mVAlign = 1;
            params.mAngle = angles[i];
            params.mScale = scales[i];
            params.SetAlpha(1.0f - g * g * g * g);
            params.mDestBlend = d3d::BLEND_ONE;
            context.DrawSprite(cut, centre.x, centre.y, 195 - i, params);
        }
    }
    const d3d::TSprite& sparkle = mLevel.Art().Region(kRegionSparkle);
    mGlowEmitter.Draw(context, sparkle);
    for (const TSparkleEmitter& e : mTrail)
        e.Draw(context, sparkle);
}

// Each point gets two random phases in 0..2pi and two random signs, and its angles start at the
// phases.
void TPointRotation::Init(int n) {
    if (n <= 0)
        ThrowError("Negative radius and size not allowed in TPointRotation::Init");
    mPoints.resize(static_cast<size_t>(n));
    mA = TTimeRamp(1.0f, 0.0f, 0.3f);
    mB = TTimeRamp(1.0f, 0.0f, 0.1f);
    mRadius = 3.0f;
    for (TPoint& p : mPoints)
        for (int k = 0; k < 2; ++k) {
            p.mPhase[k] = static_cast<float>(std::rand() % 32768) * 2.0f * kPi / 32767.0f;
            p.mDirection[k] = std::rand() % 2 ? 1.0f : -1.0f;
            p.mAngle[k] = p.mPhase[k];
        }
}

// A ramp that reaches its end is reset to 0, so both loop. Each loop gives a full turn in the
// point's own direction.
void TPointRotation::Update(float dt) {
    for (TTimeRamp* r : {&mA, &mB}) {
        r->Advance(dt);
        if (r->IsAtEnd())
            r->mValue = 0.0f;
    }
    for (TPoint& p : mPoints) {
        p.mAngle[0] = p.mPhase[0] + mB.Fraction() * p.mDirection[0] * 2.0f * kPi;
        p.mAngle[1] = p.mPhase[1] + mA.Fraction() * p.mDirection[1] * 2.0f * kPi;
    }
}

const TPointRotation::TPoint& TPointRotation::At(int i) const {
    if (i < 0 || i >= Size())
        ThrowError("wring rotators index %d", i);
    return mPoints[static_cast<size_t>(i)];
}

float TPointRotation::Angle(int i) const {
    return At(i).mAngle[0];
}

// Places the point on a circle of radius 3 at its second angle: angle 0 gives (3, 0).
TPointF TPointRotation::Offset(int i) const {
    const float a = At(i).mAngle[1];
    return TPointF{mRadius * std::cos(a), mRadius * std::sin(a)};
}

void DrawLine(d3d::TGeometryKeeper& context, const d3d::TSprite& picture, TPointF a, TPointF b, int depth,
              float opacity) {
    // The copy is widened to the distance from b to a, truncated, then anchored at b and turned
    // towards a: a = (3, 4) and b = (0, 0) give width 5.
    d3d::TSprite line = picture;
    line.mWidth = static_cast<int>(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)));
    d3d::TDrawParams params;
    params.mHAlign = 0;
    params.mVAlign = 1;
    params.mAngle = std::atan2(a.y - b.y, a.x - b.x);
    params.SetAlpha(opacity);
    params.mDestBlend = d3d::BLEND_ONE;
    context.DrawSprite(line, b.x, b.y, depth, params);
}

} // namespace zel
