#pragma once
// The moving picture of the city map behind the bar and the windows: the town, the sea and its
// ripples, drifting clouds, flickering city lights, the haunted house with its fog and light, chimney
// smoke, harbour lamps, a gull, a ship's light, and the location bar's frame.
#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TMapDecorations {
public:
    static constexpr int kSmokeEmitters = 6;
    static constexpr int kPuffsPerEmitter = 5;
    // The open-location count from which the later city picture is shown.
    static constexpr int kLateBackgroundFrom = 19;

    TMapDecorations();
    // Advances the animations by the frame time and draws every layer.
    void Update(const TFrameInput& input, int openCount);

private:
    float mTime = 0.0f;
    float mPuffAge[kSmokeEmitters][kPuffsPerEmitter] = {};
};

} // namespace zel
