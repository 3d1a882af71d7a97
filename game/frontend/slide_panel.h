#pragma once
// A dialog panel that drops in from above the screen and falls out at the bottom.
#include "game/common/zel_base.h"

namespace zel {

struct TSlidePanel {
    TSlidePanel(int width, int height);

    void Open();
    void Close();
    void Update(float dt);
    bool IsActive() const { return mActive; }
    // Close() was called since the last Open().
    bool IsClosing() const { return mHide.mSpeed > 0.0f; }
    // The smaller of the show fraction and what is left of the hide ramp; dialogs dim the screen with it.
    float Opacity() const;

    TTimeRamp mShow{0.5f, 0.0f, 1.0f};
    TTimeRamp mHide{0.5f, 0.0f, 0.0f};
    TTimeRamp mFinal{0.2f, 0.0f, 1.0f};
    bool mActive = false;
    int mWidth;
    int mHeight;
    int mRestX;
    int mRestY;
    int mX;
    int mY;
};

} // namespace zel
