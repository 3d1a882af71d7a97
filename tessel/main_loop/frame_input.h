#pragma once
// The per-frame record the engine gives the game, and its input events.
#include <cstdint>
#include <string>

#include "tessel/common/point_rect.h"

namespace tessel {

namespace d3d {
class TTextureCacher;
}

class TMainLoop;
class IFrameAudio;

// One keyboard change; code is the DirectInput scan code (Escape 1, Enter 28, keypad Enter 156 ...).
struct TKeyEvent {
    bool mPressed = false;
    int mCode = 0;
};

enum TMouseEventType { ME_RELATIVE = 0, ME_BUTTON = 1, ME_MOVE = 2, ME_WHEEL = 3 };
enum TMouseButton { BTN_LEFT = 0, BTN_RIGHT = 1, BTN_MIDDLE = 2 };

// A tagged record: mType says which of the following fields mean something.
struct TMouseEvent {
    TMouseEventType mType = ME_MOVE;
    int mAxis = 0;  // ME_RELATIVE: 0 = x, 1 = y
    int mDelta = 0; // ME_RELATIVE: device units
    TMouseButton mButton = BTN_LEFT;
    bool mDown = false;
    bool mDoubleClick = false;
    int mNotches = 0; // ME_WHEEL: positive away from the user
    int mX = 0;       // ME_BUTTON, ME_MOVE, ME_WHEEL: client pixels
    int mY = 0;

    static TMouseEvent Relative(int axis, int delta);
    static TMouseEvent Button(TMouseButton button, bool down, bool doubleClick, int x, int y);
    static TMouseEvent Move(int x, int y);
    static TMouseEvent Wheel(int notches, int x, int y);
};

enum TEditKey { EK_DELETE = 0, EK_BACKSPACE = 1, EK_LEFT = 2, EK_RIGHT = 3, EK_ENTER = 4 };

// A typed character (a UTF-16 unit) or one of the five editing keys.
struct TCharEvent {
    bool mIsCharacter = false;
    uint16_t mCode = 0;
    bool mControlHeld = false;
};

struct TFrameInput {
    TMainLoop* mMainLoop = nullptr;
    int mKeyEventCount = 0;
    const TKeyEvent* mKeyEvents = nullptr;
    int mMouseEventCount = 0;
    TMouseEvent* mMouseEvents = nullptr;
    int mCursorX = 0;
    int mCursorY = 0;
    bool mSystemCursorVisible = false;
    int mCharEventCount = 0;
    const TCharEvent* mCharEvents = nullptr;
    bool mCloseRequested = false;
    d3d::TTextureCacher* mTextureCache = nullptr;
    float mDt = 0.0f;
    IFrameAudio* mAudio = nullptr;
    bool mInactive = false;
    // Print Screen went down since the last frame. Its key events are kept from the key list, so no screen
    // takes it for "any key".
    bool mScreenshotKey = false;
    bool* mTitleChanged = nullptr;
    std::wstring* mTitle = nullptr;

    // What happened in this frame, as the screens ask it. A double click counts as a press as well.
    bool KeyPressed(int code) const;
    bool AnyKeyPressed() const;
    // The button went down (down = true) or up (down = false).
    bool ButtonChanged(TMouseButton button, bool down) const;
    bool LeftPressed() const { return ButtonChanged(BTN_LEFT, true); }
    // The left button went down while the cursor was over the area.
    bool LeftPressedOver(const TRect& area) const { return LeftPressed() && area.Contains(Cursor()); }
    // Any key or any mouse button went down.
    bool AnyPressed() const;
    // The wheel's notches of the frame added up, positive away from the user.
    int WheelNotches() const;
    TPoint Cursor() const { return TPoint{mCursorX, mCursorY}; }

    // Takes events out of the frame: a screen that handled them keeps whatever is updated after it from
    // handling them again.
    void ConsumeKeys() { mKeyEventCount = 0; }
    void ConsumeMouse() { mMouseEventCount = 0; }
    void ConsumeAll() {
        ConsumeKeys();
        ConsumeMouse();
        mCharEventCount = 0;
    }
};

inline bool TFrameInput::KeyPressed(int code) const {
    for (int i = 0; i < mKeyEventCount; ++i)
        if (mKeyEvents[i].mPressed && mKeyEvents[i].mCode == code)
            return true;
    return false;
}

inline bool TFrameInput::AnyKeyPressed() const {
    for (int i = 0; i < mKeyEventCount; ++i)
        if (mKeyEvents[i].mPressed)
            return true;
    return false;
}

inline bool TFrameInput::ButtonChanged(TMouseButton button, bool down) const {
    for (int i = 0; i < mMouseEventCount; ++i) {
        const TMouseEvent& e = mMouseEvents[i];
        if (e.mType == ME_BUTTON && e.mButton == button && e.mDown == down)
            return true;
    }
    return false;
}

inline int TFrameInput::WheelNotches() const {
    int notches = 0;
    for (int i = 0; i < mMouseEventCount; ++i)
        if (mMouseEvents[i].mType == ME_WHEEL)
            notches += mMouseEvents[i].mNotches;
    return notches;
}

inline bool TFrameInput::AnyPressed() const {
    if (AnyKeyPressed())
        return true;
    for (int i = 0; i < mMouseEventCount; ++i)
        if (mMouseEvents[i].mType == ME_BUTTON && mMouseEvents[i].mDown)
            return true;
    return false;
}

} // namespace tessel
