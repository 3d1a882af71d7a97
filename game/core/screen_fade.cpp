/*
 * Derives the fade's state from its ramp's direction and value, and draws a black full-screen box
 * whose alpha follows the opacity.
 */
#include "screen_fade.h"

#include "game/common/screen.h"
#include "game/core/draw_context.h"

namespace zel {

TScreenFade::TState TScreenFade::State() const {
    // A positive speed means heading to black: the state is black once the ramp is at its end, and
    // rising before that.
    if (mRamp.mSpeed > 0.0f)
        return mRamp.IsAtEnd() ? FS_BLACK : FS_RISING;
    return mRamp.mValue > 0.0f ? FS_FALLING : FS_CLEAR;
}

void TScreenFade::Draw(d3d::TGeometryKeeper& context) const {
    const float opacity = Opacity();
    if (opacity <= 0.01f)
        return;
    // An opacity of 0.5 gives 127, so the colour is 0x7F000000, which is black at that alpha.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int>(opacity * 255.0f) & 0xFF);
    DrawBox(context, alpha << 24, 0, 0, kScreenWidth, kScreenHeight, kDepth);
}

} // namespace zel
