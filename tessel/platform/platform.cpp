#include "tessel/platform/platform.h"

#include <SDL2/SDL.h>
#include <cstdlib>

#include "tessel/platform/gl_batch_device.h"
#include "tessel/platform/gl_device.h"
#include "tessel/platform/sdl_window.h"

namespace tessel {
namespace platform {

std::unique_ptr<d3d::IRenderDevice> CreateRenderDevice() {
    // The engine ends the program itself; SDL must not turn signals into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef TESSEL_DESKTOP_ID
    // The window's class names the desktop entry, so the desktop shows the game's icon and name for it.
    // This SDL reads the class from the environment; a class the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", TESSEL_DESKTOP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", TESSEL_DESKTOP_ID, 0);
#endif
    return std::make_unique<TGlDevice>();
}

std::unique_ptr<d3d::IBatchDevice> CreateBatchDevice(d3d::TD3DResourceManager& manager) {
    auto device = std::make_unique<TGlBatchDevice>(manager);
    return device;
}

std::unique_ptr<IPlatformWindow> CreateGameWindow(const std::wstring& title, bool disableGlobalShortcuts) {
    if (disableGlobalShortcuts)
        SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    auto window = std::make_unique<TSdlWindow>(title);
    if (disableGlobalShortcuts)
        SDL_SetWindowKeyboardGrab(window->Handle(), SDL_TRUE);
    return window;
}

void Shutdown() {
    SDL_Quit();
}

} // namespace platform
} // namespace tessel
