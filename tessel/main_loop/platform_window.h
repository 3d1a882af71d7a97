#pragma once
// The game window as the engine sees it. The platform layer implements it over SDL; tests fake it.
#include <string>

#include "tessel/d3d/render_device.h"
#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/pad_cursor.h"
#include "tessel/main_loop/run_once.h"

namespace tessel {

// Receives what the window's messages mean, in the order they happened.
class IWindowEventSink {
public:
    virtual ~IWindowEventSink() = default;
    // Keyboard changes and relative mouse motion are buffered like device data and read with the frame.
    virtual void OnKey(const TKeyEvent& event) = 0;
    virtual void OnRelativeMotion(int dx, int dy) = 0;
    // Window mouse messages (move, button, wheel) and text input.
    virtual void OnMouse(const TMouseEvent& event) = 0;
    virtual void OnChar(const TCharEvent& event) = 0;
    virtual void OnCloseRequest() = 0;
    // active = focused and not minimised.
    virtual void OnActivation(bool active) = 0;
    // A game controller's button, stick or disconnection.
    virtual void OnPad(const TPadEvent& /*event*/) {}
};

class IPlatformWindow : public system::IActivationTarget {
public:
    // Dispatches every pending message to the sink; false when the application must quit at once.
    virtual bool PumpMessages(IWindowEventSink& sink) = 0;
    // Cursor position in back-buffer pixels of the client area.
    virtual void GetCursorPosition(int& x, int& y) = 0;
    virtual void ShowSystemCursor(bool visible) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    // While off, input, focus and close messages of the real window are dropped (replayed runs).
    virtual void SetLiveInputEnabled(bool enabled) = 0;
    virtual d3d::IDeviceWindow& DeviceWindow() = 0;
    // Frames a second of the display the window is on; 0 when unknown.
    virtual int RefreshRate() { return 0; }
    // Puts the system pointer over that back-buffer pixel (a controller moves the cursor).
    virtual void WarpCursor(int /*x*/, int /*y*/) {}
};

} // namespace tessel
