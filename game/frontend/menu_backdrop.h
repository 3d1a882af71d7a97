#pragma once
// The main menu's backdrop: the night town in layers, fog drifting both ways in front of the quay,
// clouds behind everything, and the effects that keep it alive.
#include <memory>
#include <vector>

#include "game/frontend/backdrop_effects.h"

namespace zel {

class TMenuBackdrop {
public:
    TMenuBackdrop();

    // Advances the scrolling layers and every effect by the frame time and draws them.
    void UpdateAndDraw(const TFrameInput& input);

    const std::vector<std::unique_ptr<TBackdropEffect>>& Effects() const { return mEffects; }
    const TTimeRamp& Scroll(int i) const { return mScroll[i]; }

private:
    TTimeRamp mScroll[3];
    std::vector<std::unique_ptr<TBackdropEffect>> mEffects;
};

} // namespace zel
