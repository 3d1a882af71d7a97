#pragma once

namespace tessel {

// The animation clock of almost every moving element: a value moving between 0 and a duration.
struct TTimeRamp {
    float mDuration = 0.0f;
    float mValue = 0.0f;
    float mSpeed = 0.0f;
    bool mReachedEnd = false;
    bool mReachedZero = false;

    TTimeRamp() = default;
    TTimeRamp(float duration, float value, float speed) : mDuration(duration), mValue(value), mSpeed(speed) {}

    // Moves the value by speed * dt within 0..duration; returns whether it changed.
    bool Advance(float dt);
    float Fraction() const { return mDuration == 0.0f ? 0.0f : mValue / mDuration; }
    bool IsAtEnd() const { return mValue >= mDuration; }
    bool IsAtZero() const { return mValue <= 0.0f; }
};

} // namespace tessel
