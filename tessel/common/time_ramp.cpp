/*
 * Steps the ramp's value by speed times dt and clamps it to 0..duration; the end or zero flag is
 * set only on the step that arrives there.
 */
#include "time_ramp.h"

namespace tessel {

bool TTimeRamp::Advance(float dt) {
    mReachedEnd = false;
    mReachedZero = false;
    const float old = mValue;
    float v = mValue + mSpeed * dt;
    if (v > mDuration)
        v = mDuration;
    if (v < 0.0f)
        v = 0.0f;
    mValue = v;
    if (v >= mDuration && old < mDuration)
        mReachedEnd = true;
    else if (v <= 0.0f && old > 0.0f)
        mReachedZero = true;
    return v != old;
}

} // namespace tessel
