/*
 * Moves a panel from above the screen to its centred rest position and then down off the bottom,
 * driven by three time ramps. Open restarts the show ramp, Close starts the hide ramp, and after
 * the hide the final ramp runs out before the panel turns inactive.
 */
#include "slide_panel.h"

#include <algorithm>

#include "game/common/screen.h"
#include "game/frontend/ui_resources.h"

namespace zel {

TSlidePanel::TSlidePanel(int width, int height)
    : mWidth(width), mHeight(height), mRestX((kScreenWidth - width) / 2),
      mRestY((kScreenHeight - height) / 2), mX(mRestX), mY(mRestY) {}

void TSlidePanel::Open() {
    Ui().PlaySound(GSE_MESSAGE_BOX_MOVE_SHOW);
    // Every ramp is reset, so reopening during a close starts the drop over.
    mShow.mValue = 0.0f;
    mActive = true;
    mHide.mValue = 0.0f;
    mHide.mSpeed = 0.0f;
    mFinal.mValue = 0.0f;
}

void TSlidePanel::Close() {
    Ui().PlaySound(GSE_MESSAGE_BOX_MOVE_HIDE);
    mHide.mSpeed = 1.0f;
}

void TSlidePanel::Update(float dt) {
    mShow.Advance(dt);
    mHide.Advance(dt);
    // The final ramp starts only after the hide ends, keeping the panel active a little longer
    // before it turns off.
    if (mHide.IsAtEnd()) {
        mFinal.Advance(dt);
        if (mFinal.IsAtEnd())
            mActive = false;
    }
    const float s = mShow.Fraction();
    const float u = mHide.Fraction();
    mX = mRestX;
    // Quadratic easing: at s = 0 the y is -mHeight, just above the screen; at s = 1 and u = 0 it
    // is mRestY; at u = 1 it is mRestY + kScreenHeight, below the screen.
    mY = static_cast<int>(static_cast<float>(mRestY) -
                          (1.0f - s) * (1.0f - s) * static_cast<float>(mRestY + mHeight) +
                          u * u * static_cast<float>(kScreenHeight));
}

float TSlidePanel::Opacity() const {
    return std::min(mShow.Fraction(), 1.0f - mHide.Fraction());
}

} // namespace zel
