#pragma once
// The game window over SDL: message pump, cursor, title, video-mode styles and activation requests.
#include <SDL2/SDL_video.h>
#include <functional>
#include <string>

#include "tessel/main_loop/platform_window.h"
#include "tessel/platform/sdl_event_translator.h"

namespace tessel {
namespace platform {

// Where a back buffer of one size lands, scaled to fit and centred, in a target of another size.
struct TFitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
TFitRect FitInside(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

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

    SDL_Window* mWindow = nullptr;
    TSdlEventTranslator mTranslator;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    std::function<void()> mOnDestroy;
};

} // namespace platform
} // namespace tessel
