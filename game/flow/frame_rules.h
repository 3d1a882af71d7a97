#pragma once
// The game-wide rules applied to every frame before any screen sees it.
#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TFrameRules {
public:
    static constexpr float kMaxFrameTime = 0.3f;

    // Moves the cursor and the mouse move and button events into the letterboxed screen.
    static void CorrectLetterbox(tessel::TFrameInput& frame, const tessel::d3d::TViewportRect& viewport);
    static void ClampFrameTime(tessel::TFrameInput& frame);
    // Shows the system cursor while the pointer is above the window, and the configured choice again
    // when it comes back.
    void CursorRule(tessel::TFrameInput& frame, bool customCursor);
    // Tracks both Alt keys; true when Enter or keypad Enter is pressed with one of them held.
    bool AltEnter(const tessel::TFrameInput& frame);
    // True when the frame completes the cheat sequence Q U I V A L.
    bool CheatSequence(const tessel::TFrameInput& frame);
    // Nothing of the frame reaches the screens: no events and no time.
    static void Freeze(tessel::TFrameInput& frame);

    void SetLastCursorY(int y) { mLastCursorY = y; }

private:
    int mLastCursorY = 0;
    bool mLeftAlt = false;
    bool mRightAlt = false;
    int mCheatCounter = 0;
};

} // namespace zel
