#pragma once
// The hint button with its stored hints, the bonus pickups flying to it, the sparkle ring around a
// hinted item, and the miss-click tracker that charges random clicking.
#include <functional>
#include <vector>

#include "game/common/zel_base.h"
#include "game/core/game_options.h"
#include "game/scene/items_drawing.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TLevelState;

struct THintRing {
    TPointF mCentre;
    TTimeRamp mProgress{2.0f, 0.0f, 0.5f};
};

struct THintPickup {
    TTimeRamp mRamp{3.0f, 0.0f, 1.0f};
    TPointF mStart;
    float mRadius[10];
    float mAngle[10];
};

class THintObject {
public:
    explicit THintObject(TLevelState& level);
    void Update(const TFrameInput& input);
    // The button, the stored hints and the ring, at the HUD's panel x.
    void Draw(const TFrameInput& input, int panelX);
    // The bonus pickups on their way to the button.
    void DrawPickups(const TFrameInput& input) const;
    void UseHint();
    void AddPickup(int item);

    int ButtonX() const { return 948; }
    int ButtonY() const;
    TRect ButtonArea() const { return TRect{ButtonX(), ButtonY(), 65, 65}; }
    const std::vector<THintPickup>& Pickups() const { return mPickups; }
    int LastHinted() const { return mLastHinted; }
    // Hints spent in this level (a use with none stored or nothing to show spends none).
    int HintsUsed() const { return mHintsUsed; }

private:
    void UpdateReminder(const TFrameInput& input);
    void FollowCount(const TFrameInput& input);
    void DrawCount(const TFrameInput& input, int panelX, int y0) const;
    TLevelState& mLevel;
    std::vector<THintPickup> mPickups;
    // The stored hints when the pickups last moved: they head for the slot after these.
    int mPickupSlot = 0;
    int mHighlighted = -1;
    TTimeRamp mHighlightFade{1.0f, 0.0f, 0.0f};
    TTimeRamp mReminder{7.0f, 0.0f, 0.0f};
    bool mHoverOut = true;
    bool mHasRing = false;
    THintRing mRing;
    int mLastHinted = -1;
    int mHintsUsed = 0;
};

// Remembers recent misses; too many quick misses far apart cost time on the clock.
class TMissClickTracker {
public:
    TMissClickTracker(const TGameOptions& options, std::function<void()> penalty)
        : mOptions(options), mPenalty(std::move(penalty)) {}
    void Advance(float dt) { mClock += dt; }
    void RegisterMiss(int x, int y);
    size_t Records() const { return mRecords.size(); }
    // Every miss registered, also those already forgotten.
    int Total() const { return mTotal; }

private:
    struct TRecord {
        double mTime;
        int mX, mY;
    };
    TGameOptions mOptions;
    std::function<void()> mPenalty;
    std::vector<TRecord> mRecords;
    double mClock = 0.0;
    int mTotal = 0;
};

} // namespace zel
