/*
 * Turns each SDL event into calls on the engine's window event sink, keeping the point mapping,
 * the held-modifier flags and the focus and minimise state between events. Translate dispatches on
 * the event type. Key presses produce one DirectInput key event per physical press, plus editing
 * keys and Ctrl control characters. Printable text comes only from SDL text-input events, decoded
 * to UTF-16 units and dropped while Ctrl or left Alt was held at the latest key event. Mouse
 * positions go from window pixels to back-buffer pixels through the scale and offset that the
 * window sets.
 */
#include "tessel/platform/sdl_event_translator.h"

#include <cmath>

#include "tessel/common/log.h"
#include "tessel/platform/scan_codes.h"

namespace tessel {
namespace platform {

namespace {

constexpr uint16_t kBackspaceChar = 0x08;
constexpr uint16_t kTabChar = 0x09;
constexpr uint16_t kLineFeedChar = 0x0A;
constexpr uint16_t kReturnChar = 0x0D;
constexpr uint16_t kEscapeChar = 0x1B;
constexpr uint16_t kDeleteChar = 0x7F;

int ToButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return BTN_LEFT;
    case SDL_BUTTON_RIGHT:
        return BTN_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return BTN_MIDDLE;
    default:
        // Other buttons, such as the side buttons, yield -1, and Translate drops their events.
        return -1;
    }
}

// The control character a Ctrl+key combination types, as the classic text input delivers it; 0 for none.
uint16_t ControlCharacter(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<uint16_t>(sym - SDLK_a + 1);
    switch (sym) {
    case SDLK_LEFTBRACKET:
        return 0x1B;
    case SDLK_BACKSLASH:
        return 0x1C;
    case SDLK_RIGHTBRACKET:
        return 0x1D;
    default:
        return 0;
    }
}

// Decodes UTF-8 into UTF-16 units; malformed bytes are skipped.
template <typename F> void ForEachUtf16Unit(const char* text, F emit) {
    // The lead byte fixes the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three and
    // 11110xxx four. A stray continuation byte or a byte from 0xF8 up is skipped on its own.
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        uint32_t cp = 0;
        int extra = 0;
        if (*s < 0x80) {
            cp = *s;
        } else if ((*s & 0xE0) == 0xC0) {
            cp = *s & 0x1F;
            extra = 1;
        } else if ((*s & 0xF0) == 0xE0) {
            cp = *s & 0x0F;
            extra = 2;
        } else if ((*s & 0xF8) == 0xF0) {
            cp = *s & 0x07;
            extra = 3;
        } else {
            ++s;
            continue;
        }
        ++s;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++s) {
            // The terminating zero also fails this test, so a sequence cut short at the end stops
            // here without reading past the string.
            if ((*s & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*s & 0x3F);
        }
        // s now points at the byte that broke the sequence, and the next pass reads it as a new
        // lead byte.
        if (!ok)
            continue;
        // Code points above the 16-bit range become a surrogate pair: U+1F600 minus 0x10000 is
        // 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            emit(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            emit(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            emit(static_cast<uint16_t>(cp));
        }
    }
}

} // namespace

void TSdlEventTranslator::SetPointMapping(double scaleX, double scaleY, double offsetX, double offsetY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
}

void TSdlEventTranslator::MapPoint(int windowX, int windowY, int& x, int& y) const {
    // floor keeps points left of or above the letterbox negative: with offset 80 and scale 0.5,
    // window x 79 gives floor(-0.5) = -1, where truncation would give 0.
    x = static_cast<int>(std::floor((windowX - mOffsetX) * mScaleX));
    y = static_cast<int>(std::floor((windowY - mOffsetY) * mScaleY));
}

void TSdlEventTranslator::UnmapPoint(int x, int y, int& windowX, int& windowY) const {
    // The +0.5 aims at the middle of the back-buffer pixel, so the round trip lands on it again:
    // scale 0.5, offset 80, x 10 gives 10.5/0.5+80 = 101, and MapPoint(101) gives floor(21*0.5) =
    // 10.
    windowX = static_cast<int>(std::floor((x + 0.5) / mScaleX + mOffsetX));
    windowY = static_cast<int>(std::floor((y + 0.5) / mScaleY + mOffsetY));
}

void TSdlEventTranslator::OnControllerButton(const SDL_ControllerButtonEvent& button,
                                             IWindowEventSink& sink) {
    TPadEvent pad;
    pad.mKind = TPadEvent::BUTTON;
    pad.mDown = button.state == SDL_PRESSED;
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
        pad.mControl = PAD_A;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        pad.mControl = PAD_B;
        break;
    case SDL_CONTROLLER_BUTTON_START:
        pad.mControl = PAD_START;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        pad.mControl = PAD_UP;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        pad.mControl = PAD_DOWN;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        pad.mControl = PAD_LEFT;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        pad.mControl = PAD_RIGHT;
        break;
    // Other controller buttons send nothing.
    default:
        return;
    }
    sink.OnPad(pad);
}

void TSdlEventTranslator::UpdateActivity(IWindowEventSink& sink) {
    const bool active = IsActive();
    // Only a change reaches the sink, so a focus event that leaves the active state as it was
    // produces no OnActivation call.
    if (active == mReportedActive)
        return;
    mReportedActive = active;
    sink.OnActivation(active);
}

