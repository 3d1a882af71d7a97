#pragma once
// The one tooltip of the game: whatever is hovered sets its text each frame; it pops up after a delay.
#include <string>

#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TTooltip {
public:
    static constexpr float kAppearDelay = 1.6f;
    static constexpr float kPopTime = 0.4f;

    TTooltip();
    void SetTooltip(const std::wstring& text, int x, int y);
    // Once per frame, by the game object; the text is cleared afterwards by the caller.
    void UpdateTooltip(const TFrameInput& input);
    void ClearText() { mText.clear(); }
    const std::wstring& Text() const { return mText; }
    float Value() const { return mRamp.mValue; }

private:
    void Draw(const TFrameInput& input, float x) const;
    std::wstring mText;
    int mX = 0;
    int mY = 0;
    TTimeRamp mRamp{kAppearDelay + kPopTime, 0.0f, -1.0f};
    bool mSoundPending = true;
};

// The left edge of a tooltip's text of this width, for the pointer at x: right of the pointer, or left
// of it where the box would not stay 10 pixels inside the screen.
float TooltipTextX(float pointerX, float width);

// The tooltip box colour: alpha 192, red 182, green 153, blue 198.
constexpr uint32_t kTooltipBoxColour = 0xC0B699C6u;

} // namespace zel
