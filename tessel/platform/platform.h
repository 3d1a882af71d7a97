#pragma once
// The platform layer's entry points for the engine's start-up. No SDL or GL type appears here.
#include <memory>
#include <string>

#include "tessel/d3d/batch_device.h"
#include "tessel/d3d/render_device.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/main_loop/audio_output.h"
#include "tessel/main_loop/platform_window.h"

namespace tessel {
namespace platform {

// Installs the SDL message box as the engine's box when a display is there.
void InstallMessageBoxHandler();
// Starts the video system and returns the OpenGL render device (no window or context yet).
std::unique_ptr<d3d::IRenderDevice> CreateRenderDevice();
// The device that draws the sprite batcher's groups, a resource of the manager's device.
std::unique_ptr<d3d::IBatchDevice> CreateBatchDevice(d3d::TD3DResourceManager& manager);
// Creates the game window (hidden until its first video mode is set). With disableGlobalShortcuts the
// window takes the whole keyboard while focused, so system shortcuts (the Super key) do nothing.
std::unique_ptr<IPlatformWindow> CreateGameWindow(const std::wstring& title, bool disableGlobalShortcuts);
// The SDL audio device, not started yet (the mixer starts and opens it).
std::unique_ptr<IAudioOutput> CreateAudioOutput();
// Stops the video system once the device and the window are gone.
void Shutdown();

} // namespace platform
} // namespace tessel
