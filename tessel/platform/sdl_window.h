#pragma once
// The game window over SDL: message pump, cursor, title, video-mode styles and activation requests.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_video.h>
#include <functional>
#include <map>
#include <string>

#include "tessel/main_loop/platform_window.h"
#include "tessel/platform/sdl_event_translator.h"
#include "tessel/platform/window_fit.h"

namespace tessel {
namespace platform {

class TSdlWindow : public IPlatformWindow, public d3d::IDeviceWindow {
public:
    explicit TSdlWindow(const std::wstring& title);
    ~TSdlWindow() override;

    // IPlatformWindow
    bool PumpMessages(IWindowEventSink& sink) override;
    void GetCursorPosition(int& x, int& y) override;
    void ShowSystemCursor(bool visible) override;
    void SetTitle(const std::wstring& title) override;
    void SetLiveInputEnabled(bool enabled) override { mTranslator.SetLiveInputEnabled(enabled); }
    d3d::IDeviceWindow& DeviceWindow() override { return *this; }
    int RefreshRate() override;
    // Called from the single-instance watcher thread: only posts an event.
    void RequestActivation() override;
    void WarpCursor(int x, int y) override;

    // d3d::IDeviceWindow
    void SetFullscreenStyle(bool fullscreen) override;
    bool AdjustWindowSize(int width, int height) override;

    SDL_Window* Handle() const { return mWindow; }
    // The device tells the window the size of the back buffer it shows, for mapping mouse positions.
    void SetBackBufferSize(int width, int height);
    // Called just before the SDL window goes, so the device can drop its context while the window lives.
    void SetDestroyListener(std::function<void()> listener) { mOnDestroy = std::move(listener); }

private:
    void UpdatePointMapping();
    // A resized window (not full screen, not maximised) remembers its size for the next start.
    void OnSizeChanged();
    // Controllers plugged in or out while the game runs.
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(int instanceId, IWindowEventSink& sink);
    void SaveWindowSize();

    SDL_Window* mWindow = nullptr;
    TSdlEventTranslator mTranslator;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    std::function<void()> mOnDestroy;
    bool mFullscreen = false;
    int mWindowedWidth = 0; // the window's size in windowed mode; 0 until first set
    int mWindowedHeight = 0;
    bool mSizeToSave = false;
    bool mControllers = false; // the controller subsystem runs
    std::map<int, SDL_GameController*> mOpenControllers;
};

} // namespace platform
} // namespace tessel
