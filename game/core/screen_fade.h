#pragma once
// The global black fade every change of screen goes through: fade to black, switch, fade to clear.
#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"

namespace zel {

class TScreenFade {
public:
    enum TState { FS_RISING, FS_BLACK, FS_FALLING, FS_CLEAR };
    static constexpr float kDuration = 0.5f;
    static constexpr int kDepth = -40000;

    void FadeToBlack() { mRamp.mSpeed = 1.0f; }
    void FadeToClear() { mRamp.mSpeed = -1.0f; }
    // Black at once (the main menu rises out of black).
    void SetBlack() { mRamp.mValue = mRamp.mDuration; }
    TState State() const;
    bool IsRunning() const {
        const TState s = State();
        return s == FS_RISING || s == FS_FALLING;
    }
    void Advance(float dt) { mRamp.Advance(dt); }
    void Draw(d3d::TGeometryKeeper& context) const;
    float Opacity() const { return mRamp.Fraction(); }

private:
    TTimeRamp mRamp{kDuration, 0.0f, -1.0f};
};

} // namespace zel
