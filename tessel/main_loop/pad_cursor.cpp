/*
 * Turns controller events into mouse and key events plus cursor motion for each frame. OnEvent
 * acts on buttons at once through the sink and only stores the stick and d-pad. Advance, called
 * each frame, reads that stored state through Direction and moves the caller's cursor, carrying a
 * sub-pixel remainder and a hold time from one call to the next. IsMoving asks the same question
 * without moving anything.
 */
#include "tessel/main_loop/pad_cursor.h"

#include <algorithm>
#include <cmath>

#include "tessel/main_loop/key_codes.h"

namespace tessel {

namespace {
// Axis values run from -32768 to 32767, so the lowest one falls just past -1 and is clamped.
float StickValue(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

void TPadCursor::OnEvent(const TPadEvent& event, int cursorX, int cursorY, const TSink& sink) {
    if (event.mKind == TPadEvent::DISCONNECTED) {
        // Releases a held A so the game is not left with the left button down, then forgets all
        // stored state.
        if (mADown)
            sink.mouse(TMouseEvent::Button(BTN_LEFT, false, false, cursorX, cursorY));
        *this = TPadCursor();
        return;
    }
    if (event.mKind == TPadEvent::AXIS) {
        if (event.mControl == PAD_LEFT_X)
            mStickX = StickValue(event.mValue);
        else if (event.mControl == PAD_LEFT_Y)
            mStickY = StickValue(event.mValue);
        return;
    }
    switch (event.mControl) {
    case PAD_A:
        // A repeated report of the same A state sends nothing, so the game sees exactly one press
        // and one release.
        if (event.mDown == mADown)
            return;
        mADown = event.mDown;
        // The move goes first so that the button lands at the cursor position the caller passed.
        sink.mouse(TMouseEvent::Move(cursorX, cursorY));
        sink.mouse(TMouseEvent::Button(BTN_LEFT, event.mDown, false, cursorX, cursorY));
        return;
    case PAD_B:
    case PAD_START:
        // The game's screens leave, step back or open their menu on Escape.
        sink.key(TKeyEvent{event.mDown, keys::kEscape});
        return;
    case PAD_UP:
    case PAD_DOWN:
    case PAD_LEFT:
    case PAD_RIGHT:
        // PAD_UP to PAD_RIGHT are consecutive enumerators, so this index runs 0 to 3 in mDpad's
        // up, down, left, right order.
        mDpad[event.mControl - PAD_UP] = event.mDown;
        return;
    default:
        return;
    }
}

void TPadCursor::Direction(float& dx, float& dy) const {
    // Opposite d-pad buttons cancel each other, and any d-pad input overrides the stick.
    dx = static_cast<float>(mDpad[3]) - static_cast<float>(mDpad[2]);
    dy = static_cast<float>(mDpad[1]) - static_cast<float>(mDpad[0]);
    if (dx != 0.0f || dy != 0.0f)
        return;
    const float length = std::sqrt(mStickX * mStickX + mStickY * mStickY);
    if (length <= kDeadZone)
        return;
    // Past the dead zone the deflection counts from zero, squared for fine control near the centre.
    const float strength = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    dx = mStickX / length * strength * strength;
    dy = mStickY / length * strength * strength;
}

bool TPadCursor::IsMoving() const {
    float dx = 0.0f;
    float dy = 0.0f;
    Direction(dx, dy);
    return dx != 0.0f || dy != 0.0f;
}

bool TPadCursor::Advance(float dt, int width, int height, int& cursorX, int& cursorY) {
    float dx = 0.0f;
    float dy = 0.0f;
    Direction(dx, dy);
    // A dt of zero or less keeps the hold time and the remainders; only releasing the controls
    // resets them.
    if ((dx == 0.0f && dy == 0.0f) || dt <= 0.0f) {
        if (dx == 0.0f && dy == 0.0f) {
            mHeld = 0.0f;
            mRestX = mRestY = 0.0f;
        }
        return false;
    }
    mHeld += dt;
    // Example: after 0.5 s held, boost is 1 + 3 * 0.5 = 2.5; from 1 s on it stays at 4.
    const float boost = 1.0f + (kMaxBoost - 1.0f) * std::min(1.0f, mHeld / kBoostSeconds);
    const float step = kBaseSpeed * boost * dt;
    const float fx = mRestX + dx * step;
    const float fy = mRestY + dy * step;
    // The cast truncates toward zero, so negative motion keeps a negative remainder: fx = -1.7
    // gives mx = -1 and a rest of -0.7.
    const int mx = static_cast<int>(fx);
    const int my = static_cast<int>(fy);
    mRestX = fx - static_cast<float>(mx);
    mRestY = fy - static_cast<float>(my);
    // max(0, ...) keeps the clamp range valid when width or height is 0.
    const int x = std::clamp(cursorX + mx, 0, std::max(0, width - 1));
    const int y = std::clamp(cursorY + my, 0, std::max(0, height - 1));
    // At an edge the clamp can cancel the move; the remainder is kept all the same.
    if (x == cursorX && y == cursorY)
        return false;
    cursorX = x;
    cursorY = y;
    return true;
}

} // namespace tessel
