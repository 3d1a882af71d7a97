#pragma once
// Turns SDL events into the engine's window events: DirectInput key codes, mouse messages with their
// move events, text input as UTF-16 units plus the five editing keys, activation and close requests.
#include <SDL2/SDL_events.h>
#include <functional>

#include "tessel/main_loop/platform_window.h"

namespace tessel {
namespace platform {

class TSdlEventTranslator {
public:
    // Window pixels to back-buffer pixels (full screen shows a scaled back buffer).
    void SetPointMapping(double scaleX, double scaleY, double offsetX, double offsetY);
    void MapPoint(int windowX, int windowY, int& x, int& y) const;
    // Back-buffer pixels to the window pixel over the middle of that pixel.
    void UnmapPoint(int x, int y, int& windowX, int& windowY) const;
    // Called with true after a button goes down and false after it goes up.
    void SetCaptureCallback(std::function<void(bool)> capture) { mCapture = std::move(capture); }
    // While off, only events that are not input pass (replayed runs).
    void SetLiveInputEnabled(bool enabled) { mLiveInput = enabled; }

    void Translate(const SDL_Event& event, IWindowEventSink& sink);
    bool IsActive() const { return mFocused && !mMinimized; }

private:
    void OnKeyDown(const SDL_KeyboardEvent& key, IWindowEventSink& sink);
    void OnText(const char* utf8, IWindowEventSink& sink);
    void OnWindowEvent(const SDL_WindowEvent& window, IWindowEventSink& sink);
    void OnControllerButton(const SDL_ControllerButtonEvent& button, IWindowEventSink& sink);
    void UpdateActivity(IWindowEventSink& sink);

    double mScaleX = 1.0;
    double mScaleY = 1.0;
    double mOffsetX = 0.0;
    double mOffsetY = 0.0;
    std::function<void(bool)> mCapture;
    bool mLiveInput = true;
    bool mControlHeld = false;
    bool mLeftAltHeld = false;
    bool mFocused = true;
    bool mMinimized = false;
    bool mReportedActive = true;
};

} // namespace platform
} // namespace tessel
