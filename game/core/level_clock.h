#pragma once
// The level clock of a timed scene, with the display of a miss-click penalty running down.
#include "game/common/zel_base.h"
#include "game/core/scene_art.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TLevelClock {
public:
    static constexpr float kPenaltyDisplay = 2.5f;

    // Checks the two number formats the clock and the counter use; draws with the art given (the
    // running game's unless told).
    explicit TLevelClock(float timeout, TSceneArt art = GameSceneArt());

    void Update(float dt);
    void Draw(const TFrameInput& input, int hudX);
    bool TimedOut() const { return Remaining() <= 0.0f; }
    float Remaining() const { return mMain.mDuration - mMain.mValue; }
    // Takes time off the clock unless too little is left or a penalty is still shown.
    void ApplyPenalty(float penaltyTime);
    bool PenaltyShowing() const { return !mPenalty.IsAtEnd(); }
    // The time the clock shows, in whole seconds (the penalty runs down smoothly).
    int DisplayedSeconds() const;

private:
    TSceneArt mArt;
    TTimeRamp mMain;
    TTimeRamp mPenalty{kPenaltyDisplay, kPenaltyDisplay, 1.0f};
    float mPenaltyTime = 0.0f;
};

// "%02d:%02d" of whole seconds (minutes and seconds of the absolute value).
std::wstring FormatClock(int seconds);

} // namespace zel
