#pragma once
// The note that a trophy was earned: a small plate that slides in at the right, stays a few
// seconds and slides out; a click on it sends it away at once (and goes no further). Trophies earned
// together follow one another.
#include "game/common/zel_base.h"
#include "tessel/common/point_rect.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TTrophyToast {
public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kWidth = 330;
    static constexpr int kHeight = 84;
    static constexpr int kMargin = 10;
    // Below the top row of the screens: the dialog's Skip, the level clock, the map's window count.
    static constexpr int kTop = 48;

    // Once a frame before the screens take their input: a click on the plate is taken here.
    void Update(TFrameInput& input);

    // The trophy shown, or -1.
    int Shown() const { return mTrophy; }
    // Where the plate stands now.
    TRect Area() const;

private:
    void Draw(const TFrameInput& input) const;

    int mTrophy = -1;
    float mAge = 0.0f;
};

} // namespace zel