void TSdlEventTranslator::OnWindowEvent(const SDL_WindowEvent& window, IWindowEventSink& sink) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        mFocused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        mFocused = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        mMinimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        mMinimized = false;
        break;
    // A close request changes neither focus nor minimise, so it skips the log and the activity
    // check.
    case SDL_WINDOWEVENT_CLOSE:
        sink.OnCloseRequest();
        return;
    default:
        return;
    }
    LOG_DEBUG("window event %d: focused = %d, minimised = %d", static_cast<int>(window.event),
              mFocused ? 1 : 0, mMinimized ? 1 : 0);
    UpdateActivity(sink);
}

void TSdlEventTranslator::OnKeyDown(const SDL_KeyboardEvent& key, IWindowEventSink& sink) {
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // key.repeat marks auto-repeats: the key event is sent for the first press only, while the
    // editing keys and characters below repeat.
    if (!key.repeat) {
        if (const int code = ToDirectInputCode(key.keysym.scancode))
            sink.OnKey(TKeyEvent{true, code});
    }
    // With Alt held the keys are system keys: no text and no editing keys (Alt+Enter stays silent).
    if (alt)
        return;
    // edit reports an editing key and typed reports a UTF-16 unit; both carry the Ctrl state.
    auto edit = [&](int editKey) { sink.OnChar(TCharEvent{false, static_cast<uint16_t>(editKey), control}); };
    auto typed = [&](uint16_t unit) { sink.OnChar(TCharEvent{true, unit, control}); };
    switch (key.keysym.sym) {
    case SDLK_DELETE:
        edit(EK_DELETE);
        return;
    case SDLK_BACKSPACE:
        edit(EK_BACKSPACE);
        // Ctrl+Backspace types DEL (0x7F) instead of 0x08, just as Ctrl+Enter below types a line
        // feed instead of a carriage return.
        typed(control ? kDeleteChar : kBackspaceChar);
        return;
    case SDLK_LEFT:
        edit(EK_LEFT);
        return;
    case SDLK_RIGHT:
        edit(EK_RIGHT);
        return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        edit(EK_ENTER);
        typed(control ? kLineFeedChar : kReturnChar);
        return;
    case SDLK_ESCAPE:
        typed(kEscapeChar);
        return;
    case SDLK_TAB:
        // Ctrl+Tab types nothing.
        if (!control)
            typed(kTabChar);
        return;
    default:
        break;
    }
    // OnText drops text while Ctrl is held, so Ctrl+letter and Ctrl+bracket characters reach the
    // sink only from here.
    if (control) {
        if (const uint16_t c = ControlCharacter(key.keysym.sym))
            typed(c);
    }
}

void TSdlEventTranslator::OnText(const char* utf8, IWindowEventSink& sink) {
    // Ctrl and left-Alt combinations were delivered as control characters or are system keys.
    if (mControlHeld || mLeftAltHeld)
        return;
    ForEachUtf16Unit(utf8, [&](uint16_t unit) { sink.OnChar(TCharEvent{true, unit, false}); });
}

void TSdlEventTranslator::Translate(const SDL_Event& event, IWindowEventSink& sink) {
    if (event.type == SDL_WINDOWEVENT) {
        if (mLiveInput)
            OnWindowEvent(event.window, sink);
        return;
    }
    if (event.type == SDL_QUIT) {
        if (mLiveInput)
            sink.OnCloseRequest();
        return;
    }
    if (!mLiveInput)
        return;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_KeyboardEvent& key = event.key;
        // The flags are taken from key-up events too, so releasing Ctrl clears mControlHeld.
        mControlHeld = (key.keysym.mod & KMOD_CTRL) != 0;
        mLeftAltHeld = (key.keysym.mod & KMOD_LALT) != 0;
        if (event.type == SDL_KEYDOWN) {
            OnKeyDown(key, sink);
        } else if (const int code = ToDirectInputCode(key.keysym.scancode)) {
            sink.OnKey(TKeyEvent{false, code});
        }
        break;
    }
    case SDL_TEXTINPUT:
        OnText(event.text.text, sink);
        break;
    case SDL_MOUSEMOTION: {
        int x = 0;
        int y = 0;
        MapPoint(event.motion.x, event.motion.y, x, y);
        sink.OnMouse(TMouseEvent::Move(x, y));
        sink.OnRelativeMotion(event.motion.xrel, event.motion.yrel);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ToButton(event.button.button);
        if (button < 0)
            break;
        int x = 0;
        int y = 0;
        MapPoint(event.button.x, event.button.y, x, y);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Every second press of a series is the double click; the third starts a new series.
        const bool doubleClick = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
        // The move goes first so that the sink's cursor position is current when the button
        // arrives.
        sink.OnMouse(TMouseEvent::Move(x, y));
        sink.OnMouse(TMouseEvent::Button(static_cast<TMouseButton>(button), down, doubleClick, x, y));
        // The window's callback captures the mouse while a button is down, so a drag that leaves
        // the window keeps sending events.
        if (mCapture)
            mCapture(down);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        OnControllerButton(event.cbutton, sink);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        TPadEvent pad;
        pad.mKind = TPadEvent::AXIS;
        // SDL's axis value (-32768 to 32767) is passed on unscaled; only the left stick's two axes
        // are forwarded.
        pad.mValue = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad.mControl = PAD_LEFT_X;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad.mControl = PAD_LEFT_Y;
        else
            break;
        sink.OnPad(pad);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        // A flipped wheel reports its values negated; negating again gives every wheel the same
        // sign per physical direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        int x = 0;
        int y = 0;
        MapPoint(event.wheel.mouseX, event.wheel.mouseY, x, y);
        sink.OnMouse(TMouseEvent::Wheel(notches, x, y));
        break;
    }
    default:
        break;
    }
}

} // namespace platform
} // namespace tessel
