#pragma once
// What happens on screen after an item is found: its glow on the spot, the flight of sparkles to the
// basket (or the astral vanish), the sparkle emitters, the trace lines' line drawing and the wobble
// of sign points.
#include <vector>

#include "game/common/zel_base.h"
#include "game/scene/items_drawing.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TLevelState;

struct TParticle {
    TPointF mStart;
    TPointF mVelocity;
    TTimeRamp mLife;
};

// Emits sparkles in fixed steps of 1/60 s: a basket trail along its arc, or a glow around an item.
class TSparkleEmitter {
public:
    enum TKind { EK_TRAIL, EK_GLOW };
    TSparkleEmitter(TKind kind, TPointF start, TPointF target, TPointF size);
    void Update(float dt);
    void Draw(d3d::TGeometryKeeper& context, const d3d::TSprite& sparkle) const;
    bool AllParticlesEnded() const;

private:
    void Step();
    TKind mKind;
    TPointF mStart, mTarget, mCurrent, mSize;
    std::vector<TParticle> mParticles;
    float mAccumulator = 0.0f;
    TTimeRamp mProgress;
    int mBudget;
    int mEmitted = 0;
};

// The basket point the found items fly to.
constexpr float kBasketTargetX = 935.0f;
constexpr float kBasketTargetY = 683.0f;

// One found item from its click until its effect has ended.
class TFlyingItem {
public:
    TFlyingItem(TLevelState& level, int item);
    // Advances the record; false once it is finished.
    bool Update(const TFrameInput& input);
    void Draw(d3d::TGeometryKeeper& context) const;
    bool Finished() const;
    int Item() const { return mItem; }
    const TTimeRamp& Glow() const { return mGlow; }
    bool Landed() const { return mLanded; }

private:
    bool Waiting() const;
    TLevelState& mLevel;
    int mItem;
    TTimeRamp mFlight{1.0f, 0.0f, 1.0f};
    bool mFlightStarted = false;
    bool mLanded;
    TTimeRamp mGlow{1.5f, 0.0f, 1.0f};
    TSparkleEmitter mGlowEmitter;
    bool mStartSoundPending = true;
    std::vector<TSparkleEmitter> mTrail; // basket types only, once the flight starts
};

// The slow wobble of the points of a sign.
class TPointRotation {
public:
    void Init(int n);
    void Update(float dt);
    float Angle(int i) const;
    TPointF Offset(int i) const;
    int Size() const { return static_cast<int>(mPoints.size()); }

private:
    struct TPoint {
        float mPhase[2];
        float mDirection[2];
        float mAngle[2];
    };
    const TPoint& At(int i) const;
    TTimeRamp mA, mB;
    float mRadius = 3.0f;
    std::vector<TPoint> mPoints;
};

// A line picture stretched from A to B, additive.
void DrawLine(d3d::TGeometryKeeper& context, const d3d::TSprite& picture, TPointF a, TPointF b, int depth,
              float opacity);

} // namespace zel
