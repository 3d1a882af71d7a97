/*
 * Applies game-wide input rules to each frame. It shifts mouse coordinates into the letterbox
 * viewport, caps the frame time, shows or hides the system cursor as the pointer leaves and
 * enters, detects Alt+Enter and the cheat key sequence, and can wipe a frame. The Alt and cheat
 * state live in the object across frames, so one instance must see every frame.
 */
#include "frame_rules.h"
#include "tessel/main_loop/key_codes.h"

#include "game/core/draw_context.h"

namespace zel {

namespace {
using namespace tessel::keys;
constexpr int kCheatSequence[6] = {kQ, kU, kI, kV, kA, kL};
} // namespace

void TFrameRules::CorrectLetterbox(tessel::TFrameInput& frame, const tessel::d3d::TViewportRect& v) {
    // Only button and move events carry positions that need shifting. With a viewport x of 128, a
    // click at 300 becomes 172.
    frame.mCursorX -= v.x;
    frame.mCursorY -= v.y;
    for (int i = 0; i < frame.mMouseEventCount; ++i) {
        tessel::TMouseEvent& m = frame.mMouseEvents[i];
        if (m.mType == tessel::ME_BUTTON || m.mType == tessel::ME_MOVE) {
            m.mX -= v.x;
            m.mY -= v.y;
        }
    }
}

void TFrameRules::ClampFrameTime(tessel::TFrameInput& frame) {
    // A long stall, such as 2 seconds, counts as 0.3 seconds, so animations do not jump.
    if (frame.mDt > kMaxFrameTime)
        frame.mDt = kMaxFrameTime;
}

void TFrameRules::CursorRule(tessel::TFrameInput& frame, bool customCursor) {
    // Visibility changes only when the pointer crosses y = 0, so a cursor choice made elsewhere
    // holds while the pointer stays on one side.
    if (frame.mCursorY < 0 && mLastCursorY >= 0)
        frame.mSystemCursorVisible = true;
    else if (frame.mCursorY >= 0 && mLastCursorY < 0)
        frame.mSystemCursorVisible = !customCursor;
    mLastCursorY = frame.mCursorY;
}

bool TFrameRules::AltEnter(const tessel::TFrameInput& frame) {
    bool enter = false;
    for (int i = 0; i < frame.mKeyEventCount; ++i) {
        const tessel::TKeyEvent& k = frame.mKeyEvents[i];
        // The Alt state is kept from key events across frames, so an Enter in a later frame still
        // counts while Alt is held.
        if (k.mCode == kLeftAlt)
            mLeftAlt = k.mPressed;
        else if (k.mCode == kRightAlt)
            mRightAlt = k.mPressed;
        else if (k.mPressed && (k.mCode == kEnter || k.mCode == kPadEnter))
            enter = true;
    }
    return enter && (mLeftAlt || mRightAlt);
}

bool TFrameRules::CheatSequence(const tessel::TFrameInput& frame) {
    // Only the next expected key advances the counter; after the sixth key the counter resets and
    // the match is reported.
    if (frame.KeyPressed(kCheatSequence[mCheatCounter])) {
        if (++mCheatCounter < 6)
            return false;
        mCheatCounter = 0;
        return true;
    }
    // Any other key restarts the sequence, and that key is not counted as a new start even when it
    // is Q.
    if (frame.AnyKeyPressed())
        mCheatCounter = 0;
    return false;
}

void TFrameRules::Freeze(tessel::TFrameInput& frame) {
    // Zero time also holds fades, ramps and clocks still for this frame.
    frame.ConsumeAll();
    frame.mDt = 0.0f;
}

} // namespace zel
