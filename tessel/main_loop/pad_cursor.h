#pragma once
// A game controller plays as a mouse: the left stick or the d-pad moves the cursor, faster the longer it
// is held; A is the left button, B is Escape and Start opens the game's menu (Escape as well).
#include <functional>

#include "tessel/main_loop/frame_input.h"

namespace tessel {

enum TPadControl {
    PAD_A = 0,
    PAD_B,
    PAD_START,
    PAD_UP,
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_LEFT_X, // axes: -32768 .. 32767, positive right / down
    PAD_LEFT_Y,
    PAD_CONTROL_COUNT
};

// One change of a controller, as the platform or an input script reports it.
struct TPadEvent {
    enum TKind { BUTTON, AXIS, DISCONNECTED };
    TKind mKind = BUTTON;
    TPadControl mControl = PAD_A;
    bool mDown = false; // BUTTON
    int mValue = 0;     // AXIS
};

class TPadCursor {
public:
    static constexpr float kDeadZone = 0.2f;     // of the stick's full deflection
    static constexpr float kBaseSpeed = 240.0f;  // back-buffer pixels a second at full deflection
    static constexpr float kMaxBoost = 4.0f;     // the speed grows up to this factor ...
    static constexpr float kBoostSeconds = 1.0f; // ... over this long a movement

    // What the pad does to the game, in the order it happens.
    struct TSink {
        std::function<void(const TMouseEvent&)> mouse;
        std::function<void(const TKeyEvent&)> key;
    };

    // Buttons act at once at the cursor position (back-buffer pixels); the stick and d-pad only set state.
    void OnEvent(const TPadEvent& event, int cursorX, int cursorY, const TSink& sink);
    // Moves the cursor by one frame of the stick or d-pad; true when it moved. The cursor stays inside
    // width x height.
    bool Advance(float dt, int width, int height, int& cursorX, int& cursorY);
    bool IsMoving() const;

private:
    void Direction(float& dx, float& dy) const;

    bool mDpad[4] = {false, false, false, false}; // up, down, left, right
    float mStickX = 0.0f;
    float mStickY = 0.0f;
    float mHeld = 0.0f;
    // Sub-pixel remainder of the cursor, so slow movement still arrives.
    float mRestX = 0.0f;
    float mRestY = 0.0f;
    bool mADown = false;
};

} // namespace tessel
