#include "tessel/platform/platform.h"

#include <SDL2/SDL.h>

#include "tessel/platform/gl_batch_device.h"
#include "tessel/platform/gl_device.h"
#include "tessel/platform/sdl_window.h"

namespace tessel {
namespace platform {

std::unique_ptr<d3d::IRenderDevice> CreateRenderDevice() {
    // The engine ends the program itself; SDL must not turn signals into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
