#pragma once
// Mouse buttons of one frame, for minigames that drag or tell the buttons apart.
#include "tessel/main_loop/frame_input.h"

namespace zel {
namespace minigame {

// Whether that button went down (down = true) or up (down = false) in this frame.
inline bool ButtonEvent(const tessel::TFrameInput& input, tessel::TMouseButton button, bool down) {
    for (int i = 0; i < input.mMouseEventCount; ++i) {
        const tessel::TMouseEvent& e = input.mMouseEvents[i];
        if (e.mType == tessel::ME_BUTTON && e.mButton == button && e.mDown == down)
            return true;
    }
    return false;
}

} // namespace minigame
} // namespace zel
